#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz {

// A broken property ends the run at once with a message, so that libFuzzer
// keeps the input as a crash and a corpus replay fails under ctest.
inline void Require(bool holds, const char* property)
{
    if (holds) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", property);
    std::abort();
}

} // namespace fuzz

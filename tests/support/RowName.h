#pragma once

#include <concepts>
#include <ostream>

namespace charttest {

// Prints a table row as its name, not its bytes, in test listings. Bring it
// into the namespace of the row types with `using charttest::PrintTo;`.
template <typename TRow>
requires requires(const TRow& row)
{
    {
        row.name
        } -> std::convertible_to<const char*>;
}
void PrintTo(const TRow& row, std::ostream* os) { *os << row.name; }

} // namespace charttest

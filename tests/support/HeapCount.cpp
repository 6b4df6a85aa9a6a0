#include "tests/support/HeapCount.h"

#include <cstdlib>
#include <new>

// In a source of its own, so that no replaced operator is inlined next to
// the library's new-expressions (which the compiler would take for a
// mismatched pair).

namespace {

thread_local bool tCounting = false;
thread_local std::size_t tAllocations = 0;

} // namespace

THeapCount::THeapCount()
{
    tAllocations = 0;
    tCounting = true;
}

THeapCount::~THeapCount() { tCounting = false; }

std::size_t THeapCount::Allocations() const { return tAllocations; }

void* operator new(std::size_t size)
{
    if (tCounting) ++tAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

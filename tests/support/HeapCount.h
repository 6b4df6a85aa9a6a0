#pragma once

#include <cstddef>

// Counts the allocations through the global operator new made on this thread
// while a THeapCount lives. Only in a test program that links
// tests/support/HeapCount.cpp, which replaces the global operator new and
// delete (with malloc and free) for the whole program.
class THeapCount {
public:
    THeapCount();
    ~THeapCount();
    THeapCount(const THeapCount&) = delete;
    THeapCount& operator=(const THeapCount&) = delete;

    std::size_t Allocations() const;
};

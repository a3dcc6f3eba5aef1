#pragma once
// Heap allocations counted while `countAllocations` is on: a benchmark's step should make none once warmed up.
// Include it in exactly one file of a benchmark executable (it replaces the global operator new and delete). The
// replacement pair is malloc/free underneath, which GCC cannot see through after inlining.

#include <cstdlib>
#include <new>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench_support {
inline bool countAllocations = false;
inline long allocations = 0;
}  // namespace bench_support

void* operator new(std::size_t size) {
    if (bench_support::countAllocations) ++bench_support::allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

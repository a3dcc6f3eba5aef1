#pragma once
// Heap allocations counted while `countAllocations` is on: a benchmark's step should make none once warmed up.
// Include it in exactly one file of a benchmark executable; its other files that read the counters define
// STILLSHOT_ALLOCATION_COUNTERS_ONLY before including it. It replaces the whole family of the global operator new
// and delete (plain, array, nothrow, sized and aligned), all on malloc/free underneath, which GCC cannot see through
// after inlining. The whole family, because a memory checker pairs each allocation with its release: a form left to
// the runtime (the standard library's temporary buffers use the nothrow new and release with the plain delete)
// would be freed here by another family than the one that made it.

#include <cstddef>
#include <cstdlib>
#include <new>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench_support {
inline bool countAllocations = false;
inline long allocations = 0;

inline void* Allocate(std::size_t size) noexcept {
    if (countAllocations) ++allocations;
    return std::malloc(size ? size : 1);
}
inline void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
    if (countAllocations) ++allocations;
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + align - 1) / align * align;  // aligned_alloc wants a multiple
    return std::aligned_alloc(align, rounded ? rounded : align);
}
inline void* OrThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace bench_support

#ifndef STILLSHOT_ALLOCATION_COUNTERS_ONLY
void* operator new(std::size_t size) { return bench_support::OrThrow(bench_support::Allocate(size)); }
void* operator new[](std::size_t size) { return bench_support::OrThrow(bench_support::Allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return bench_support::Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return bench_support::Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return bench_support::OrThrow(bench_support::AllocateAligned(size, alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return bench_support::OrThrow(bench_support::AllocateAligned(size, alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return bench_support::AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return bench_support::AllocateAligned(size, alignment);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
#endif

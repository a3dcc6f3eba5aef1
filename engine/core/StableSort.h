#pragma once
// A stable sort that takes its working space from a buffer the caller keeps, so that sorting a list each frame
// allocates nothing once the buffer has grown to the list's size (std::stable_sort takes a fresh buffer from the heap
// at every call). Equal elements keep their order. Runs of 16 are sorted by insertion, then merged bottom-up between
// the list and the buffer. `T` must be default-constructible and movable.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

template <class T, class Less>
void StableSort(std::vector<T>& items, std::vector<T>& scratch, Less less) {
    constexpr std::size_t run = 16;
    const std::size_t n = items.size();
    for (std::size_t begin = 0; begin < n; begin += run) {
        const std::size_t end = std::min(n, begin + run);
        for (std::size_t i = begin + 1; i < end; ++i) {
            T moving = std::move(items[i]);
            std::size_t j = i;
            for (; j > begin && less(moving, items[j - 1]); --j) items[j] = std::move(items[j - 1]);
            items[j] = std::move(moving);
        }
    }
    if (n <= run) return;
    if (scratch.size() < n) scratch.resize(n);
    std::vector<T>* from = &items;
    std::vector<T>* to = &scratch;
    for (std::size_t width = run; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const auto first = from->begin() + static_cast<std::ptrdiff_t>(lo);
            const auto mid = from->begin() + static_cast<std::ptrdiff_t>(std::min(n, lo + width));
            const auto last = from->begin() + static_cast<std::ptrdiff_t>(std::min(n, lo + 2 * width));
            std::merge(std::make_move_iterator(first), std::make_move_iterator(mid), std::make_move_iterator(mid),
                       std::make_move_iterator(last), to->begin() + static_cast<std::ptrdiff_t>(lo), less);
        }
        std::swap(from, to);
    }
    if (from != &items) std::move(from->begin(), from->begin() + static_cast<std::ptrdiff_t>(n), items.begin());
}

}  // namespace engine

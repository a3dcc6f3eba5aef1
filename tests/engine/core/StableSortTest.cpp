#include "engine/core/StableSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

// Against the standard library's stable sort: lists around the run and merge boundaries, with many equal keys so
// that the order of equals shows, and a scratch buffer reused (and smaller or larger than the list) between calls.
TEST(StableSort, SortsLikeTheStandardStableSortWithAReusedBuffer) {
    std::mt19937 random(7);
    std::vector<std::pair<int, int>> scratch(5);
    for (const std::size_t size : {0u, 1u, 2u, 15u, 16u, 17u, 31u, 32u, 33u, 100u, 1000u, 40u}) {
        std::vector<std::pair<int, int>> items;
        for (std::size_t i = 0; i < size; ++i) items.emplace_back(static_cast<int>(random() % 7), static_cast<int>(i));
        std::vector<std::pair<int, int>> expected = items;
        const auto byKey = [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; };
        std::stable_sort(expected.begin(), expected.end(), byKey);
        engine::StableSort(items, scratch, byKey);
        EXPECT_EQ(items, expected) << size;
    }
    EXPECT_GE(scratch.capacity(), 1000u) << "the buffer keeps its size for the next call";
}

}  // namespace

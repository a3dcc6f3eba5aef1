#pragma once
// The weighted random draw behind chest drops, ability offers and candidate lists.
// Mix sorts the candidates ascending by weight (the order persists) and walks them with a roll in [0, sum):
// the first pair whose weight >= the remaining roll wins. So the first pair in sorted order wins its weight
// plus one of the sum's rolls (it can win with weight 0), middle pairs exactly their weight, the last pair
// its weight minus one. Callers that must never draw a zero weight leave such entries out.

#include "engine/core/Random.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

template <class T>
class Randomize {
public:
    // (value, weight)
    using Pair = std::pair<T, int>;

    Randomize() = default;
    // Draws over the caller's list, which each Mix reorders (it is used, not copied).
    explicit Randomize(std::vector<Pair>& list) : external(&list) {}

    Randomize& Add(T input, int dropRate) {
        Container().emplace_back(std::move(input), dropRate);
        return *this;
    }

    // One draw with the game's generator.
    Randomize& Mix() {
        return Mix([](int min, int max) { return engine::Random::Range(min, max); });
    }

    // One draw with `roll(0, sum)` giving the roll in [0, sum) (tests script it).
    template <class Roll>
    Randomize& Mix(Roll&& roll) {
        auto& pairs = Container();
        if (pairs.empty()) return *this;
        if (pairs.size() == 1) {
            result = pairs.front().first;
            return *this;
        }
        std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.second < b.second; });
        std::int64_t sum = 0;
        for (const auto& pair : pairs) sum += pair.second;
        sum = std::min<std::int64_t>(sum, std::numeric_limits<int>::max());
        std::int64_t remaining = sum > 0 ? roll(0, static_cast<int>(sum)) : 0;
        for (const auto& pair : pairs) {
            if (pair.second >= remaining) {
                result = pair.first;
                return *this;
            }
            remaining -= pair.second;
        }
        return *this;
    }

    // The value of the last successful draw; T's default until then.
    [[nodiscard]] const T& Result() const { return result; }

    // Empties the candidates; the last result stays.
    void Clear() { Container().clear(); }

    [[nodiscard]] std::vector<Pair>& Container() { return external ? *external : own; }
    [[nodiscard]] const std::vector<Pair>& Container() const { return external ? *external : own; }

    T result{};

private:
    std::vector<Pair> own;
    std::vector<Pair>* external = nullptr;
};

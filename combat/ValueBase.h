#pragma once
// One stat cell: an integer with an optional change callback. Game code reads and writes baseValue directly;
// Add and AddPercent notify, the Value setter does not.

#include <functional>

struct ValueBase {
    int baseValue = 0;
    std::function<void()> onValueChanged;

    [[nodiscard]] int Value() const { return baseValue; }
    void SetValue(int value) { baseValue = value; }
    void Add(int value);
    // Adds value percent of the cell (value / 100 x baseValue in single precision, to the nearest integer with
    // halves to the even neighbour).
    void AddPercent(int value);
};

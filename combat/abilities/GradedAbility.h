#pragma once
// The base of the graded abilities: the class of the family's name is level 1, and the classes named with the
// digits 1 to 4 after it are levels 2 to 5, each its own table row (so the stack rule treats levels as different
// abilities). A level class is GradedLevel<Family, level>.

#include "core/ConfigAbility.h"

class GradedAbility : public Config::AbilityBase {
public:
    static constexpr int levels = 5;

    [[nodiscard]] int Level() const { return level; }

protected:
    explicit GradedAbility(int levelNumber) : level(levelNumber) {}
    // Index of this level in a table of the five levels' values.
    [[nodiscard]] int Index() const { return level - 1; }

private:
    int level;  // 1 to 5
};

template <class Family, int levelNumber>
class GradedLevel final : public Family {
    static_assert(levelNumber >= 2 && levelNumber <= GradedAbility::levels);

public:
    GradedLevel() : Family(levelNumber) {}
};

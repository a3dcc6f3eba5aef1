#pragma once
// How a wandering state chooses the centre of its walk.

#include "combat/IMonster.h"

enum class CenterType {
    Self = 0,    // the monster's position at entry
    Target = 1,  // the hero's position at entry
    Custom = 2,  // a fixed point given at construction
};

// The centre for a visit that begins now (any value but Self and Target counts as Custom).
[[nodiscard]] inline engine::Vector3 ResolveCenter(CenterType type, const IMonster& enemy,
                                                   const engine::Vector3& custom) {
    switch (type) {
        case CenterType::Self:
            return enemy.Position();
        case CenterType::Target:
            return enemy.HeroPosition();
        default:
            return custom;
    }
}

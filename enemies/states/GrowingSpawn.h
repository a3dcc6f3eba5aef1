#pragma once
// An object a monster places on the floor (a web, say): spawned into the group "Particles" lying flat at a random
// turn, invisible at first and grown to full size in a quarter of a second.

#include "combat/IMonster.h"
#include "engine/core/GameObject.h"

class GrowingSpawn {
public:
    static constexpr float growSeconds = 0.25f;

    // The spawned object, or an empty handle when the template could not be spawned.
    static engine::LifeRef<engine::GameObject> Spawn(IMonster& enemy, const engine::GameObject& objectTemplate,
                                                     const engine::Vector3& position);
};

/*
 * Spawns an object lying flat at a random turn, sets it to zero scale and hands its growth to
 * ScaleUp.
 */
#include "enemies/states/GrowingSpawn.h"

#include "enemies/states/ScaleUp.h"
#include "engine/core/Transform.h"

engine::LifeRef<engine::GameObject> GrowingSpawn::Spawn(IMonster& enemy, const engine::GameObject& objectTemplate,
                                                        const engine::Vector3& position) {
    const auto turn = static_cast<float>(enemy.RandomRange(0, 360));
    const engine::Quaternion lying = engine::math::Euler(90, turn, 0);
    engine::LifeRef<engine::GameObject> spawned = enemy.SpawnObject(objectTemplate, position, lying, "Particles");
    engine::GameObject* object = spawned.Get();
    // A failed spawn returns the empty handle before anything touches the object.
    if (!object) return spawned;
    object->transform().SetLocalRotation(lying);
    // Matches the scale the growth starts from, so there is no jump in size when it begins.
    object->transform().SetLocalScale({0, 0, 0});
    ScaleUp::Start(*object, {0, 0, 0}, {1, 1, 1}, growSeconds);
    return spawned;
}

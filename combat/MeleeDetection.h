#pragma once
// A trigger on a child of a melee monster: a collider with the tag targetTag entering it starts the monster's
// contact attack. The melee attack state enables it at the hit frame and disables it at the end.

#include "engine/core/Component.h"

#include <string>

class EntityBase;
namespace engine {
class SphereCollider;
}

class MeleeDetection : public engine::Behaviour {
public:
    std::string targetTag = "Player";  // template
    engine::Ref<engine::SphereCollider> sphereCollider;
    engine::Ref<EntityBase> sourceDamage;  // the monster in the parents

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

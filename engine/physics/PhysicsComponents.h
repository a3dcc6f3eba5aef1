#pragma once
// Registers the physics components with the component registry ("SphereCollider", "BoxCollider",
// "CapsuleCollider", "Rigidbody") so templates can carry them and objects clone with them. Idempotent; the app
// and tests call it once before reading templates.

namespace engine {

void RegisterPhysicsComponents();

}  // namespace engine

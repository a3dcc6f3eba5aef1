#pragma once
// The controller on every room model: the closed exit (a blocker), the gate with its trigger and effect, the
// content under which obstacles are placed, and the room's navigation mesh, built at run time once the room's
// obstacles stand.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>

class GateTriggerControl;
namespace engine {
class NavMeshSurface;
class Transform;
}  // namespace engine

class RoomControl : public engine::Behaviour {
public:
    // template
    engine::Ref<engine::GameObject> topCollider;   // blocks the exit while the room is closed
    engine::Ref<engine::GameObject> gate;          // hidden while closed; its children hold the trigger
    engine::Ref<engine::Transform> mainContent;    // obstacles go here; its local plane is the floor
    engine::Ref<engine::GameObject> gateParticle;  // its animator starts when the gate opens
    // found at run time
    engine::Ref<engine::NavMeshSurface> navMeshSurface;
    engine::Ref<GateTriggerControl> gateTriggerControl;

    // Seconds from the gate's opening effect to the open passage.
    static constexpr float openDelay = 0.5f;

    // Finds the gate's trigger and gives it the gate action (when there is one).
    void Init(std::function<void()> action);
    // Replaces the gate action (the final room's win).
    void SetGateAction(std::function<void()> action);
    // The effect and "sfx_2" now; half a second later the blocker goes and the gate shows. Opening an open gate
    // repeats all of it.
    void OpenGate();
    // Builds the room's navigation mesh from the surface among its children, when there is one.
    void BakeMap();
    [[nodiscard]] bool IsGateOpen() const;
};

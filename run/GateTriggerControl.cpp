#include "run/GateTriggerControl.h"

#include "engine/physics/Collider.h"
#include "run/RunHud.h"

#include <utility>

void GateTriggerControl::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player") || !action) return;
    // taken now, so a second touch during the fade starts nothing
    RunHud::Fading([run = std::move(action)] {
        if (run) run();
    });
    action = nullptr;
}

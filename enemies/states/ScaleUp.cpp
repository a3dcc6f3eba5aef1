/*
 * Animates an object's local scale with a coroutine hosted by that object. Start handles
 * non-positive durations itself and otherwise launches Grow, whose local guard covers the routine
 * being destroyed early.
 */
#include "enemies/states/ScaleUp.h"

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

// Leaves the object at the end scale when the routine stops before it has finished.
struct FinishAtEndScale {
    engine::LifeRef<engine::GameObject> object;
    engine::Vector3 endScale;
    bool finished = false;
    ~FinishAtEndScale() {
        if (finished) return;
        if (engine::GameObject* grown = object.Get()) grown->transform().SetLocalScale(endScale);
    }
};

engine::Coroutine Grow(engine::LifeRef<engine::GameObject> object, engine::Vector3 startScale, engine::Vector3 endScale,
                       float duration) {
    FinishAtEndScale finish{object, endScale};
    float elapsed = 0;
    while (elapsed < duration) {
        // Looked up again after each wait, since the object can be gone by the next frame.
        engine::GameObject* growing = object.Get();
        if (!growing) co_return;
        // The scale is set before the time is added, so the first step shows startScale exactly;
        // with duration 2 and elapsed 0.5 the object is a quarter of the way.
        growing->transform().SetLocalScale(startScale + (endScale - startScale) * std::min(1.0f, elapsed / duration));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    if (engine::GameObject* grown = object.Get()) grown->transform().SetLocalScale(endScale);
    finish.finished = true;
}

}  // namespace

void ScaleUp::Start(engine::GameObject& object, const engine::Vector3& startScale, const engine::Vector3& endScale,
                    float duration) {
    if (duration <= 0) {
        object.transform().SetLocalScale(endScale);
        return;
    }
    engine::StartAsync(object, Grow(&object, startScale, endScale, duration));
}

/*
 * Helpers for delayed calls, input listeners, angles and layer masks. Schedule runs DoTask as a
 * coroutine on the owner. The culling mask functions change the caller's mask in place with the
 * bit from LayerBit, so a name no layer has leaves the mask as it was.
 */
#include "core/MonoUtil.h"

#include "core/ui/UIButton.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"

#include <cmath>

engine::CoroutineHandle MonoUtil::Schedule(engine::Behaviour& owner, float delay, std::function<void()> callback,
                                           int updateMode) {
    return owner.StartCoroutine(DoTask(delay, std::move(callback), updateMode));
}

// The parameters are taken by value because the coroutine outlives the call that started it; a
// reference could dangle during the wait.
engine::Coroutine MonoUtil::DoTask(float delay, std::function<void()> callback, int updateMode) {
    if (updateMode == realTimeMode) {
        co_await engine::WaitForSecondsRealtime{delay};
    } else {
        co_await engine::WaitForSeconds{delay};
    }
    if (callback) callback();
}

void MonoUtil::AddListener(UIButton& button, engine::Delegate<void()> callback) {
    button.AddListener(std::move(callback));
}

void MonoUtil::AddListener(engine::EventTrigger& trigger, engine::EventTriggerType type,
                           engine::Delegate<void(engine::PointerEventData&)> callback) {
    trigger.AddListener(type, std::move(callback));
}

bool MonoUtil::IsPointerOverUI() {
    if (!engine::Scene::Current()) return false;
    return engine::EventSystem::Current().IsPointerOverUI();
}

engine::Vector2 MonoUtil::AngleToDirection(float angle) {
    const float radians = angle * 0.017453292f;
    return {std::cos(radians), std::sin(radians)};
}

float MonoUtil::DirectionToAngle(engine::Vector2 direction) {
    // Measured clockwise from up: (0, 1) gives 0 and (1, 0) gives 90. AngleToDirection counts
    // counter-clockwise from (1, 0), so the two are not inverses.
    return 90.0f + std::atan2(direction.y, direction.x) * -57.29578f;
}

engine::Vector3 MonoUtil::RotatePointAroundPivot(engine::Vector3 point, engine::Vector3 pivot, engine::Vector3 angles) {
    // The rotation acts on the offset from the pivot, so the pivot itself stays in place.
    return pivot + engine::math::Euler(angles) * (point - pivot);
}

// The lowest layer wins: a mask with layers 3 and 5 gives 3. The search starts at 1, so 0 means
// that no layer from 1 up is set.
int MonoUtil::GetValue(std::uint32_t layerMask) {
    for (int layer = 1; layer < engine::Layers::count; ++layer) {
        if (layerMask & engine::Layers::Bit(layer)) return layer;
    }
    return 0;
}

namespace {

// The bit of a named layer; 0 for a name no layer has.
std::uint32_t LayerBit(std::string_view layerName) {
    const int layer = engine::Layers::NameToLayer(layerName);
    return layer < 0 ? 0u : engine::Layers::Bit(layer % engine::Layers::count);
}

}  // namespace

void MonoUtil::CullingMaskToggle(std::uint32_t& cullingMask, std::string_view layerName) {
    cullingMask ^= LayerBit(layerName);
}

void MonoUtil::CullingMaskEnable(std::uint32_t& cullingMask, std::string_view layerName) {
    cullingMask |= LayerBit(layerName);
}

void MonoUtil::CullingMaskDisable(std::uint32_t& cullingMask, std::string_view layerName) {
    cullingMask &= ~LayerBit(layerName);
}

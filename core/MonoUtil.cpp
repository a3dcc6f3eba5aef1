#include "core/MonoUtil.h"

#include "engine/core/Layers.h"

#include <cmath>

engine::CoroutineHandle MonoUtil::Schedule(engine::Behaviour& owner, float delay, std::function<void()> callback,
                                           int updateMode) {
    return owner.StartCoroutine(DoTask(delay, std::move(callback), updateMode));
}

engine::Coroutine MonoUtil::DoTask(float delay, std::function<void()> callback, int updateMode) {
    if (updateMode == realTimeMode) {
        co_await engine::WaitForSecondsRealtime{delay};
    } else {
        co_await engine::WaitForSeconds{delay};
    }
    if (callback) callback();
}

engine::Vector2 MonoUtil::AngleToDirection(float angle) {
    const float radians = angle * 0.017453292f;
    return {std::cos(radians), std::sin(radians)};
}

float MonoUtil::DirectionToAngle(engine::Vector2 direction) {
    return 90.0f + std::atan2(direction.y, direction.x) * -57.29578f;
}

engine::Vector3 MonoUtil::RotatePointAroundPivot(engine::Vector3 point, engine::Vector3 pivot, engine::Vector3 angles) {
    return pivot + engine::math::Euler(angles) * (point - pivot);
}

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

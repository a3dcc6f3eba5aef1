#pragma once
// Scene-side helpers: delayed calls as timed routines of an owner component, listener wiring for buttons and
// event triggers, the pointer-over-UI test, angle conversions, layer-mask helpers and get-or-add of components.

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEventData.h"

#include <cstdint>
#include <functional>
#include <string_view>

class UIButton;
namespace engine {
class EventTrigger;
}

class MonoUtil {
public:
    // Delay modes: 0 and 1 wait game time (scaled, stands still during the pause), 2 waits real time.
    static constexpr int realTimeMode = 2;

    // Runs callback (if any) after `delay` seconds, as a routine of `owner`: it never runs when the owner is
    // disabled, deactivated or destroyed first. Empty handle when the owner cannot run routines now.
    static engine::CoroutineHandle Schedule(engine::Behaviour& owner, float delay, std::function<void()> callback,
                                            int updateMode = 0);
    // The routine behind Schedule.
    [[nodiscard]] static engine::Coroutine DoTask(float delay, std::function<void()> callback, int updateMode);

    // Listener wiring: a click listener on a button; an entry of that kind (pointer down, up, click ...) on an
    // event trigger.
    static void AddListener(UIButton& button, engine::Delegate<void()> callback);
    static void AddListener(engine::EventTrigger& trigger, engine::EventTriggerType type,
                            engine::Delegate<void(engine::PointerEventData&)> callback);
    // Whether a UI raycast target lies under the latest pointer position of the current scene; false without one.
    [[nodiscard]] static bool IsPointerOverUI();

    // The object's component T, added when it has none.
    template <class T>
    static T& getComponent(engine::GameObject& object) {
        if (T* existing = object.GetComponent<T>()) return *existing;
        return object.AddComponent<T>();
    }

    // (cos a, sin a) of an angle in degrees.
    [[nodiscard]] static engine::Vector2 AngleToDirection(float angle);
    // Degrees clockwise from +y: up 0, right 90, down 180, left -90.
    [[nodiscard]] static float DirectionToAngle(engine::Vector2 direction);
    // pivot + rotation(Euler degrees) * (point - pivot).
    [[nodiscard]] static engine::Vector3 RotatePointAroundPivot(engine::Vector3 point, engine::Vector3 pivot,
                                                                engine::Vector3 angles);

    // The lowest layer above layer 0 that the mask holds; 0 for an empty mask (or one holding only layer 0).
    [[nodiscard]] static int GetValue(std::uint32_t layerMask);
    // Flip, set or clear the named layer's bit in a camera's culling mask; an unknown name changes nothing.
    static void CullingMaskToggle(std::uint32_t& cullingMask, std::string_view layerName);
    static void CullingMaskEnable(std::uint32_t& cullingMask, std::string_view layerName);
    static void CullingMaskDisable(std::uint32_t& cullingMask, std::string_view layerName);
};

#pragma once
// Grows a freshly spawned object from one local scale to another over `duration` seconds of game time, as a
// routine of the object itself: it ends with the object's life, and whenever it ends early while the object still
// lives (stopped with its host), the object is left at the end scale. A duration of 0 (or less) is the end scale at
// once. Once it has ended the scale is never touched again.

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

class ScaleUp {
public:
    static void Start(engine::GameObject& object, const engine::Vector3& startScale, const engine::Vector3& endScale,
                      float duration);
};

#pragma once
// A floating damage or heal number (pooled on the HUD's layer): the HUD places it at the entity's point of the
// screen; its text drifts from there toward a random point above it, grows from half size toward one and a half and
// fades by its curve, easing out; after its lifetime the number goes back to its pool.

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <string>

namespace engine {
class Text;
}

class HPChangeLabel : public engine::Behaviour {
public:
    float timing = 0;              // seconds of age
    engine::Vector3 target{0.0f};  // the drift's end, in the label's local space
    engine::Ref<engine::Text> label;
    float lifetime = 1;                 // template, seconds
    engine::AnimationCurve alphaCurve;  // template: alpha over the normalised age

    void Init(const std::string& text, engine::Color color);

protected:
    void Update() override;
};

#pragma once
// Animation events: a clip raises a named event at a time; the animator (or clip player, or skeleton view) calls
// OnAnimationEvent on every enabled component of its object that implements AnimationEventReceiver. Components
// handle the names they know ("ExecuteEvent") and ignore the rest.

#include <string>

namespace engine {

struct AnimationEvent {
    std::string functionName;
    float time = 0.0f;  // seconds into the clip
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
};

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace engine

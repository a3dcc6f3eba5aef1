#pragma once
// A piece of the run's UI that plays its animation state from the start whenever it is shown.

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Animator;
}

class HeroInGameUI : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;
    std::string animationName;

protected:
    void OnEnable() override;
};

#pragma once
// The hero's HP bar: the bar, and its current health as a number.

#include "combat/HPSliderBase.h"

namespace engine {
class Text;
}

class HPSliderHero : public HPSliderBase {
public:
    int healthPerLine = 0;  // template; not used
    engine::Ref<engine::Text> labelHealth;

    void UpdateHp(int maxHp, int currentHp) override;
};

/*
 * Runs the base fill update first, then writes the health unclamped into the label.
 */
#include "combat/HPSliderHero.h"

#include "engine/ui/Text.h"

#include <string>

void HPSliderHero::UpdateHp(int maxHp, int currentHp) {
    HPSliderBase::UpdateHp(maxHp, currentHp);
    if (engine::Text* label = labelHealth.Get()) label->text = std::to_string(currentHp);
}

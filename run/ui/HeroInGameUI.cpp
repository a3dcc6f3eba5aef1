/*
 * Restarts the animation state from its beginning on each enable.
 */
#include "run/ui/HeroInGameUI.h"

#include "engine/animation/Animator.h"

void HeroInGameUI::OnEnable() {
    if (engine::Animator* shown = animator.Get()) shown->Play(animationName, 0, 0);
}

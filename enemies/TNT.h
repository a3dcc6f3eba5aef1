#pragma once
// An explosive barrel: breaks like a box, then explodes at once, hurting every live hero, monster and prop within its
// radius once (a trap hit shown as a critical one). A barrel caught in the blast breaks in its own next step, so
// explosions chain; the exploding barrel is already dead and never hurts itself.

#include "enemies/BreakableProp.h"

class TNT : public BreakableProp {
public:
    static constexpr float shake = 0.2f;  // camera shake of the blast

    engine::TemplateRef explosionParticle;  // template
    int damage = 0;                         // template: the blast's damage to each entity it reaches
    float explodeRadius = 1.5f;             // template: world units

    void Dead(bool playAnim) override;
    void Explode();
};

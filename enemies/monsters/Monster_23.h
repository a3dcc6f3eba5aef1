#pragma once
// The web spider: chases the hero for a second, lays a web where it stopped, rests, and again. Dying, it scatters
// `numberOfWebSpawnWhenDie` toxic webs 0.5 to 2 from its body, each growing from nothing to full size in a quarter
// of a second (on the web itself, so it grows even when the spider's body is gone).

#include "enemies/Monster.h"
#include "engine/core/TemplateRef.h"

class Monster_23 : public Monster {
public:
    engine::TemplateRef webTemplate;       // template: the web it lays where it stops
    engine::TemplateRef toxicWebTemplate;  // template: the toxic web it scatters when it dies (none: no webs)
    int numberOfWebSpawnWhenDie = 3;       // template

    static constexpr float toxicWebMinDistance = 0.5f;
    static constexpr float toxicWebMaxDistance = 2;

protected:
    void BuildMachine() override;

private:
    void SpawnToxicWebs();
};

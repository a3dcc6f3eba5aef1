#pragma once
// A prop the hero shoots to break, standing on the monster frame: it sets itself up when the room creates it (it is
// no spawn of the run's monster spawner), counts as a monster of the room until broken (so the gate stays shut),
// deals no contact blow and idles until its health runs out. Broken, it leaves the room's list, is destroyed (props
// are never pooled) and lets the run test the room for its clear, unless the run is already lost.

#include "enemies/Monster.h"
#include "engine/core/TemplateRef.h"

class BreakableProp : public Monster {
public:
    static constexpr int startHealth = 1000;  // every prop's, whatever the run's stats
    static constexpr float tilt = -55;        // degrees about x: the model leans back toward the camera

    engine::TemplateRef breakParticle;  // template: shown where it breaks (pool group "Particles")

    // A record with the prop's health and nothing else.
    [[nodiscard]] static Stats NewStats();

    void Initiallize() override;
    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override { return {}; }
    void Dead(bool playAnim) override;

protected:
    void Awake() override;
    void BuildMachine() override;
    [[nodiscard]] bool DealsContactDamage() const override { return false; }
    void SpawnParticle(const engine::TemplateRef& particle) const;

private:
    void OnBroken(engine::GameObject& prop);
};

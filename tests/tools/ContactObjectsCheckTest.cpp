// The data check that the shipped room objects, pickups, marker and particles carry the behaviour that makes them
// act, on a copy of the fixture data with templates of its own.
#include "DataFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::DataFolder;
using testing_support::Describe;
using testing_support::Has;

// An element tile whose "Model" child holds the trigger collider and `modelComponents`; `rootComponents` on the root.
std::string Tile(const std::string& name, const std::string& rootComponents, const std::string& modelComponents) {
    // Callers pass bare JSON objects without a leading comma. The root's list holds nothing else,
    // so an empty string gives a valid empty list; on the child the comma is added only when
    // something follows the collider, since JSON allows no trailing comma. The trigger is on
    // "Model" in each tile, never on the root.
    return R"({"name": ")" + name + R"(", "components": [)" + rootComponents +
           R"(], "children": [{"name": "Model", "components": [{"type": "BoxCollider", "isTrigger": true})" +
           (modelComponents.empty() ? "" : ", " + modelComponents) + "]}]}";
}

std::string Particle(const std::string& name, const std::string& components) {
    // The ParticleSystem is always present, so a case differs only in the components it adds.
    return R"({"name": ")" + name + R"(", "components": [{"type": "ParticleSystem"})" +
           (components.empty() ? "" : ", " + components) + "]}";
}

TEST(ContactObjectsCheck, ReportsObjectsWithoutTheBehaviourThatMakesThemAct) {
    DataFolder data;
    // the spikes' trap sits on the root, away from the trigger, so no trigger event would reach it
    data.WriteFile("Templates/ElementPrefab/1004.json", Tile("1004", R"({"type": "SpikeTrap"})", ""));
    // The grass behaviour sits beside the trigger, as the spike trap's does not. It names the
    // Rustle particle written below, so the two files are judged as a pair.
    data.WriteFile("Templates/ElementPrefab/1005.json",
                   Tile("1005", "", R"({"type": "GrassController", "grassParticleName": "Rustle"})"));
    data.WriteFile("Templates/ElementPrefab/1006.json", Tile("1006", "", ""));
    // On the root like the spike trap, yet accepted: this tile is in the list of files that must
    // raise no problem.
    data.WriteFile("Templates/ElementPrefab/1007.json", Tile("1007", R"({"type": "TNT", "damage": 120})", ""));
    // the grass's rustle would leave before the grass parks it
    data.WriteFile("Templates/ParticlePrefab/Rustle.json",
                   Particle("Rustle", R"({"type": "ParticleController", "waitTimeBeforeDespawn": 0.5})"));
    data.WriteFile("Templates/ParticlePrefab/BasicHit.json", Particle("BasicHit", ""));
    // The controller is there, but a wait of 0 is reported with the same message as having none;
    // FireHit below, with 0.6, passes.
    data.WriteFile("Templates/ParticlePrefab/Born_enemy.json",
                   Particle("Born_enemy", R"({"type": "ParticleController", "waitTimeBeforeDespawn": 0})"));
    data.WriteFile("Templates/ParticlePrefab/FireHit.json",
                   Particle("FireHit", R"({"type": "ParticleController", "waitTimeBeforeDespawn": 0.6})"));
    // The rule is reversed here: this particle is parked by its spawner, so carrying a controller
    // is the problem. Cracked_Ground below has none and passes.
    data.WriteFile("Templates/ParticlePrefab/Warning_Meteo.json",
                   Particle("Warning_Meteo", R"({"type": "ParticleController"})"));
    data.WriteFile("Templates/ParticlePrefab/Cracked_Ground.json", Particle("Cracked_Ground", ""));
    data.WriteFile("Templates/Collectibles/Coin.json", R"({"name": "Coin", "components": [
        {"type": "CollectibleMoveToPlayer"}], "children": [{"name": "Model"}]})");
    // The heart carries the CoinBehaviour that the coin above lacks, so it must pass.
    data.WriteFile("Templates/Collectibles/Heart.json", R"({"name": "Heart", "components": [
        {"type": "CollectibleMoveToPlayer", "isHP": true}, {"type": "CoinBehaviour"}], "children": [{"name": "Model"}]})");
    data.WriteFile("Templates/WorldUIPrefab/AimMarker.json",
                   R"({"name": "AimMarker", "children": [{"name": "Ring"}]})");

    // One run covers all the files above, so each problem has to be tied to its own file below.
    const auto problems = data.Check();
    const struct {
        const char* file;
        // Matched as a part of the message, so the wording around it may differ.
        const char* part;
    } expected[] = {
        {"Templates/ElementPrefab/1004.json", "has no SpikeTrap beside a trigger collider"},
        {"Templates/ElementPrefab/1006.json", "has no BarrelBox"},
        {"Templates/ParticlePrefab/Rustle.json", "before the grass parks it"},
        {"Templates/ParticlePrefab/BasicHit.json", "has no ParticleController"},
        {"Templates/ParticlePrefab/Born_enemy.json", "has no ParticleController (with a wait above 0)"},
        {"Templates/ParticlePrefab/Warning_Meteo.json", "is parked by its spawner"},
        {"Templates/Collectibles/Coin.json", "has no CoinBehaviour"},
        {"Templates/WorldUIPrefab/AimMarker.json", "has no AimRotate"},
    };
    for (const auto& e : expected) {
        EXPECT_TRUE(Has(problems, e.file, 0, e.part)) << e.file << ": " << e.part << "\n" << Describe(problems);
    }
    // The other half of the test: a checker that complained about every file would pass the loop
    // above but fail here.
    for (const auto& p : problems) {
        for (const char* fine : {"Templates/ElementPrefab/1005.json", "Templates/ElementPrefab/1007.json",
                                 "Templates/ParticlePrefab/FireHit.json",
                                 "Templates/ParticlePrefab/Cracked_Ground.json", "Templates/Collectibles/Heart.json"}) {
            EXPECT_NE(p.file, fine) << p.message;
        }
    }
}

TEST(ContactObjectsCheck, GrassMustNameARustleThatReads) {
    DataFolder data;
    // The field holds a bare name without a folder, and the expected message shows that it is
    // looked up in ParticlePrefab.
    data.WriteFile("Templates/ElementPrefab/1005.json",
                   Tile("1005", "", R"({"type": "GrassController", "grassParticleName": "Nothing"})"));
    // A DataFolder starts without any templates, so this valid one makes sure that the name is
    // searched for in a folder that exists and is not empty.
    data.WriteFile("Templates/ParticlePrefab/BasicHit.json",
                   Particle("BasicHit", R"({"type": "ParticleController", "waitTimeBeforeDespawn": 0.6})"));
    const auto problems = data.Check();
    EXPECT_TRUE(
        Has(problems, "Templates/ElementPrefab/1005.json", 0, "\"Nothing\" names no template of ParticlePrefab"))
        << Describe(problems);
}

}  // namespace

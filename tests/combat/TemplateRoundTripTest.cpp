#include "combat/CombatComponents.h"
#include "engine/core/Time.h"
#include "engine/setup/EngineSetup.h"
#include "tests/core/CoreRoundTrip.h"

#include <gtest/gtest.h>

namespace {

TEST(CombatTemplateRoundTrip, EveryComponentTypeOfTheFightKeepsEveryFieldThroughTemplateInstanceAndCopy) {
    engine::Time::Reset();
    engine::EngineSetup::RegisterComponents();
    RegisterCombatComponents();
    engine::test::EngineRoundTrip roundTrip;
    testing_support::AddFoundationRoundTripNeeds(roundTrip);
    // the number's fade, and combat's references also point at a text, a slider and a trail
    roundTrip.examples.insert({{"HPChangeLabel.alphaCurve", {{0, 1}, {1, 0}}}});
    for (const char* type : {"Text", "UISlider", "TrailRenderer"}) {
        roundTrip.child["components"].push_back({{"type", type}});
    }
    engine::Scene scene;
    for (const std::string& problem : roundTrip.Check(scene)) ADD_FAILURE() << problem;
}

}  // namespace

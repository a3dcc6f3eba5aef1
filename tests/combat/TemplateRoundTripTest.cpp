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
    // combat's references also point at a text and a trail
    for (const char* type : {"Text", "TrailRenderer"}) roundTrip.child["components"].push_back({{"type", type}});
    engine::Scene scene;
    for (const std::string& problem : roundTrip.Check(scene)) ADD_FAILURE() << problem;
}

}  // namespace

/*
 * Registers the component types of the engine, the core and the core UI, then runs the round-trip
 * checker on a scene, turning each problem it returns into a separate test failure.
 */
#include "core/CoreComponents.h"
#include "core/ui/ScreenFramework.h"
#include "engine/core/Time.h"
#include "engine/setup/EngineSetup.h"
#include "tests/core/CoreRoundTrip.h"

#include <gtest/gtest.h>

namespace {

TEST(CoreTemplateRoundTrip, EveryComponentTypeOfTheFoundationKeepsEveryFieldThroughTemplateInstanceAndCopy) {
    engine::Time::Reset();
    engine::EngineSetup::RegisterComponents();
    RegisterCoreComponents();
    RegisterCoreUIComponents();
    engine::test::EngineRoundTrip roundTrip;
    testing_support::AddFoundationRoundTripNeeds(roundTrip);
    engine::Scene scene;
    for (const std::string& problem : roundTrip.Check(scene)) ADD_FAILURE() << problem;
}

}  // namespace

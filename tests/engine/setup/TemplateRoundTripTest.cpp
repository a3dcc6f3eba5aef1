/*
 * Runs the template round trip over the registered engine component types and turns each reported
 * problem into its own failure, so one run lists them together.
 */
#include "engine/core/Time.h"
#include "engine/setup/EngineSetup.h"
#include "tests/engine/setup/EngineRoundTrip.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TemplateRoundTrip, EveryEngineComponentTypeKeepsEveryFieldThroughTemplateInstanceAndCopy) {
    Time::Reset();
    EngineSetup::RegisterComponents();
    const test::EngineRoundTrip roundTrip;
    Scene scene;
    for (const std::string& problem : roundTrip.Check(scene)) ADD_FAILURE() << problem;
}

}  // namespace
}  // namespace engine

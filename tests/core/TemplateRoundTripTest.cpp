#include "core/CoreComponents.h"
#include "core/ui/ScreenFramework.h"
#include "engine/core/Time.h"
#include "engine/setup/EngineSetup.h"
#include "tests/engine/setup/EngineRoundTrip.h"

#include <gtest/gtest.h>

namespace {

TEST(CoreTemplateRoundTrip, EveryComponentTypeOfTheFoundationKeepsEveryFieldThroughTemplateInstanceAndCopy) {
    engine::Time::Reset();
    engine::EngineSetup::RegisterComponents();
    RegisterCoreComponents();
    RegisterCoreUIComponents();
    engine::test::EngineRoundTrip roundTrip;
    // the foundation's fields that name assets or start empty, and what its references point at: the child also
    // carries a button and an animation
    roundTrip.examples.insert({
        {"NoticeNode.listKeyNode", {"Notice_Talent", "Notice_Shop"}},
        {"UIImageCutout.sprite", "RoundTripSprite"},
        {"UISlider.value", 0.5},
        {"UISlider.wholeNumbers", false},
    });
    roundTrip.child["components"].push_back({{"type", "UIButton"}});
    roundTrip.child["components"].push_back({{"type", "Animation"}});
    engine::Scene scene;
    for (const std::string& problem : roundTrip.Check(scene)) ADD_FAILURE() << problem;
}

}  // namespace

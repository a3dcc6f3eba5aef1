#pragma once
// What the template round trip needs for the foundation's component types on top of the engine's: the fields that
// name assets or start empty, and a child that also carries a button and an animation for references to point at.

#include "tests/engine/setup/EngineRoundTrip.h"

namespace testing_support {

inline void AddFoundationRoundTripNeeds(engine::test::EngineRoundTrip& roundTrip) {
    roundTrip.examples.insert({
        {"NoticeNode.listKeyNode", {"Notice_Talent", "Notice_Shop"}},
        {"UIImageCutout.sprite", "RoundTripSprite"},
        {"UISlider.value", 0.5},
        {"UISlider.wholeNumbers", false},
    });
    for (const char* type : {"UIButton", "Animation"}) roundTrip.child["components"].push_back({{"type", type}});
}

}  // namespace testing_support

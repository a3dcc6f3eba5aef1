/*
 * Checks that a message stays open for the length of its animation clip and then closes, calling
 * its fade-out callback once. Time is counted in frames of 1/60 s against a life of 2 s.
 */
#include "core/ui/MessageUIScreen.h"

#include "WidgetTestSupport.h"
#include "core/GameUpdate.h"
#include "core/ui/UIText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIRegistration.h"

namespace {

using testing_support::WidgetTest;

class MessageUIScreenTest : public WidgetTest {
protected:
    MessageUIScreenTest() {
        engine::RegisterUIComponents();  // the clip animates a canvas group's alpha
        message = &MessageUIScreen::Create(*canvasRect);
    }
    MessageUIScreen* message = nullptr;
};

TEST_F(MessageUIScreenTest, LifetimeIsTheClipsLength) {
    EXPECT_EQ(message->animationClip, "MessageShow");
    EXPECT_FLOAT_EQ(message->lifeTime, 2.0f);
}

// 118 frames are 1.97 s, still open; 4 more make 2.03 s, closed. The further 200 frames show that
// the callback does not run again.
TEST_F(MessageUIScreenTest, ClosesAfterItsClipInRealTimeDuringThePause) {
    int fadeOuts = 0;
    GameUpdate::Pause();
    message->InitUI("notice_not_enough_gem", [&fadeOuts] { ++fadeOuts; });
    EXPECT_EQ(message->labelMessage->key, "notice_not_enough_gem");
    Frames(60);
    EXPECT_TRUE(message->IsOpen());
    EXPECT_NEAR(message->popup->GetComponent<engine::CanvasGroup>()->alpha, 1.0f, 1e-3f);  // the clip runs too
    Frames(58);                                                                            // 1.97 s of real time
    EXPECT_TRUE(message->IsOpen());
    Frames(4);
    EXPECT_FALSE(message->IsOpen());
    EXPECT_EQ(fadeOuts, 1);
    Frames(200);
    EXPECT_EQ(fadeOuts, 1);
    GameUpdate::Resume();
}

// 200 frames in total would exceed the first life, but only 100 (1.67 s) belong to the second; 30
// more bring that to 2.17 s.
TEST_F(MessageUIScreenTest, ShowingAgainRestartsItsLife) {
    message->InitUI("notice_not_enough_gem");
    Frames(100);
    message->InitUI("notice_no_video_available");
    Frames(100);
    EXPECT_TRUE(message->IsOpen());
    Frames(30);
    EXPECT_FALSE(message->IsOpen());
}

}  // namespace

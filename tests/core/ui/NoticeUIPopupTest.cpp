/*
 * Checks the notice dialog with its cancel and confirm actions, each of which may be absent. Open
 * records the actions that run in a list, and taps are sent to the buttons' computed centres or to
 * the blocker around the dialog. Which actions were given decides whether a tap outside may
 * dismiss the notice.
 */
#include "core/ui/NoticeUIPopup.h"

#include "WidgetTestSupport.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"

#include <string>
#include <vector>

namespace {

using testing_support::WidgetTest;

// The notice as the game builds it, over the popup manager's blocker.
class NoticeUIPopupTest : public WidgetTest {
protected:
    NoticeUIPopupTest() {
        engine::RectTransform& blocker = Rect("Blocker", {360, 640}, {720, 1280});
        blocker.gameObject().AddComponent<engine::Image>();
        blocker.gameObject().SetActive(false);
        scene.CreateGameObject("PopupManager").AddComponent<PopupManager>().blockRaycastPanel = &blocker.gameObject();
        notice = &NoticeUIPopup::Create(*canvasRect);
        Frames();
    }
    void Open(bool withCancel, bool withConfirm) {
        notice->InitUI("label_notice", "notice_resume_previous_progress",
                       withCancel ? std::function<void()>([this] { calls.push_back("cancel"); }) : nullptr,
                       withConfirm ? std::function<void()>([this] { calls.push_back("confirm"); }) : nullptr);
    }
    // The centre of a button on the canvas.
    engine::Vector2 Centre(const engine::Ref<UIButton>& button) {
        // A frame runs first so that the corners are read from the laid-out dialog. Corners 0 and
        // 2 are opposite, so their average is the centre.
        Frames();
        const auto corners = engine::RectTransform::Of(*button)->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }

    NoticeUIPopup* notice = nullptr;
    std::vector<std::string> calls;
};

TEST_F(NoticeUIPopupTest, ShowsBothTextsByKey) {
    Open(true, true);
    EXPECT_TRUE(notice->IsOpen());
    EXPECT_EQ(notice->labelHeader->key, "label_notice");
    EXPECT_EQ(notice->labelDescription->key, "notice_resume_previous_progress");
}

// The close button counts as a cancel. Closing leaves both actions stored, unlike the confirm
// dialog, which drops its callback.
TEST_F(NoticeUIPopupTest, EachButtonRunsItsActionThenCloses) {
    struct Case {
        engine::Ref<UIButton> NoticeUIPopup::*button;
        const char* call;
    };
    const Case cases[] = {{&NoticeUIPopup::buttonConfirm, "confirm"},
                          {&NoticeUIPopup::buttonCancel, "cancel"},
                          {&NoticeUIPopup::buttonClose, "cancel"}};
    for (const Case& c : cases) {
        calls.clear();
        Open(true, true);
        Tap(Centre(notice->*c.button));
        EXPECT_EQ(calls, std::vector<std::string>{c.call});
        EXPECT_FALSE(notice->IsOpen());
        EXPECT_NE(notice->onCancel, nullptr);  // kept for the next opening
        EXPECT_NE(notice->onConfirm, nullptr);
    }
}

// With both actions present an outside tap is ignored, so the player has to choose. With confirm
// alone the same tap closes the notice.
TEST_F(NoticeUIPopupTest, MustBeAnsweredWhenItHasBothActions) {
    Open(true, true);
    Tap({20, 20});  // outside the dialog, on the blocker
    EXPECT_TRUE(notice->IsOpen());
    EXPECT_TRUE(calls.empty());

    // This answer leaves one "confirm" in the list; finding still just one at the end proves that
    // the later outside tap ran nothing.
    Tap(Centre(notice->buttonConfirm));
    Open(false, true);  // only a confirm action: a tap outside dismisses it, running nothing
    Tap({20, 20});
    EXPECT_FALSE(notice->IsOpen());
    EXPECT_EQ(calls, std::vector<std::string>{"confirm"});
}

// An absent action arrives as an empty function, which must not be called; the dialog still
// closes.
TEST_F(NoticeUIPopupTest, MissingActionsAreSkipped) {
    Open(false, false);
    notice->OnCancel();
    EXPECT_FALSE(notice->IsOpen());
    Open(false, false);
    notice->OnConfirm();
    EXPECT_FALSE(notice->IsOpen());
    EXPECT_TRUE(calls.empty());
}

}  // namespace

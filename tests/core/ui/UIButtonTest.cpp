/*
 * Taps or clicks a button and compares the recorded listener calls and sounds with the expected
 * order. Listeners run from the newest to the oldest, and the click sound depends on there being a
 * listener and a sound name that is not blank. The later tests change the listener list during a
 * click and destroy a receiver before one.
 */
#include "core/ui/UIButton.h"

#include "WidgetTestSupport.h"

#include <string>
#include <vector>

namespace {

using testing_support::WidgetTest;

// Deriving from engine::Object lets a callback notice that its receiver is gone. The calls pointer
// must be set before the first click, because Call() uses it unchecked.
struct Listener : engine::Object {
    std::string name = "listener";
    std::vector<std::string>* calls = nullptr;
    void Call() { calls->push_back(name); }
    [[nodiscard]] const std::string& GetName() const override { return name; }
};

class UIButtonTest : public WidgetTest {
protected:
    UIButtonTest() : button(Widget<UIButton>("Button", {360, 640})) {}
    UIButton& button;
    std::vector<std::string> calls;
};

TEST_F(UIButtonTest, ClickPlaysTheSoundOnceAndCallsTheLastAddedFirst) {
    Listener a, b;
    a.name = "A";
    b.name = "B";
    a.calls = b.calls = &calls;
    button.AddListener(UIButton::Callback(&a, &Listener::Call));
    button.AddListener(UIButton::Callback(&b, &Listener::Call));
    button.AddListener(UIButton::Callback(&a, &Listener::Call));  // the same receiver and operation: ignored
    Tap({360, 640});
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(sounds, std::vector<std::string>{"sfx_24"});

    Tap({600, 100});  // outside
    EXPECT_EQ(calls.size(), 2u);

    button.RemoveListener(UIButton::Callback(&b, &Listener::Call));  // a fresh callback removes it
    Tap({360, 640});
    // The first two entries are from the first tap; the second adds only "A", which also shows
    // that the repeated registration left no extra entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "A", "A"}));
}

TEST_F(UIButtonTest, NoListenerNoSound) {
    Tap({360, 640});
    EXPECT_TRUE(sounds.empty());
    button.AddListener([this] { calls.push_back("x"); });
    // A button whose listeners were all removed must be as silent as one that never had any.
    button.RemoveAllListeners();
    Tap({360, 640});
    EXPECT_TRUE(sounds.empty());
}

TEST_F(UIButtonTest, BlankSoundNameIsSilent) {
    button.AddListener([this] { calls.push_back("x"); });
    // A blank name silences only the sound: all three taps reach the listener, but only the last
    // one plays something.
    for (const char* silent : {"", "  "}) {
        button.soundName = silent;
        Tap({360, 640});
    }
    button.soundName = "sfx_13";
    Tap({360, 640});
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(sounds, std::vector<std::string>{"sfx_13"});
}

TEST_F(UIButtonTest, ListenerRemovedOrAddedDuringAClick) {
    UIButton::Callback first([this] { calls.push_back("first"); });
    UIButton::Callback added([this] { calls.push_back("added"); });
    UIButton::Callback middle([this] { calls.push_back("middle"); });
    // Declared before it is assigned, so that its lambda can refer to the callback itself. The
    // lambda captures by reference, so these callbacks must live until the last click.
    UIButton::Callback last;
    last = UIButton::Callback([&, this] {
        calls.push_back("last");
        button.RemoveListener(first);  // removed by an earlier listener of the same click: not called
        button.RemoveListener(last);   // itself: already running
        button.AddListener(added);     // added during the click: from the next click on
    });
    button.AddListener(first);
    button.AddListener(middle);
    button.AddListener(last);
    button.OnClicked();
    // The newest runs first and removes the oldest, "first", before its turn comes; "middle" must
    // still be called although the list changed under the running click.
    EXPECT_EQ(calls, (std::vector<std::string>{"last", "middle"}));
    calls.clear();
    button.OnClicked();
    // Now "added" is the newest and leads, while "first" and "last" are gone.
    EXPECT_EQ(calls, (std::vector<std::string>{"added", "middle"}));
}

TEST_F(UIButtonTest, DeadReceiverIsSkipped) {
    auto gone = std::make_unique<Listener>();
    gone->calls = &calls;
    button.AddListener(UIButton::Callback(gone.get(), &Listener::Call));
    // The button still holds the callback here; without a check of the receiver, the click would
    // call into a destroyed object.
    gone.reset();
    button.OnClicked();
    EXPECT_TRUE(calls.empty());
}

}  // namespace

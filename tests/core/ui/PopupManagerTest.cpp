/*
 * Checks the stack of open screens and the one blocker object they share. Opening or closing a
 * screen updates the stack, and the blocker moves behind the content of the topmost open screen
 * that asks for it, or hides when there is none. The first fixture calls the manager and screens
 * directly on bare objects; the second builds real canvas rects and taps them. The stack is
 * reached through static calls, while the blocker is set on the manager component.
 */
#include "core/ui/PopupManager.h"

#include "WidgetTestSupport.h"
#include "core/ui/PopupBehaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts the calls to Close, which shows whether the manager closed a screen through its virtual
// method or left it alone.
struct WinScreen : PopupBehaviour {
    int closes = 0;
    void Close() override {
        ++closes;
        PopupBehaviour::Close();
    }
};
// Adds nothing of its own; it is there to tell an exact type match from a match by base class.
struct LoseScreen : WinScreen {};

class PopupManagerTest : public ::testing::Test {
protected:
    PopupManagerTest() {
        engine::Time::Reset();
        engine::GameObject& managerObject = scene.CreateGameObject("PopupManager");
        manager = &managerObject.AddComponent<PopupManager>();
        blocker = &scene.CreateGameObject("Blocker");
        manager->blockRaycastPanel = blocker;
        scene.Frame(1.0f / 60);
    }

    // The content is a child of the screen and starts hidden, so the screen object itself stays
    // active and only its content shows whether it is open.
    template <class T = WinScreen>
    T& MakeScreen(const std::string& name, bool blocks = true) {
        engine::GameObject& object = scene.CreateGameObject(name);
        engine::GameObject& content = scene.CreateGameObject(name + "Content", &object.transform());
        content.SetActive(false);
        T& screen = object.AddComponent<T>();
        screen.blockOnEnable = blocks;
        screen.popup = &content;
        return screen;
    }

    // Where the blocker sits: the name of the screen object it is the first child of; "" while hidden.
    [[nodiscard]] std::string BlockerOwner() const {
        if (!blocker->activeSelf()) return "";
        engine::Transform* parent = blocker->transform().parent();
        // "?" equals no expected owner, so a blocker that is visible but without a parent, or not
        // behind its siblings, fails the comparison.
        if (!parent || parent->GetChild(0) != &blocker->transform()) return "?";
        return parent->gameObject().name;
    }

    engine::Scene scene;
    PopupManager* manager = nullptr;
    engine::GameObject* blocker = nullptr;
};

// Opening A twice neither adds a second entry nor lifts it above B. Closing A from below B then
// leaves B on top.
TEST_F(PopupManagerTest, OpenAndCloseShowTheContentAndKeepTheStack) {
    WinScreen& a = MakeScreen("A");
    WinScreen& b = MakeScreen("B");
    EXPECT_EQ(PopupManager::Count(), 0);
    EXPECT_EQ(BlockerOwner(), "");

    a.Open();
    EXPECT_TRUE(a.popup->activeSelf());
    b.Open();
    a.Open();  // already open: stays at its old place
    EXPECT_EQ(PopupManager::Count(), 2);
    EXPECT_EQ(PopupManager::Top(), &b);

    a.Close();
    EXPECT_FALSE(a.popup->activeSelf());
    EXPECT_EQ(PopupManager::Count(), 1);
    EXPECT_EQ(PopupManager::Top(), &b);
}

TEST_F(PopupManagerTest, BlockerPlacementSequences) {
    WinScreen& a = MakeScreen("A");
    WinScreen& b = MakeScreen("B");
    WinScreen& free1 = MakeScreen("Free1", false);
    WinScreen& free2 = MakeScreen("Free2", false);

    struct Step {
        WinScreen* screen;
        bool open;
        const char* owner;  // where the blocker sits afterwards
    };
    // Each step depends on the stack left by the ones before. When B first closes, only Free1 and
    // Free2 are open and the blocker hides; when B closes the second time, A is open underneath
    // and gets it back.
    const std::vector<Step> steps = {
        {&free1, true, ""},                         // a screen that does not block: no blocker
        {&a, true, "A"},      {&free2, true, "A"},  // the blocker stays behind the topmost blocking screen
        {&b, true, "B"},      {&a, false, "B"},     // closing a lower screen leaves it where it is
        {&b, false, ""},      {&a, true, "A"},      {&b, true, "B"}, {&b, false, "A"},  // back behind A
        {&free1, false, "A"}, {&free2, false, "A"}, {&a, false, ""},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        step.open ? step.screen->Open() : step.screen->Close();
        EXPECT_EQ(BlockerOwner(), step.owner) << "step " << i;
    }
    EXPECT_EQ(PopupManager::Count(), 0);
}

TEST_F(PopupManagerTest, BlockerCoversTheScreenAndSitsBehindItsContent) {
    WinScreen& a = MakeScreen("A");
    // Deliberately odd scale and position: opening has to reset both, or the blocker would no
    // longer line up with its new parent.
    blocker->transform().SetLocalScale(engine::Vector3(3.0f));
    blocker->transform().SetLocalPosition(engine::Vector3(5.0f, 6.0f, 7.0f));
    a.Open();
    EXPECT_EQ(a.transform().GetChild(0), &blocker->transform());
    EXPECT_EQ(a.transform().GetChild(1), &a.popup->transform());
    EXPECT_EQ(blocker->transform().localPosition(), engine::Vector3(0.0f));
    EXPECT_EQ(blocker->transform().localScale(), engine::Vector3(1.0f));
}

TEST_F(PopupManagerTest, CloseTopClosesTheTopOfTheWholeStack) {
    WinScreen& a = MakeScreen("A");
    WinScreen& b = MakeScreen("B", false);
    a.Open();
    b.Open();
    EXPECT_EQ(BlockerOwner(), "A");
    PopupManager::CloseTop();  // a tap on the blocker behind A closes B, the top
    EXPECT_EQ(b.closes, 1);
    EXPECT_TRUE(a.IsOpen());
    EXPECT_FALSE(b.IsOpen());
    PopupManager::CloseTop();
    EXPECT_EQ(a.closes, 1);
    PopupManager::CloseTop();  // empty stack: nothing
    EXPECT_EQ(PopupManager::Count(), 0);
}

// A protected top screen stops CloseTop altogether; the call does not pass on to A below it. Once
// B is closed directly, A is the top and closes as usual.
TEST_F(PopupManagerTest, InternalCloseOnTheTopScreenKeepsEverythingOpen) {
    WinScreen& a = MakeScreen("A");
    WinScreen& b = MakeScreen("B");
    b.internalClose = true;
    a.Open();
    b.Open();
    PopupManager::CloseTop();
    EXPECT_EQ(b.closes, 0);
    EXPECT_EQ(a.closes, 0);
    EXPECT_EQ(PopupManager::Count(), 2);
    b.Close();  // its own button still closes it
    PopupManager::CloseTop();
    EXPECT_EQ(a.closes, 1);
}

TEST_F(PopupManagerTest, CloseAllClosesOldestFirst) {
    std::vector<std::string> order;
    struct Logged : PopupBehaviour {
        std::vector<std::string>* order = nullptr;
        void Close() override {
            // Logged before the base Close runs, so the list holds the order in which the manager
            // made the calls.
            order->push_back(gameObject().name);
            PopupBehaviour::Close();
        }
    };
    for (const char* name : {"A", "B", "C"}) {
        Logged& screen = MakeScreen<Logged>(name);
        screen.order = &order;
        screen.Open();
    }
    PopupManager::CloseAll();
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(BlockerOwner(), "");
}

// None of these screens is ever opened: Get searches the registered screens, not the open stack.
// With two of the same type, the earlier one wins.
TEST_F(PopupManagerTest, GetFindsTheExactTypeOnly) {
    EXPECT_EQ(PopupManager::Get<WinScreen>(), nullptr);
    LoseScreen& lose = MakeScreen<LoseScreen>("Lose");
    EXPECT_EQ(PopupManager::Get<WinScreen>(), nullptr);  // a subclass does not match
    WinScreen& win = MakeScreen<WinScreen>("Win");
    EXPECT_EQ(PopupManager::Get<WinScreen>(), &win);
    EXPECT_EQ(PopupManager::Get<LoseScreen>(), &lose);
    MakeScreen<WinScreen>("Win2");
    EXPECT_EQ(PopupManager::Get<WinScreen>(), &win);  // the first registered
}

// A is destroyed while open, without a Close, so its destruction alone has to remove it from both
// the open stack and the registered screens.
TEST_F(PopupManagerTest, DestroyedScreensLeaveBothLists) {
    WinScreen& a = MakeScreen("A");
    a.Open();
    scene.DestroyImmediate(a.gameObject());
    EXPECT_EQ(PopupManager::Count(), 0);
    EXPECT_EQ(PopupManager::Get<WinScreen>(), nullptr);
}

// The blocker and screens as the game builds them: full-screen rects, a dialog panel in the middle of each.
class PopupTapTest : public testing_support::WidgetTest {
protected:
    PopupTapTest() {
        engine::GameObject& managerObject = scene.CreateGameObject("PopupManager");
        manager = &managerObject.AddComponent<PopupManager>();
        engine::RectTransform& blocker = Rect("Blocker", {360, 640}, {720, 1280});
        blocker.gameObject().AddComponent<engine::Image>().color = {0, 0, 0, 0.5f};
        // Hidden at first; the manager shows it when a blocking screen opens.
        blocker.gameObject().SetActive(false);
        manager->blockRaycastPanel = &blocker.gameObject();
    }
    WinScreen& Screen(const std::string& name, bool blocks) {
        engine::RectTransform& rect = Rect(name, {360, 640}, {720, 1280});
        // 400 x 300 around (360, 640) covers x from 160 to 560 and y from 490 to 790, so a tap at
        // (360, 640) lands on the content and one at (100, 100) misses it.
        engine::RectTransform& content = Rect(name + "Content", {360, 640}, {400, 300}, &rect);
        content.gameObject().AddComponent<engine::Image>();
        content.gameObject().SetActive(false);
        WinScreen& screen = rect.gameObject().AddComponent<WinScreen>();
        screen.blockOnEnable = blocks;
        screen.popup = &content.gameObject();
        return screen;
    }
    PopupManager* manager = nullptr;
};

// The first outside tap hits the blocker behind A yet closes B, since the top of the stack goes
// first whether or not it blocks. A is then alone, and the same tap closes it only while
// internalClose is off.
TEST_F(PopupTapTest, TapOutsideClosesTheTopScreenTapInsideDoesNot) {
    WinScreen& a = Screen("A", true);
    WinScreen& b = Screen("B", false);
    Frames();
    a.Open();
    b.Open();
    Tap({360, 640});  // on B's content
    EXPECT_TRUE(b.IsOpen());
    Tap({100, 100});  // on the blocker behind A
    EXPECT_FALSE(b.IsOpen());
    EXPECT_TRUE(a.IsOpen());
    a.internalClose = true;
    Tap({100, 100});
    EXPECT_TRUE(a.IsOpen());
    a.internalClose = false;
    Tap({100, 100});
    EXPECT_FALSE(a.IsOpen());
    EXPECT_FALSE(manager->blockRaycastPanel->activeSelf());
}

}  // namespace

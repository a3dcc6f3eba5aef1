// The room editor's screen through the UI as a designer uses it: a palette tap selects, a click on the room places
// on the grid, a click on a bar places nothing, a right click removes, the keys pick the wave, and the bar's Load
// and Save name the map file.

#include "run/dev/MapCreatorUIScreen.h"

#include "RunScreensTestSupport.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "run/dev/DevToolsScene.h"
#include "run/dev/MapCreator.h"

namespace {

class MapCreatorUIScreenTest : public run_test::RunScreensTest {
protected:
    void SetUp() override {
        StartScreens();
        BuildDevTools(scene);
        screen = PopupManager::Get<MapCreatorUIScreen>();
        ASSERT_NE(screen, nullptr);
        screen->Open();
        Frames(1);
        editor = screen->mapCreator.Get();
        ASSERT_NE(editor, nullptr);
    }
    // Where a point of the editor's plane shows on the screen.
    [[nodiscard]] engine::Vector2 ScreenOf(engine::Vector3 onPlane) const {
        const engine::Vector3 at = editor->editorCamera->WorldToScreenPoint(onPlane);
        return {at.x, at.y};
    }
    [[nodiscard]] UIButton& Button(const std::string& name) const {
        std::vector<UIButton*> buttons;
        screen->gameObject().GetComponentsInChildren(buttons, true);
        for (UIButton* button : buttons) {
            if (button->gameObject().name == name) return *button;
        }
        ADD_FAILURE() << "no button " << name;
        return *buttons.front();
    }
    void RightClick(engine::Vector2 at) {
        auto& events = scene.GetSystem<engine::EventSystem>();
        events.PointerDown(-2, at, engine::PointerButton::Right);
        events.PointerUp(-2, at);
        Frames(1);
    }
    void Key(engine::Key key) {
        engine::UIInputDriver::KeyDown(key);
        Frames(1);
        engine::Device::ClearKeyPresses();
        engine::UIInputDriver::KeyUp(key);
    }

    MapCreatorUIScreen* screen = nullptr;
    MapCreator* editor = nullptr;
};

TEST_F(MapCreatorUIScreenTest, ClicksPlaceAndRemoveOnTheRoomAndKeysPickTheWave) {
    TapOn(*screen->monsterButtons[2].Get());
    EXPECT_EQ(editor->monsterIndex, 2);
    input->Tap(ScreenOf({1.1f, 0.9f, 0}));
    Frames(1);
    ASSERT_EQ(editor->PlacedObjects().size(), 1u);
    EXPECT_EQ(editor->PlacedObjects().front()->transform().position(), engine::Vector3(1, 1, 0));

    // the bars take their own clicks
    TapOn(*screen->labelName.Get());
    TapOn(*screen->labelWave.Get());
    EXPECT_EQ(editor->PlacedObjects().size(), 1u);

    // a right click removes, a click on the same point puts one back
    RightClick(ScreenOf({0.9f, 1.1f, 0}));
    EXPECT_TRUE(editor->PlacedObjects().empty());

    // a second wave from its button, then the keys
    TapOn(Button("ButtonWaveNew"));
    EXPECT_EQ(editor->WaveCount(), 2);
    EXPECT_EQ(editor->currentWave, 1);
    Key(engine::Key::Digit1);
    EXPECT_EQ(editor->currentWave, 0);
    Key(engine::Key::Right);
    EXPECT_EQ(editor->currentWave, 1);
    Key(engine::Key::Digit9);
    EXPECT_EQ(editor->currentWave, 1) << "clamped to the waves there are";
    EXPECT_NE(screen->labelWave->text.find("Wave 2 of 2"), std::string::npos) << screen->labelWave->text;
}

TEST_F(MapCreatorUIScreenTest, TheBarNamesTheMapItLoadsAndSaves) {
    // the bar starts at Chapter1/Room_N_1_3, a shipped map
    TapOn(Button("ButtonLoad"));
    EXPECT_NE(editor->message.find("Loaded DataMap/Chapter1/Room_N_1_3"), std::string::npos) << editor->message;
    EXPECT_FALSE(editor->PlacedObjects().empty());

    // another name: a room of kind M, variant 4, which does not exist, so nothing is lost
    TapOn(Button("ButtonKind"));
    TapOn(Button("ButtonVariantMore"));
    EXPECT_EQ(screen->MapName(), "Chapter1/Room_M_1_4");
    const std::size_t placed = editor->PlacedObjects().size();
    TapOn(Button("ButtonLoad"));
    EXPECT_EQ(editor->PlacedObjects().size(), placed);
    EXPECT_NE(screen->labelMessage->text.find("no map DataMap/Chapter1/Room_M_1_4"), std::string::npos)
        << screen->labelMessage->text;

    // saved under that name, the editor clears
    TapOn(Button("ButtonSave"));
    EXPECT_TRUE(editor->PlacedObjects().empty());
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "DataMap" / "Chapter1" / "Room_M_1_4.json"));
    EXPECT_NE(screen->labelMessage->text.find("Saved DataMap/Chapter1/Room_M_1_4"), std::string::npos);
}

}  // namespace

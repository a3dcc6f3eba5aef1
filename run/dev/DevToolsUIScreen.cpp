/*
 * Builds and runs the developer menu: buttons for the tools, a list of cheat switches and a bar
 * shown over a running sandbox. One table of flags ties each switch button to a bool of the
 * TestRunner, so toggling, captions and colours go by the same index. Starting the sandbox closes
 * the menu and sets sandboxShown_. From then on Update watches the sandbox, and once it has
 * stopped it hides the bar and opens the menu again with the sandbox's message.
 */
#include "run/dev/DevToolsUIScreen.h"

#include "core/ui/UIButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/SaveFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "run/RoomData.h"
#include "run/dev/CreativeManager.h"
#include "run/dev/DevUI.h"
#include "run/dev/MapCreator.h"
#include "run/dev/MapCreatorUIScreen.h"
#include "run/dev/TestRunner.h"

#include <array>

namespace {

// Pairs a switch of TestRunner, held as a pointer to member, with its caption, so one piece of
// code can read or flip whichever flag is meant. The position in the table is also the button's
// index.
struct Flag {
    bool TestRunner::*field;
    const char* caption;
};
constexpr std::array<Flag, 7> flags{{
    {&TestRunner::addCoin, "1,000,000 coins"},
    {&TestRunner::addExp, "Account experience (100 x level)"},
    {&TestRunner::addHeroMaterial, "10 hero upgrade materials"},
    {&TestRunner::addRandomItem, "A random item"},
    {&TestRunner::addItemForge, "An item to forge"},
    {&TestRunner::addStrongestItem, "The strongest items (level 60)"},
    {&TestRunner::changeLanguage, "Language: Vietnamese"},
}};

}  // namespace

// The root is inactive while it is filled, so the screen does not wake before its references are
// set. At the end the root is switched on but the content stays off: Update sits on the root and
// has to run while the menu is closed.
DevToolsUIScreen& DevToolsUIScreen::Create(engine::Transform& layer, TestRunner& runner, MapCreatorUIScreen& editor) {
    engine::RectTransform& root = UIFactory::Rect("DevToolsUIScreen", layer, Placement::Fill());
    root.gameObject().SetActive(false);
    DevToolsUIScreen& screen = root.gameObject().AddComponent<DevToolsUIScreen>();
    screen.testRunner = &runner;
    screen.editorScreen = &editor;
    screen.internalClose = true;
    DevToolsUIScreen* self = &screen;

    engine::RectTransform& content = UIFactory::Rect("Content", root, Placement::Fill());
    content.gameObject().SetActive(false);
    screen.popup = &content.gameObject();
    engine::Transform& body =
        UIFactory::Dialog("Body", content, Placement::Centre({0, 20}, {660, 1100}), 0).transform();
    DevUI::Label(body, "Title", DevUI::At({30, 24}, {600, 60}), "Developer tools", 40,
                 engine::TextAnchor::MiddleCenter);

    // the tools
    DevUI::Button(
        body, "ButtonEditor", DevUI::At({30, 110}, {290, 80}), "Room editor", DevUI::action, screen,
        [self] { self->OnClickEditor(); }, 30);
    DevUI::Button(
        body, "ButtonSandbox", DevUI::At({340, 110}, {290, 80}), "Sandbox room", DevUI::action, screen,
        [self] { self->OnClickSandbox(); }, 30);
    DevUI::Button(
        body, "ButtonScreenshot", DevUI::At({30, 205}, {290, 70}), "Camera screenshot", DevUI::button, screen,
        [self] { self->OnClickScreenshot(); }, 26);
    DevUI::Button(
        body, "ButtonClose", DevUI::At({340, 205}, {290, 70}), "Close", UIStyle::cancel, screen,
        [self] { self->Close(); }, 26);

    // the cheat flags
    DevUI::Label(body, "LabelFlags", DevUI::At({30, 300}, {600, 44}), "Cheat flags: the key I grants what is on", 26);
    // Rows are 70 apart and 62 high: the seventh (i = 6) spans 772 to 834, just above the grant
    // button at 852. An eighth would start at 842 and overlap it. The captions stay empty until
    // Refresh fills them.
    for (std::size_t i = 0; i < flags.size(); ++i) {
        const int index = static_cast<int>(i);
        screen.flagButtons.emplace_back(&DevUI::Button(
            body, "ButtonFlag" + std::to_string(i), DevUI::At({30, 352 + 70 * static_cast<float>(i)}, {600, 62}), "",
            DevUI::button, screen, [self, index] { self->ToggleFlag(index); }, 26));
    }
    DevUI::Button(
        body, "ButtonGrant", DevUI::At({30, 852}, {600, 70}), "Grant now", DevUI::action, screen,
        [self] {
            if (TestRunner* cheats = self->testRunner.Get()) cheats->Grant();
            if (engine::Text* label = self->labelMessage.Get()) label->text = "Granted what is on";
        },
        28);
    screen.labelMessage =
        &DevUI::Label(body, "LabelMessage", DevUI::At({30, 940}, {600, 130}), "", 24, engine::TextAnchor::UpperLeft);
    screen.labelMessage->horizontalOverflow = engine::HorizontalWrapMode::Wrap;

    // the sandbox's bar, over the sandbox room
    engine::Image& bar = UIFactory::Panel("SandboxBar", root, Placement::TopBand(60, 100), DevUI::bar);
    // The bar hangs under the root, not under the content, so it can show while the menu is
    // closed.
    screen.labelSandbox = &DevUI::Label(bar.transform(), "LabelSandbox", DevUI::At({20, 20}, {440, 60}), "", 24);
    DevUI::Button(
        bar.transform(), "ButtonEndSandbox", DevUI::At({480, 18}, {220, 64}), "End sandbox", UIStyle::close, screen,
        [self] { self->OnClickEndSandbox(); }, 26);
    bar.gameObject().SetActive(false);
    screen.sandboxBar = &bar.gameObject();

    root.gameObject().SetActive(true);
    screen.Refresh();
    return screen;
}

void DevToolsUIScreen::Open() {
    PopupBehaviour::Open();
    Refresh();
}

void DevToolsUIScreen::OnClickEditor() {
    MapCreatorUIScreen* editor = editorScreen.Get();
    if (!editor) return;
    Close();
    editor->Open();
}

// Tries the map the editor's bar names and falls back to the default when that one does not read;
// the bar's label then carries the default's name. With neither readable, the error shown is the
// default map's, as the second read overwrites the first one's.
void DevToolsUIScreen::OnClickSandbox() {
    CreativeManager& sandbox = CreativeManager::Instance();
    const MapCreatorUIScreen* editor = editorScreen.Get();
    const std::string named = editor ? editor->MapName() : defaultSandboxMap;
    std::string error;
    auto map = MapCreator::ReadMap(named, error);
    std::string shown = named;
    if (!map) {
        map = MapCreator::ReadMap(defaultSandboxMap, error);
        shown = defaultSandboxMap;
    }
    if (!map) {
        if (engine::Text* label = labelMessage.Get()) label->text = error;
        return;
    }
    sandbox.textAsset = map->ToText();
    if (!sandbox.OnClick()) {
        if (engine::Text* label = labelMessage.Get()) label->text = sandbox.message;
        return;
    }
    // Reached only after a successful start; on a failure the menu stays open with the reason in
    // its label.
    Close();
    if (engine::Text* label = labelSandbox.Get()) label->text = "Sandbox: DataMap/" + shown;
    if (engine::GameObject* shownBar = sandboxBar.Get()) shownBar->SetActive(true);
    sandboxShown_ = true;
}

// Only stops the sandbox and leaves the bar and the menu to Update, so that every end takes the
// same path. Existing is used so that no sandbox is created just to be ended.
void DevToolsUIScreen::OnClickEndSandbox() {
    if (CreativeManager* sandbox = CreativeManager::Existing()) sandbox->End();
}

void DevToolsUIScreen::OnClickScreenshot() {
    // The frame number makes the name: frame 1234 gives camera_1234.png.
    const std::filesystem::path file = engine::SaveFolder::SaveDir() / "screenshots" /
                                       ("camera_" + std::to_string(engine::Time::frameCount()) + ".png");
    const bool written = TestRunner::SaveScreenshotToFile(file);
    if (engine::Text* label = labelMessage.Get())
        label->text = written ? "Screenshot written to " + file.string() : "No screenshot: the renderer draws nothing";
}

void DevToolsUIScreen::ToggleFlag(int index) {
    TestRunner* cheats = testRunner.Get();
    if (!cheats || index < 0 || index >= static_cast<int>(flags.size())) return;
    bool& flag = cheats->*flags[static_cast<std::size_t>(index)].field;
    flag = !flag;
    Refresh();
}

// Redraws captions and colours from the runner's flags, which hold the state; the buttons keep
// none of their own.
void DevToolsUIScreen::Refresh() {
    const TestRunner* cheats = testRunner.Get();
    for (std::size_t i = 0; i < flags.size() && i < flagButtons.size(); ++i) {
        UIButton* button = flagButtons[i].Get();
        if (!button || !cheats) continue;
        const bool on = cheats->*flags[i].field;
        DevUI::SetCaption(*button, std::string(on ? "[on]  " : "[off]  ") + flags[i].caption);
        if (auto* face = button->GetComponent<engine::Image>()) face->color = on ? DevUI::chosen : DevUI::button;
    }
}

void DevToolsUIScreen::Update() {
    // the sandbox's end (its button, or its hero's fall) brings the menu back
    const CreativeManager* sandbox = CreativeManager::Existing();
    // A sandbox that no longer exists counts as ended too.
    if (!sandboxShown_ || (sandbox && sandbox->IsRunning())) return;
    // Cleared before the menu opens, so this runs once for each sandbox shown.
    sandboxShown_ = false;
    if (engine::GameObject* bar = sandboxBar.Get()) bar->SetActive(false);
    Open();
    if (engine::Text* label = labelMessage.Get())
        label->text = sandbox && !sandbox->message.empty() ? sandbox->message : "Sandbox ended";
}

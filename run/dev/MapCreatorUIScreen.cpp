/*
 * Builds the room editor's controls in code and turns button presses, clicks on the room and keys
 * into calls on the MapCreator. The map, the selection and the outcome message live in the
 * MapCreator; the screen keeps the parts of the file name and references to its widgets. Control
 * runs one way: a handler changes the editor or a name part, then Refresh reads the state back
 * into labels and colours. Create must run first, since it fills the references that the other
 * methods look up and test before use.
 */
#include "run/dev/MapCreatorUIScreen.h"

#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "run/LevelManager.h"
#include "run/dev/DevToolsUIScreen.h"
#include "run/dev/DevUI.h"
#include "run/dev/MapCreator.h"

#include <algorithm>
#include <cmath>

namespace {

// Sizes that have to agree with each other. The last of 14 columns ends at 6 + 13 * 50.9 + 47 =
// 714.7. Rows start at 34 and are 40 apart, so the fifth ends at 34 + 160 + 36 = 230 and a sixth
// would pass the palette's height of 240. The palette ends at 840 + 240 = 1080, where the save and
// load bar begins; move one and the other has to follow.
constexpr int paletteColumns = 14;
constexpr engine::Vector2 paletteButton{47, 36};
constexpr float paletteTop = 840;
constexpr float paletteHeight = 240;
constexpr float barTop = 1080;

}  // namespace

// The root stays inactive while the tree is built, so the screen's fields and children are in
// place before it is switched on at the end. The editor must already hold its templates: the
// palette is made once, from the lists as they stand now.
MapCreatorUIScreen& MapCreatorUIScreen::Create(engine::Transform& layer, MapCreator& editor) {
    engine::RectTransform& root = UIFactory::Rect("MapCreatorUIScreen", layer, Placement::Fill());
    root.gameObject().SetActive(false);
    MapCreatorUIScreen& screen = root.gameObject().AddComponent<MapCreatorUIScreen>();
    screen.mapCreator = &editor;
    screen.blockOnEnable = false;
    screen.internalClose = true;
    engine::RectTransform& content = UIFactory::Rect("Content", root, Placement::Fill());
    content.gameObject().SetActive(false);
    screen.popup = &content.gameObject();

    // the room: clicks reach the plane through this see-through layer
    engine::Image& area = UIFactory::Panel("ClickArea", content, Placement::Fill(), {0, 0, 0, 0});
    // Kept because OnPointerClick compares the pressed object with it to tell the room from the
    // bars.
    screen.clickArea = &area.gameObject();

    // the wave bar and the room's depth
    engine::Transform& top = UIFactory::Panel("WaveBar", content, Placement::TopBand(70, 140), DevUI::bar).transform();
    screen.labelWave = &DevUI::Label(top, "LabelWave", DevUI::At({20, 8}, {330, 50}), "", 28);
    screen.labelHeight = &DevUI::Label(top, "LabelHeight", DevUI::At({360, 8}, {340, 50}), "", 28);
    MapCreatorUIScreen* self = &screen;
    // Wraps a change to the editor as a button handler that also refreshes the screen. The handler
    // outlives Create, so it holds copies of the pointer and of the change, and looks the editor
    // up again at the press in case it is gone.
    const auto editorDo = [self](auto change) {
        return [self, change] {
            if (MapCreator* map = self->mapCreator.Get()) change(*map);
            self->Refresh();
        };
    };
    // The index may be -1 here, or one past the end for the next button; SelectWave clamps it.
    DevUI::Button(top, "ButtonWavePrevious", DevUI::At({20, 70}, {70, 56}), "<", DevUI::button, screen,
                  editorDo([](MapCreator& map) { map.SelectWave(map.currentWave - 1); }));
    DevUI::Button(top, "ButtonWaveNext", DevUI::At({100, 70}, {70, 56}), ">", DevUI::button, screen,
                  editorDo([](MapCreator& map) { map.SelectWave(map.currentWave + 1); }));
    DevUI::Button(top, "ButtonWaveNew", DevUI::At({180, 70}, {150, 56}), "New wave", DevUI::action, screen,
                  editorDo([](MapCreator& map) {
                      map.CreateWave();
                      // WaveCount is read after the new wave exists, so with four waves this asks
                      // for index 3.
                      map.SelectWave(map.WaveCount() - 1);
                  }));
    // A step of 2 is one unit of depth, as the plane is mapHeight x 0.5 deep: from 11 the buttons
    // ask for 9 or 13.
    DevUI::Button(top, "ButtonHeightLess", DevUI::At({360, 70}, {110, 56}), "Depth -", DevUI::button, screen,
                  editorDo([](MapCreator& map) { map.SetMapHeight(map.mapHeight - 2); }));
    DevUI::Button(top, "ButtonHeightMore", DevUI::At({480, 70}, {110, 56}), "Depth +", DevUI::button, screen,
                  editorDo([](MapCreator& map) { map.SetMapHeight(map.mapHeight + 2); }));
    DevUI::Button(top, "ButtonMenu", DevUI::At({600, 70}, {100, 56}), "Menu", DevUI::button, screen,
                  [self] { self->Close(); });

    // the palette: every monster, then every obstacle
    engine::Transform& palette =
        UIFactory::Panel("Palette", content, Placement::TopBand(paletteTop + paletteHeight / 2, paletteHeight),
                         DevUI::bar)
            .transform();
    screen.labelSelection = &DevUI::Label(palette, "LabelSelection", DevUI::At({14, 2}, {700, 30}), "", 22);
    // Makes one button per template, in template order, which Refresh relies on to find the chosen
    // one. `slot` is the place in the shared grid; `index` is the place in the template's own
    // list, which is what the select calls expect.
    const auto addButtons = [&](const std::vector<const engine::GameObject*>& templates, int firstSlot,
                                const char* prefix, bool monsters) {
        std::vector<engine::Ref<UIButton>> made;
        for (std::size_t i = 0; i < templates.size(); ++i) {
            const int slot = firstSlot + static_cast<int>(i);
            // Slot 15 is column 1 of row 1: x = 6 + 50.9 = 56.9, y = 34 + 40 = 74.
            const engine::Vector2 at{6 + static_cast<float>(slot % paletteColumns) * (paletteButton.x + 3.9f),
                                     34 + static_cast<float>(slot / paletteColumns) * (paletteButton.y + 4)};
            const int index = static_cast<int>(i);
            made.emplace_back(&DevUI::Button(
                palette, std::string(prefix) + templates[i]->name, DevUI::At(at, paletteButton), templates[i]->name,
                monsters ? DevUI::button : UIStyle::cancel, screen, editorDo([index, monsters](MapCreator& map) {
                    if (monsters)
                        map.SelectMonsterObject(index);
                    else
                        map.SelectElementObject(index);
                }),
                18));
        }
        return made;
    };
    screen.monsterButtons = addButtons(editor.monsterTemplates, 0, "Monster_", true);
    // Rounds the monster count up to whole rows so that obstacles start on a fresh one: 20
    // monsters give (20 + 13) / 14 * 14 = 28, and exactly 28 also give 28, with no blank row
    // between.
    const int firstElement =
        (static_cast<int>(editor.monsterTemplates.size()) + paletteColumns - 1) / paletteColumns * paletteColumns;
    screen.elementButtons = addButtons(editor.elementTemplates, firstElement, "Element_", false);

    // the save and load bar
    engine::Transform& bar =
        UIFactory::Panel("SaveLoadBar", content, Placement::TopBand(barTop + 100, 200), DevUI::bar).transform();
    // Like editorDo, but for changes to the screen's own name parts; the editor learns the name at
    // the next save or load.
    const auto nameDo = [self](auto change) {
        return [self, change] {
            change(*self);
            self->Refresh();
        };
    };
    // A minus button, a value label and a plus button, 174 wide in total. Labels are appended in
    // call order and Refresh fills them by position, so the calls must stay chapter, room,
    // variant.
    const auto picker = [&](const char* name, float x, auto less, auto more) {
        DevUI::Button(bar, std::string("Button") + name + "Less", DevUI::At({x, 8}, {44, 48}), "-", DevUI::button,
                      screen, nameDo(less));
        screen.pickerLabels.emplace_back(&DevUI::Label(bar, std::string("Label") + name,
                                                       DevUI::At({x + 46, 8}, {82, 48}), "", 22,
                                                       engine::TextAnchor::MiddleCenter));
        DevUI::Button(bar, std::string("Button") + name + "More", DevUI::At({x + 130, 8}, {44, 48}), "+", DevUI::button,
                      screen, nameDo(more));
    };
    // The value stops at its limits instead of wrapping: 1 to 17 here, 1 to 40 for the room, 1 to
    // 99 for the variant.
    picker(
        "Chapter", 8, [](MapCreatorUIScreen& s) { s.chapter = std::max(1, s.chapter - 1); },
        [](MapCreatorUIScreen& s) { s.chapter = std::min(17, s.chapter + 1); });
    // Steps through roomKinds and wraps: from index 3, (3 + 1) % 4 = 0 is the first kind again.
    screen.buttonKind = &DevUI::Button(
        bar, "ButtonKind", DevUI::At({190, 8}, {60, 48}), "N", DevUI::chosen, screen,
        nameDo([](MapCreatorUIScreen& s) { s.kindIndex = (s.kindIndex + 1) % static_cast<int>(roomKinds.size()); }));
    picker(
        "Room", 258, [](MapCreatorUIScreen& s) { s.room = std::max(1, s.room - 1); },
        [](MapCreatorUIScreen& s) { s.room = std::min(40, s.room + 1); });
    picker(
        "Variant", 440, [](MapCreatorUIScreen& s) { s.variant = std::max(1, s.variant - 1); },
        [](MapCreatorUIScreen& s) { s.variant = std::min(99, s.variant + 1); });
    screen.labelName = &DevUI::Label(bar, "LabelName", DevUI::At({14, 62}, {700, 36}), "", 24);
    screen.labelMessage = &DevUI::Label(bar, "LabelMessage", DevUI::At({14, 98}, {700, 34}), "", 20);
    DevUI::Button(bar, "ButtonLoad", DevUI::At({14, 138}, {160, 54}), "Load", DevUI::button, screen,
                  [self] { self->OnClickLoad(); });
    DevUI::Button(bar, "ButtonSave", DevUI::At({186, 138}, {160, 54}), "Save", DevUI::action, screen,
                  [self] { self->OnClickSave(); });
    DevUI::Button(bar, "ButtonClear", DevUI::At({358, 138}, {160, 54}), "Clear", UIStyle::close, screen,
                  editorDo([](MapCreator& map) {
                      map.ClearAll();
                      // Set after ClearAll so that this is the text Refresh shows.
                      map.message = "Cleared";
                  }));

    root.gameObject().SetActive(true);
    // Fills the labels, which were created empty.
    screen.Refresh();
    return screen;
}

std::string MapCreatorUIScreen::MapName() const {
    // The left side is already a std::string when the kind is added, so that char is appended as a
    // letter, not added as a number.
    return "Chapter" + std::to_string(chapter) + "/Room_" + roomKinds[static_cast<std::size_t>(kindIndex)] + "_" +
           std::to_string(room) + "_" + std::to_string(variant);
}

// The editor is made active before its background is updated and the popup opens. The home
// screens' hook may be unset, hence the test before the call.
void MapCreatorUIScreen::Open() {
    if (MapCreator* editor = mapCreator.Get()) {
        editor->gameObject().SetActive(true);
        editor->UpdateBackgroundHeight();
    }
    if (LevelManager::showHomeScreens) LevelManager::showHomeScreens(false);
    PopupBehaviour::Open();
    Refresh();
}

void MapCreatorUIScreen::Close() {
    // The editor is switched off here, not cleared.
    if (MapCreator* editor = mapCreator.Get()) editor->gameObject().SetActive(false);
    if (LevelManager::showHomeScreens) LevelManager::showHomeScreens(true);
    PopupBehaviour::Close();
    // back to the developer menu
    if (DevToolsUIScreen* menu = PopupManager::Get<DevToolsUIScreen>()) menu->Open();
}

void MapCreatorUIScreen::OnClickSave() {
    MapCreator* editor = mapCreator.Get();
    if (!editor) return;
    // SaveData takes the file name from dataPath, so the pickers' name goes in first. Its result
    // can be ignored because the reason for a failure is in `message`, which Refresh shows.
    editor->dataPath = MapName();
    editor->SaveData();
    Refresh();
}

void MapCreatorUIScreen::OnClickLoad() {
    MapCreator* editor = mapCreator.Get();
    if (!editor) return;
    // Replaces whatever name was there, so the file read is the one the pickers show.
    editor->dataPath = MapName();
    editor->LoadData();
    Refresh();
}

// Must follow each change to the editor or the name parts, as nothing else updates the labels.
// Waves count from 0 inside and from 1 on screen: index 0 of three reads "Wave 1 of 3".
void MapCreatorUIScreen::Refresh() {
    const MapCreator* editor = mapCreator.Get();
    if (!editor) return;
    if (engine::Text* label = labelWave.Get())
        label->text = "Wave " + std::to_string(editor->currentWave + 1) + " of " + std::to_string(editor->WaveCount());
    if (engine::Text* label = labelHeight.Get()) label->text = "Depth " + std::to_string(editor->mapHeight);
    if (engine::Text* label = labelName.Get()) label->text = "DataMap/" + MapName();
    if (engine::Text* label = labelMessage.Get()) label->text = editor->message;
    std::string selection = "Click places, right click removes: ";
    // The index tells which kind is chosen; `selected` is tested too because its name is read.
    if (editor->monsterIndex >= 0 && editor->selected) {
        selection += "monster " + editor->selected->name;
    } else if (editor->elementIndex >= 0 && editor->selected) {
        selection += "obstacle " + editor->selected->name;
    } else {
        selection += "pick a template below";
    }
    if (engine::Text* label = labelSelection.Get()) label->text = selection;
    // Recolours the whole list, so the previous choice returns to normal. An index of -1 matches
    // no button and clears them all. `normal` must be the colour addButtons gave that kind.
    const auto paint = [](const std::vector<engine::Ref<UIButton>>& buttons, int chosen, engine::Color normal) {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            UIButton* button = buttons[i].Get();
            auto* face = button ? button->GetComponent<engine::Image>() : nullptr;
            if (face) face->color = static_cast<int>(i) == chosen ? DevUI::chosen : normal;
        }
    };
    paint(monsterButtons, editor->monsterIndex, DevUI::button);
    paint(elementButtons, editor->elementIndex, UIStyle::cancel);
    // Same order as pickerLabels; the bound of 3 keeps the index inside both arrays.
    const int values[] = {chapter, room, variant};
    const char* names[] = {"Ch ", "Room ", "Var "};
    for (std::size_t i = 0; i < pickerLabels.size() && i < 3; ++i) {
        if (engine::Text* label = pickerLabels[i].Get()) label->text = names[i] + std::to_string(values[i]);
    }
    if (UIButton* kind = buttonKind.Get())
        DevUI::SetCaption(*kind, std::string(1, roomKinds[static_cast<std::size_t>(kindIndex)]));
}

bool MapCreatorUIScreen::PlanePoint(engine::Vector2 screen, engine::Vector3& onPlane) const {
    const MapCreator* editor = mapCreator.Get();
    engine::Camera* camera = editor ? editor->editorCamera.Get() : nullptr;
    if (!camera) return false;
    const engine::Ray ray = camera->ScreenPointToRay(screen);
    if (std::abs(ray.direction.z) < 1e-6f) return false;
    const float distance = -ray.origin.z / ray.direction.z;
    if (distance < 0) return false;
    onPlane = ray.GetPoint(distance);
    // Rounding in GetPoint can leave a tiny z; this puts the point exactly on the plane.
    onPlane.z = 0;
    return true;
}

void MapCreatorUIScreen::OnPointerClick(engine::PointerEventData& eventData) {
    // only clicks on the room itself; the bars' backgrounds take theirs
    if (eventData.pointerPress.Get() != clickArea.Get() && eventData.rawPointerPress.Get() != clickArea.Get()) return;
    MapCreator* editor = mapCreator.Get();
    engine::Vector3 onPlane(0.0f);
    if (!editor || !PlanePoint(eventData.position, onPlane)) return;
    // The right button removes; another button passes false and places.
    editor->Click(onPlane, eventData.button == engine::PointerButton::Right);
    Refresh();
}

// Keys do nothing while the screen is closed. Comparing the wave before and after keeps Refresh
// from running on frames where it did not change.
void MapCreatorUIScreen::Update() {
    MapCreator* editor = mapCreator.Get();
    if (!editor || !IsOpen()) return;
    // the wave keys
    const int before = editor->currentWave;
    for (int digit = 1; digit <= 9; ++digit) {
        // Relies on the digit keys being consecutive in engine::Key. Key 3 selects index 2; a
        // digit beyond the last wave is clamped by SelectWave.
        const auto key = static_cast<engine::Key>(static_cast<int>(engine::Key::Digit0) + digit);
        if (engine::Device::KeyWentDown(key)) editor->SelectWave(digit - 1);
    }
    if (engine::Device::KeyWentDown(engine::Key::Left)) editor->SelectWave(editor->currentWave - 1);
    if (engine::Device::KeyWentDown(engine::Key::Right)) editor->SelectWave(editor->currentWave + 1);
    if (editor->currentWave != before) Refresh();
}

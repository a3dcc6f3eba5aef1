/*
 * Builds the chapter page and fills it from the player's battle record. Create lays out the title,
 * world preview, room counter, buttons and tutorial arrow, and Awake gives the gift box its two
 * clips. InitUI chooses the chapter row, from which the name, the counter and the preview all
 * follow, so they agree even when the fallback row is used. It ends by setting the gift box
 * animation according to whether a chapter reward can be claimed.
 */
#include "run/ui/BattleUIScreen.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameMaster.h"
#include "core/GameResource.h"
#include "core/GameUtil.h"
#include "core/LanguageKey.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UIText.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/ProgressionUI.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace {

// The title's band: centred under the currency bar, its sides clear of the settings gear (92 wide, 66 in from the
// right edge) so that no name, shrunk to fit, ever runs under it.
constexpr float titleFromTop = 180;
constexpr float titleInset = 130;

// The gift box bounces while a milestone reward waits, and stands still otherwise.
constexpr const char* giftBoxRunJson = R"({
    "name": "ChapterGiftBoxRun", "length": 1.0, "loop": true,
    "tracks": [
        {"path": "", "property": "scale", "x": [[0, 1], [0.15, 1.12], [0.3, 0.96], [0.45, 1.04], [0.6, 1], [1, 1]],
                                          "y": [[0, 1], [0.15, 0.9], [0.3, 1.1], [0.45, 0.97], [0.6, 1], [1, 1]]},
        {"path": "", "property": "rotation", "z": [[0, 0], [0.15, -8], [0.3, 8], [0.45, -4], [0.6, 0], [1, 0]]}
    ]})";
// Idle writes the same properties as the bounce, with scale 1 and rotation 0, so a box stopped in
// mid-bounce returns to its upright shape instead of staying squashed or tilted.
constexpr const char* giftBoxIdleJson = R"({
    "name": "ChapterGiftBoxIdle", "length": 0.1,
    "tracks": [
        {"path": "", "property": "scale", "x": [[0, 1], [0.1, 1]], "y": [[0, 1], [0.1, 1]]},
        {"path": "", "property": "rotation", "z": [[0, 0], [0.1, 0]]}
    ]})";

// Turns one of the JSON texts above into a clip. nlohmann's parse throws on malformed text, so an
// edit to those strings must keep them valid JSON.
std::shared_ptr<const engine::AnimationClip> Clip(const char* json) {
    return engine::AnimationClip::FromJson(nlohmann::json::parse(json));
}

}  // namespace

BattleUIScreen& BattleUIScreen::Create(engine::Transform& parent) {
    engine::RectTransform& page = UIFactory::Rect("BattleUIScreen", parent, Placement::Fill());
    // The page is switched off while it is built, so that Awake does not run before animComponent
    // is set. It is returned still inactive, and showing it is left to the caller.
    page.gameObject().SetActive(false);

    // the chapter's name on the settings gear's row, clear of the gear and of its folded panel under it (the gear
    // sits at the page's top right); the world preview in its frame and the rooms reached under it
    UIText& name = UIFactory::Label<UIText>("LabelName", page, "", 46, UIStyle::gold, engine::TextAnchor::MiddleCenter,
                                            Placement::TopBand(titleFromTop, 72, titleInset));
    name.fontStyle = engine::FontStyle::Bold;
    UIFactory::FitToBox(name);
    UIFactory::Dialog("WorldFrame", page, Placement::Centre({0, 90}, {580, 580}), 0);
    // The preview area is 540 wide inside the 580 frame, which leaves a border of 20 on each side.
    engine::RectTransform& preview = UIFactory::Rect("ChapterParent", page, Placement::Centre({0, 90}, {540, 540}));
    engine::Image& roomWell =
        UIFactory::Panel("RoomWell", page, Placement::Centre({0, -245}, {260, 64}), UIStyle::well, 32);
    roomWell.raycastTarget = false;
    engine::Text& room = UIFactory::Label("LabelRoom", roomWell.transform(), "", 36, UIStyle::text);
    room.fontStyle = engine::FontStyle::Bold;
    UIFactory::FitToBox(room);

    // Play between the chapter picker and the gift box
    UIButton& play = UIFactory::CaptionButton("ButtonPlay", page, Placement::Centre({0, -375}, {320, 116}),
                                              UIStyle::confirm, "label_play"_key, 50);
    UIButton& select = UIFactory::CaptionButton("ButtonSelect", page, Placement::Centre({-255, -375}, {150, 100}),
                                                UIStyle::header, "label_chapters"_key, 28);
    UIButton& reward =
        UIFactory::Button("ButtonReward", page, Placement::Centre({255, -375}, {150, 100}), UIStyle::header);
    engine::Image& gift = ProgressionUI::Icon("GiftBox", reward.transform(), Placement::Centre({0, 0}, {84, 84}));
    ProgressionUI::SetArt(gift, "CommonUI", "IconSideBarUI_Gift");
    auto& player = reward.gameObject().AddComponent<engine::Animation>();
    // Nothing plays by itself, as the choice between bounce and idle is made in
    // UpdateGiftBoxState.
    player.playAutomatically = false;

    // the tutorial's hint: an arrow over Play
    engine::Image& pointer = ProgressionUI::Icon("TutorialPointer", page, Placement::Centre({0, -255}, {80, 80}));
    ProgressionUI::SetArt(pointer, "CommonUI", "IconUI_Arrow");
    // The art is turned a quarter to aim at Play. The arrow's lower edge is at -295 and the top of
    // Play at -317, so 22 units stay free between them.
    pointer.transform().SetLocalEulerAngles({0, 0, -90});
    pointer.gameObject().SetActive(false);

    BattleUIScreen& screen = page.gameObject().AddComponent<BattleUIScreen>();
    screen.labelName = &name;
    screen.labelRoom = &room;
    screen.buttonPlay = &play;
    screen.buttonSelect = &select;
    screen.buttonReward = &reward;
    screen.chapterParent = &preview;
    screen.tutorialPointer = &pointer.gameObject();
    screen.animComponent = &player;
    return screen;
}

// Registers the clips under the names that UpdateGiftBoxState plays. A player that already has the
// bounce clip is left alone, so the clips are not added twice.
void BattleUIScreen::Awake() {
    engine::Animation* player = animComponent.Get();
    if (!player || player->GetState(giftBoxRunClip)) return;
    // Both clips are parsed on first use and then shared by all screens, which works because they
    // are const.
    static const auto run = Clip(giftBoxRunJson);
    static const auto idle = Clip(giftBoxIdleJson);
    player->AddClip(run, giftBoxRunClip);
    player->AddClip(idle, giftBoxIdleClip);
}

// Can be called repeatedly to show another chapter. With no row at all it returns early and leaves
// the page as it was.
void BattleUIScreen::InitUI(const Data::Battle& battleData) {
    // the name and the progress; a chapter without a row shows the first chapter
    const auto* chapters = GameConfig::Get<Config::Chapter>();
    const Config::ChapterBase* row = chapters ? chapters->GetData(battleData.selectChapter) : nullptr;
    if (!row && chapters && !chapters->listData.empty()) row = &chapters->listData.front();
    if (!row) return;
    if (UIText* label = labelName.Get()) label->Text(row->name, {GameUtil::CreateString("{0}.", row->id)});
    // A chapter up to the highest one cleared shows its full length, later ones the best room
    // reached. With highestChapter 3 and a length of 20, chapter 3 shows 20/20, and chapter 4 with
    // highestRoom 7 shows 7/20.
    const bool cleared = battleData.selectChapter <= battleData.highestChapter;
    if (engine::Text* label = labelRoom.Get()) {
        label->text = GameUtil::CreateString("{0}/{1}", cleared ? row->length : battleData.highestRoom, row->length);
    }

    // the world preview of the chapter shown
    if (engine::GameObject* previous = worldUI.Get()) scene().Destroy(*previous);
    worldUI = nullptr;
    // The name uses the row's id, not the selected chapter, so the fallback to the first row also
    // shows that row's world.
    const std::string previewName = GameUtil::CreateString("WorldUI_{0}", row->id);
    const engine::GameObject* found = GameResource::Get("WorldUIPrefab").GetResource<engine::GameObject>(previewName);
    engine::Transform* holder = chapterParent.Get();
    if (found && holder) {
        engine::GameObject& copy = scene().Instantiate(*found, holder);
        // The first sibling is drawn first, which keeps the preview behind anything else in the
        // holder. Scale and position are then reset, so values saved in the template cannot shift
        // it.
        copy.transform().SetSiblingIndex(0);
        copy.transform().SetLocalScale(engine::Vector3(1.0f));
        copy.transform().SetLocalPosition(engine::Vector3(0.0f));
        worldUI = &copy;
    } else if (!found) {
        engine::Debug::LogError(previewName + ": no template in the asset list WorldUIPrefab");
    }
    UpdateGiftBoxState();
}

// The reward is checked only at the moment of the call, so the box keeps its last animation after
// a claim until this runs again.
void BattleUIScreen::UpdateGiftBoxState() {
    engine::Animation* player = animComponent.Get();
    if (!player) return;
    player->Play(GameMaster::CanClaimChapterReward() ? giftBoxRunClip : giftBoxIdleClip);
}

// Shows or hides the arrow over Play, which Create leaves hidden.
void BattleUIScreen::TutorialPointerEnable(bool value) {
    if (engine::GameObject* pointer = tutorialPointer.Get()) pointer->SetActive(value);
}

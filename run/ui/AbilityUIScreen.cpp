/*
 * Builds the ability choice popup, runs its three reels and hands the picked ability to the
 * caller. Create lays out the widgets and stores references to them, Awake wires the input, and
 * InitUI deals the chapter's candidates to the reels and starts them. Each reel reports to
 * OnSpinDone, and the last one with an offer clears spinning, which until then blocks picks, holds
 * and rerolls. A pick or a watched video moves its stored handler out before running it, so each
 * runs at most once per offer. The handlers may call InitUI again, so the members are cleared
 * before control leaves the screen.
 */
#include "run/ui/AbilityUIScreen.h"

#include "core/Config.h"
#include "core/GameConfig.h"
#include "core/GameMaster.h"
#include "core/LanguageKey.h"
#include "core/MonoUtil.h"
#include "core/ui/MessageUIScreen.h"
#include "core/ui/PopupManager.h"
#include "core/ui/SlotGroup.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"
#include "engine/core/Debug.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "progression/ProgressionUI.h"
#include "run/ui/RunUI.h"
#include "services/AdsExtension.h"

#include <string>

namespace {

// A reel is 176 wide and its frame 192, so with centres 212 apart 20 units stay free between
// neighbouring frames. The buttons use the same spacing, which keeps each one over its reel.
constexpr float reelSize = 176;
constexpr float reelGap = 212;
constexpr const char* selectTitleKey = "label_select_a_new_ability";

// One reel: a clipped window of one symbol whose SlotGroup stacks iconsPerReel symbols, each an icon on a card.
SlotGroup& MakeReel(engine::Transform& machine, int reel, std::vector<engine::Ref<engine::Image>>& icons) {
    // Reel 1 sits in the middle: reels 0, 1 and 2 come to x = -212, 0 and 212.
    const float x = (static_cast<float>(reel) - 1) * reelGap;
    UIFactory::Panel("ReelFrame" + std::to_string(reel), machine,
                     Placement::Centre({x, 0}, {reelSize + 16, reelSize + 16}), UIStyle::panelEdge, 24)
        .raycastTarget = false;
    engine::Image& window = UIFactory::Panel("Reel" + std::to_string(reel), machine,
                                             Placement::Centre({x, 0}, {reelSize, reelSize}), UIStyle::well, 18);
    // Neither the frame nor the window takes raycasts, because input belongs to the button laid
    // over the reel.
    window.raycastTarget = false;
    window.gameObject().AddComponent<engine::RectMask2D>();
    engine::RectTransform& strip = UIFactory::Rect("Strip", window.transform(), Placement::Fill());
    for (int i = 0; i < AbilityUIScreen::iconsPerReel; ++i) {
        // the symbol rests on the strip's bottom; SlotGroup moves it up by whole reel heights
        engine::RectTransform& symbol =
            UIFactory::Rect("Symbol" + std::to_string(i), strip, Placement{{0, 0}, {1, 0}, {0, 0}, {0, reelSize}});
        // The pivot at the bottom edge makes a symbol's position the height of its lower side, so
        // whole multiples of reelSize line up with the window.
        symbol.SetPivot({0.5f, 0.0f});
        engine::Image& icon = ProgressionUI::Icon("Icon", symbol, Placement::Centre({0, 0}, {132, 132}));
        // The icons are appended reel by reel, so symbol i of reel r has index r * iconsPerReel +
        // i. InitUI relies on this order when it deals out the candidates.
        icons.emplace_back(&icon);
    }
    return strip.gameObject().AddComponent<SlotGroup>();
}

}  // namespace

// The dialog's own title bar serves as the level label, while labelTitle is a separate line in the
// body that switches between the prompt and a held ability's description. The reels are made
// before the buttons and every list is filled in reel order, since an index in one list must mean
// the same reel in the others.
AbilityUIScreen& AbilityUIScreen::Create(engine::Transform& layer) {
    const DialogParts dialog = UIFactory::DialogScreen("AbilityUIScreen", layer, {680, 860});
    dialog.close.gameObject().SetActive(false);  // only a pick closes the choice
    engine::Transform& body = dialog.body.transform();
    UIText& level = dialog.title;
    level.color = UIStyle::gold;
    UIText& title = UIFactory::Label<UIText>("LabelTitle", body, "", 32, UIStyle::text,
                                             engine::TextAnchor::MiddleCenter, Placement::TopBand(185, 120, 36));
    // Ability descriptions of varying length go into this label too, so the text is fitted to the
    // box.
    UIFactory::FitToBox(title);

    // the reels, and over each a button with its name under it
    engine::RectTransform& machine = UIFactory::Rect("SlotMachine", body, Placement::Centre({0, 40}, {660, 220}));
    std::vector<engine::Ref<engine::Image>> icons;
    std::vector<engine::Ref<SlotGroup>> reels;
    for (int reel = 0; reel < reelCount; ++reel) reels.emplace_back(&MakeReel(machine, reel, icons));
    engine::RectTransform& group = UIFactory::Rect("ButtonGroup", body, Placement::Centre({0, -10}, {660, 340}));
    std::vector<engine::Ref<UIText>> names;
    std::vector<engine::Ref<UIButton>> buttons;
    std::vector<engine::Ref<engine::EventTrigger>> triggers;
    for (int reel = 0; reel < reelCount; ++reel) {
        const float x = (static_cast<float>(reel) - 1) * reelGap;
        // The button is nearly transparent and 330 tall, so it covers both the reel and the name
        // below it: a tap on the spinning window or on the name counts for the same ability.
        UIButton& button = UIFactory::Button("ButtonAbility" + std::to_string(reel), group,
                                             Placement::Centre({x, 0}, {reelGap - 8, 330}), {1, 1, 1, 0.06f});
        button.soundName = "sfx_24";
        UIText& name =
            UIFactory::Label<UIText>("LabelName", button.transform(), "", 28, UIStyle::text,
                                     engine::TextAnchor::MiddleCenter, Placement{{0, 0}, {1, 0}, {0, 34}, {-12, 60}});
        name.fontStyle = engine::FontStyle::Bold;
        UIFactory::FitToBox(name);
        names.emplace_back(&name);
        buttons.emplace_back(&button);
        triggers.emplace_back(&button.gameObject().AddComponent<engine::EventTrigger>());
    }

    // the one reroll of a run, and the hint
    UIButton& reroll =
        UIFactory::Button("ButtonReroll", body, Placement{{0.5f, 0}, {0.5f, 0}, {0, 150}, {300, 90}}, UIStyle::gem);
    engine::Image& video =
        ProgressionUI::Icon("Video", reroll.transform(), Placement{{0, 0.5f}, {0, 0.5f}, {46, 0}, {56, 56}});
    ProgressionUI::SetArt(video, "CommonUI", "IconUI_Video");
    // The caption is shifted right and narrowed to clear the video icon: on the 300 wide button
    // the icon covers 18 to 74 and the caption 79 to 289.
    ProgressionUI::Caption("Caption", reroll.transform(), "label_reroll"_key, 34,
                           Placement{{0, 0}, {1, 1}, {34, 0}, {-90, -10}})
        .fontStyle = engine::FontStyle::Bold;
    ProgressionUI::Caption("Hint", body, "label_ability_hold_hint"_key, 24,
                           Placement{{0, 0}, {1, 0}, {0, 56}, {-60, 44}}, UIStyle::textSoft);

    AbilityUIScreen& screen = dialog.screen.gameObject().AddComponent<AbilityUIScreen>();
    screen.popup = &dialog.content.gameObject();
    screen.internalClose = true;
    screen.labelTitle = &title;
    screen.labelLevel = &level;
    screen.slotMachine = &machine;
    screen.buttonGroup = &group;
    screen.buttonReroll = &reroll;
    screen.listAbilityIcon = std::move(icons);
    screen.listSlotGroup = std::move(reels);
    screen.listAbilityName = std::move(names);
    screen.listAbilityButton = std::move(buttons);
    screen.listEventTrigger = std::move(triggers);
    // Activation comes last, because Awake walks the lists and can only wire the widgets already
    // stored in them.
    dialog.screen.gameObject().SetActive(true);
    return screen;
}

// Connects the widgets to the public input methods. The callbacks hold a Ref to the screen and
// test it on each call, so one that fires after the screen is gone does nothing. The index is
// captured by value, as the loop variable does not outlive the loop.
void AbilityUIScreen::Awake() {
    PopupBehaviour::Awake();
    const engine::Ref<AbilityUIScreen> self(this);
    for (std::size_t i = 0; i < listEventTrigger.size(); ++i) {
        engine::EventTrigger* trigger = listEventTrigger[i].Get();
        if (!trigger) continue;
        const int index = static_cast<int>(i);
        MonoUtil::AddListener(
            *trigger, engine::EventTriggerType::PointerDown,
            engine::Delegate<void(engine::PointerEventData&)>([self, index](engine::PointerEventData&) {
                if (AbilityUIScreen* screen = self.Get()) screen->OnHoldAbility(index);
            }));
        MonoUtil::AddListener(*trigger, engine::EventTriggerType::PointerUp,
                              engine::Delegate<void(engine::PointerEventData&)>([self](engine::PointerEventData&) {
                                  if (AbilityUIScreen* screen = self.Get()) screen->OnReleaseAbility();
                              }));
    }
    for (std::size_t i = 0; i < listAbilityButton.size(); ++i) {
        UIButton* button = listAbilityButton[i].Get();
        if (!button) continue;
        const int index = static_cast<int>(i);
        MonoUtil::AddListener(*button, engine::Delegate<void()>([self, index] {
            if (AbilityUIScreen* screen = self.Get()) screen->OnClickAbility(index);
        }));
    }
    if (UIButton* button = buttonReroll.Get()) MonoUtil::AddListener(*button, {this, &AbilityUIScreen::OnClickReroll});
}

// Serves both the first spin and a reroll, so it sets again whatever an earlier pick or spin
// changed: button state, hidden names, reel positions and the offered ids.
void AbilityUIScreen::InitUI(int chapter, int level, AbilitySelect onSelect, std::function<void()> onReroll) {
    // the candidates: every icon of reel j shows candidate 3j + k where there is one
    const auto* table = GameConfig::Get<Config::ExtraSkill>();
    const std::vector<const Config::ExtraSkillBase*> candidates =
        table ? table->GetExtraSkill(chapter, reelCount * iconsPerReel) : std::vector<const Config::ExtraSkillBase*>();
    // This leaves before the handlers are stored and before Open, so an earlier offer's state
    // stays untouched.
    if (candidates.empty()) {
        engine::Debug::LogError("ability choice: DataCSV/ExtraSkillConfig offers nothing in chapter " +
                                std::to_string(chapter));
        if (onSelect) onSelect(nullptr);
        return;
    }
    onAbilitySelect = std::move(onSelect);
    onAbilityReroll = std::move(onReroll);
    Open();
    if (UIText* label = labelLevel.Get()) label->Text("label_ability_level"_key, {level});
    ShowTitle();
    spinning = true;
    for (std::size_t i = 0; i < listAbilityIcon.size(); ++i) {
        engine::Image* icon = listAbilityIcon[i].Get();
        if (!icon) continue;
        // With five candidates, reel 0 shows 0 to 2, reel 1 shows 3 and 4 with its third icon
        // hidden, and reel 2 has none.
        if (i < candidates.size()) {
            RunUI::SetAbilityIcon(*icon, candidates[i]->id);
        } else {
            icon->gameObject().SetActive(false);
        }
    }

    // the offer: the resting symbol of each reel that has a candidate; the reels stop one after another
    listAbilityID.clear();
    // The offered ids are candidates 0, 3 and 6, as far as they exist. Reels fill from the left,
    // so a reel without an offer never precedes one with an offer and the reel number is also the
    // index into listAbilityID.
    for (int reel = 0; reel < reelCount; ++reel) {
        const auto first = static_cast<std::size_t>(reel * iconsPerReel);
        const bool offered = first < candidates.size();
        if (offered) listAbilityID.push_back(candidates[first]->id);
        const auto index = static_cast<std::size_t>(reel);
        if (UIText* name = index < listAbilityName.size() ? listAbilityName[index].Get() : nullptr) {
            if (offered) name->Text(RunUI::AbilityName(candidates[first]->id));
            // The name stays hidden until its reel rests, otherwise it would give the result away
            // during the spin.
            name->gameObject().SetActive(false);
        }
        if (UIButton* button = index < listAbilityButton.size() ? listAbilityButton[index].Get() : nullptr) {
            button->gameObject().SetActive(offered);
            // OnClickAbility switches the buttons off, so a screen that is opened again has to
            // switch them back on.
            button->SetInteractable(true);
        }
        SlotGroup* slots = index < listSlotGroup.size() ? listSlotGroup[index].Get() : nullptr;
        if (!slots) continue;
        if (engine::Transform* window = slots->transform().parent()) window->gameObject().SetActive(offered);
        if (engine::Transform* frame = slotMachine ? slotMachine->Find("ReelFrame" + std::to_string(reel)) : nullptr) {
            frame->gameObject().SetActive(offered);
        }
        // Hidden reels are reset as well, but only those with an offer are started and will report
        // back.
        slots->ResetSlot();
        if (!offered) continue;
        const engine::Ref<AbilityUIScreen> self(this);
        // The first argument grows as 3, 5, 7 from left to right. OnSpinDone counts on this order,
        // since it takes the rightmost offered reel as the end of the whole spin.
        slots->Init(3 + 2 * reel, spinSpeed, [self, reel] {
            if (AbilityUIScreen* screen = self.Get()) screen->OnSpinDone(reel);
        });
    }
    // Hidden during the spin; OnSpinDone brings it back if a reroll action is still held.
    if (UIButton* button = buttonReroll.Get()) button->gameObject().SetActive(false);
}

// Reveals the name of the reel that stopped. With two ids offered, reel 0 gives 1 < 2 and returns,
// while reel 1 gives 2 < 2, which is false, and so ends the spin.
void AbilityUIScreen::OnSpinDone(int reel) {
    const auto index = static_cast<std::size_t>(reel);
    if (UIText* name = index < listAbilityName.size() ? listAbilityName[index].Get() : nullptr) {
        name->gameObject().SetActive(true);
    }
    // the last reel with an offer
    if (static_cast<std::size_t>(reel) + 1 < listAbilityID.size()) return;
    spinning = false;
    if (UIButton* button = buttonReroll.Get()) button->gameObject().SetActive(static_cast<bool>(onAbilityReroll));
}

void AbilityUIScreen::OnClickAbility(int index) {
    if (spinning || !onAbilitySelect || index < 0 || static_cast<std::size_t>(index) >= listAbilityID.size()) return;
    // the offer ends with the first pick
    const AbilitySelect select = std::move(onAbilitySelect);
    // A moved-from std::function has no specified content, so it is emptied explicitly; the test
    // at the top depends on that.
    onAbilitySelect = nullptr;
    onAbilityReroll = nullptr;
    // The id is copied before the list is cleared. The empty list also makes a later hold on any
    // button find nothing.
    const int id = listAbilityID[static_cast<std::size_t>(index)];
    listAbilityID.clear();
    for (const auto& ref : listAbilityButton) {
        if (UIButton* button = ref.Get()) button->SetInteractable(false);
    }
    // Closing precedes the handler: if the handler opens this screen again for another level, a
    // later Close would shut the new choice.
    Close();
    select(std::shared_ptr<Config::AbilityBase>(GameMaster::CreateInstanceAbilityClass(id)));
}

// Replaces the prompt with the description of the held ability; OnReleaseAbility puts the prompt
// back.
void AbilityUIScreen::OnHoldAbility(int index) {
    if (spinning || index < 0 || static_cast<std::size_t>(index) >= listAbilityID.size()) return;
    if (UIText* title = labelTitle.Get())
        title->Text(RunUI::AbilityDescription(listAbilityID[static_cast<std::size_t>(index)]));
}

void AbilityUIScreen::OnReleaseAbility() { ShowTitle(); }

void AbilityUIScreen::ShowTitle() {
    if (UIText* title = labelTitle.Get()) title->Text(selectTitleKey);
}

// The action is only tested here and not used up, so a video that fails leaves the reroll
// available. The video's result may arrive after the screen is gone, hence the Ref in both
// callbacks.
void AbilityUIScreen::OnClickReroll() {
    if (spinning || !onAbilityReroll) return;
    const engine::Ref<AbilityUIScreen> self(this);
    AdsExtension::ShowRewardedVideo(
        "Reroll",
        [self] {
            if (AbilityUIScreen* screen = self.Get()) screen->OnRerollWatched();
        },
        [self] {
            if (AbilityUIScreen* screen = self.Get()) screen->OnRerollFailed();
        });
}

// If an ability was picked before the video reported back, the action is already empty and nothing
// is spun.
void AbilityUIScreen::OnRerollWatched() {
    if (UIButton* button = buttonReroll.Get()) button->gameObject().SetActive(false);
    // dropped right after it runs: the new spin offers no reroll, whatever the action handed in
    const std::function<void()> reroll = std::move(onAbilityReroll);
    onAbilityReroll = nullptr;
    if (reroll) reroll();
    // The action may have called InitUI, which stores a new reroll action. Clearing it here makes
    // OnSpinDone leave the button hidden when the new spin ends.
    onAbilityReroll = nullptr;
}

// Tells the player that no video could be shown. The button and its action stay as they were, so
// the player can try again.
void AbilityUIScreen::OnRerollFailed() {
    if (MessageUIScreen* message = PopupManager::Get<MessageUIScreen>()) {
        message->InitUI(std::string("notice_no_video_available"_key));
    }
}

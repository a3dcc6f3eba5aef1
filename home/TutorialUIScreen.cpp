/*
 * Leads a new player through three lessons: the silver chest, putting on equipment and buying a
 * talent. For each step Arm lays an unseen button over the real one and Focus shows the pointer,
 * the text and mostly the spotlight. The tap's callback clears them with Disarm and Hide, does the
 * real button's work and, where more follows, schedules the next step. armed_, target_ and panel_
 * describe the current step, and LateUpdate keeps it aligned. Data::Tutorial stores which lessons
 * are done, so a later start goes on with the open ones.
 */
#include "home/TutorialUIScreen.h"

#include "core/ConfigAccount.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/LanguageKey.h"
#include "core/MonoUtil.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UIImageCutout.h"
#include "core/ui/UIText.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "home/ChestSilverUICtrl.h"
#include "home/MainUIScreen.h"
#include "home/MainUITaskbar.h"
#include "home/RewardUIPopup.h"
#include "home/ShopManager.h"
#include "home/TutorialCutout.h"
#include "progression/EquipInfoUIScreen.h"
#include "progression/EquipManager.h"
#include "progression/EquipSlotUICtrl.h"
#include "progression/EquipmentUIScreen.h"
#include "progression/ProgressionUI.h"
#include "progression/SaveScope.h"
#include "progression/TalentManager.h"
#include "progression/TalentUICardCtrl.h"
#include "progression/TalentUIScreen.h"
#include "progression/UserManager.h"
#include "run/BattleManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace {

// The hole's size when built. Focus fits it to the step's button and comes back to this value if
// the button has no rect.
constexpr float spotlightSize = 160;
constexpr float panelOffset = 400;  // from the focused button to the centre of its panel

Data::Tutorial* Progress() { return GameData::Load<Data::Tutorial>(); }

void SaveProgress() { (void)SaveScope::Save<Data::Tutorial>(); }

MainUIScreen* Home() { return PopupManager::Get<MainUIScreen>(); }

// The taskbar's button of a home page.
const engine::RectTransform* TaskbarButton(int page) {
    // Page i belongs to child i of the taskbar's content, so the order of the children has to
    // match the page numbers. A null result is allowed: Arm then leaves the tap button where it
    // is.
    const MainUIScreen* home = Home();
    const MainUITaskbar* taskbar = home ? home->mainUITaskbar.Get() : nullptr;
    const engine::RectTransform* buttons = taskbar ? taskbar->content.Get() : nullptr;
    if (!buttons || page < 0 || page >= buttons->childCount()) return nullptr;
    return engine::RectTransform::Of(*buttons->GetChild(page));
}

const engine::RectTransform* RectOf(const engine::Component* widget) {
    return widget ? engine::RectTransform::Of(*widget) : nullptr;
}

// A pointer that bobs over the spot it shows.
std::shared_ptr<const engine::AnimationClip> PointerClip() {
    // The track finds its object by the name "Hand", which Create gives to the icon. The first and
    // last keys are both 96, the icon's own height there, so the loop closes without a jump.
    const nlohmann::json clip = {
        {"name", "TutorialPointer"},
        {"length", 0.8},
        {"loop", true},
        {"tracks", {{{"path", "Hand"}, {"property", "position"}, {"y", {{0, 96}, {0.4, 74}, {0.8, 96}}}}}}};
    return engine::AnimationClip::FromJson(clip);
}

engine::GameObject& MakePanel(const std::string& name, engine::Transform& root, std::string_view key) {
    engine::Image& panel = UIFactory::Panel(name, root, Placement::Centre({0, 0}, {600, 170}),
                                            {0.10f, 0.13f, 0.24f, 0.96f}, UIStyle::radius);
    // The panels are created after the tap buttons and so lie above them; a panel that took taps
    // could cover the button it explains.
    panel.raycastTarget = false;
    UIFactory::Panel("Edge", panel.transform(), {{0, 0}, {1, 0}, {0, 4}, {-40, 6}}, UIStyle::gold, 3).raycastTarget =
        false;
    UIText& text = ProgressionUI::Caption("Text", panel.transform(), key, 32, Placement::Fill(22));
    text.raycastTarget = false;
    panel.gameObject().SetActive(false);
    return panel.gameObject();
}

UIButton& MakeButton(const std::string& name, engine::Transform& root) {
    // Fully transparent, but still a target for taps: the player sees the real button below and
    // hits this one.
    engine::Image& face = UIFactory::Panel(name, root, Placement::Centre({0, 0}, {120, 120}), {0, 0, 0, 0});
    UIButton& button = face.gameObject().AddComponent<UIButton>();
    button.soundName.clear();  // the real button's work plays its own sounds
    face.gameObject().SetActive(false);
    return button;
}

}  // namespace

TutorialUIScreen& TutorialUIScreen::Create(engine::Transform& layer, int slots) {
    engine::RectTransform& root = UIFactory::Rect("TutorialUIScreen", layer, Placement::Fill());
    // Inactive until all references are set, so the components added below do not wake half wired.
    // The last lines switch the root on.
    root.gameObject().SetActive(false);

    // every tap that misses the step's own button stops here while the spotlight shows
    engine::Image& blocker = UIFactory::Panel("Blocker", root, Placement::Fill(), {0, 0, 0, 0});
    // TutorialCutout switches this on and off with itself. It is created before the tap buttons,
    // so it lies behind them and they still get their taps.
    blocker.gameObject().SetActive(false);

    engine::Image& hole =
        UIFactory::Panel("TutorialCutout", root, Placement::Centre({0, 0}, {spotlightSize, spotlightSize}),
                         {1, 1, 1, 1}, spotlightSize / 2);
    hole.raycastTarget = false;
    // The image gives the mask its shape and is not drawn itself.
    hole.gameObject().AddComponent<engine::Mask>().showMaskGraphic = false;
    // As a child of the hole the panel scales with it and is smallest when the shrink ends, so
    // this size has to cover the screen at scale 1.
    engine::RectTransform& dark = UIFactory::Rect("Panel", hole.transform(), Placement::Centre({0, 0}, {2160, 3840}));
    auto& shade = dark.gameObject().AddComponent<UIImageCutout>();
    shade.color = {0, 0, 0, 0.72f};
    shade.raycastTarget = false;
    TutorialCutout& cutout = hole.gameObject().AddComponent<TutorialCutout>();
    cutout.panel = &dark;
    cutout.blocker = &blocker.gameObject();
    hole.gameObject().SetActive(false);

    UIButton& chest = MakeButton("TutorialChestButton", root);
    UIButton& equip1 = MakeButton("TutorialEquipButton1", root);
    std::vector<engine::Ref<UIButton>> equip2;
    // The button at i stands for equip slot i; TutorialEquip_FocusSlot picks it by that number.
    for (int i = 0; i < slots; ++i) equip2.emplace_back(&MakeButton("TutorialEquipButton2_" + std::to_string(i), root));
    UIButton& equip3 = MakeButton("TutorialEquipButton3", root);
    UIButton& talent1 = MakeButton("TutorialTalentButton1", root);
    UIButton& talent2 = MakeButton("TutorialTalentButton2", root);

    engine::GameObject& chestPanel = MakePanel("TutorialChestPanel", root, "tutorial_chest"_key);
    engine::GameObject& equipPanel1 = MakePanel("TutorialEquipPanel1", root, "tutorial_equip_1"_key);
    engine::GameObject& equipPanel2 = MakePanel("TutorialEquipPanel2", root, "tutorial_equip_2"_key);
    engine::GameObject& equipPanel3 = MakePanel("TutorialEquipPanel3", root, "tutorial_equip_3"_key);
    engine::GameObject& talentPanel1 = MakePanel("TutorialTalentPanel1", root, "tutorial_talent_1"_key);
    engine::GameObject& talentPanel2 = MakePanel("TutorialTalentPanel2", root, "tutorial_talent_2"_key);

    // the pointer's tip sits on the spot; the hand above it bobs
    engine::RectTransform& pointer = UIFactory::Rect("TutorialPointer", root, Placement::Centre({0, 0}, {0, 0}));
    engine::Image& hand = ProgressionUI::Icon("Hand", pointer, Placement::Centre({0, 96}, {110, 110}));
    hand.sprite = ProgressionUI::Art("CommonUI", "IconTutorialUI_Pointer");
    auto& bob = pointer.gameObject().AddComponent<engine::Animation>();
    const auto clip = PointerClip();
    bob.AddClip(clip, clip->name);
    bob.defaultClip = clip->name;
    bob.playAutomatically = true;
    pointer.gameObject().SetActive(false);

    TutorialUIScreen& screen = root.gameObject().AddComponent<TutorialUIScreen>();
    screen.tutorialPointer = &pointer;
    screen.tutorialCutout = &cutout;
    screen.tutorialChestButton = &chest;
    screen.tutorialChestPanel = &chestPanel;
    screen.tutorialEquipButton1 = &equip1;
    screen.tutorialEquipPanel1 = &equipPanel1;
    screen.tutorialEquipButton2 = std::move(equip2);
    screen.tutorialEquipPanel2 = &equipPanel2;
    screen.tutorialEquipButton3 = &equip3;
    screen.tutorialEquipPanel3 = &equipPanel3;
    screen.tutorialTalentButton1 = &talent1;
    screen.tutorialTalentPanel1 = &talentPanel1;
    screen.tutorialTalentButton2 = &talent2;
    screen.tutorialTalentPanel2 = &talentPanel2;
    root.gameObject().SetActive(true);
    return screen;
}

void TutorialUIScreen::Awake() {
    PopupBehaviour::Awake();
    // The overlay is switched on at the end of Create, before any step shows. Its own blocker
    // stops taps, and just while the spotlight is up.
    blockOnEnable = false;
}

// ---- showing a step ----

void TutorialUIScreen::Arm(UIButton* button, const engine::RectTransform* target, void (TutorialUIScreen::*step)()) {
    if (!button) return;
    armed_ = button;
    // May be null. Place then keeps the button at its own position and size.
    target_ = target;
    button->gameObject().SetActive(true);
    button->AddListener(UIButton::Callback(this, step));
    // Aligned at once and not at the next LateUpdate, because Focus reads the button's position
    // right after this.
    Place();
}

void TutorialUIScreen::Disarm(UIButton* button) {
    if (!button) return;
    // Arm adds a listener each time, so they must go here: a button armed again later would
    // otherwise run its step twice for one tap.
    button->RemoveAllListeners();
    button->gameObject().SetActive(false);
}

void TutorialUIScreen::Place() {
    UIButton* button = armed_.Get();
    // armed_ keeps its value after Disarm; the inactive button is what makes this a no-op between
    // steps.
    if (!button || !button->gameObject().activeSelf()) return;
    if (const engine::RectTransform* target = target_.Get()) {
        engine::RectTransform* own = engine::RectTransform::Of(*button);
        own->SetPosition(target->position());
        const engine::Vector3 scale = target->lossyScale();
        // The target can sit under scaled parents, so its rect is multiplied by its full scale:
        // 200 x 80 at scale 1.5 makes a tap area of 300 x 120.
        own->SetSizeDelta({target->rect().width * scale.x, target->rect().height * scale.y});
    }
    // Read after the button was moved, so the pointer, the hole and the panel below all follow
    // this frame's position.
    const engine::Vector3 spot = button->transform().position();
    const engine::Vector3 centre = transform().position();
    if (engine::Transform* pointer = tutorialPointer.Get(); pointer && pointer->gameObject().activeSelf()) {
        pointer->SetPosition({spot.x, spot.y, pointer->position().z});
    }
    if (TutorialCutout* cutout = tutorialCutout.Get(); cutout && cutout->gameObject().activeSelf()) {
        // Set before MoveTo, which puts the dark panel back on this point.
        cutout->screenCentre = centre;
        cutout->MoveTo(spot.x, spot.y);
    }
    // With the centre at y 0, a button at -700 puts the panel at -300 and one at 500 puts it at
    // 100: the offset goes from the button towards the middle, so the text stays on the screen.
    if (engine::GameObject* panel = panel_.Get(); panel && panel->activeSelf()) {
        // the explanation on the screen's other half, clear of the pointer
        const float y = spot.y < centre.y ? spot.y + panelOffset : spot.y - panelOffset;
        panel->transform().SetPosition({centre.x, y, panel->transform().position().z});
    }
}

// Runs after the frame's updates, so a button on a page that is still scrolling in does not leave
// the pointer and the hole behind.
void TutorialUIScreen::LateUpdate() { Place(); }

// Expects a button that Arm has already placed. Without the spotlight the blocker stays down too,
// as the cutout is what raises it, and the rest of the screen can be tapped.
void TutorialUIScreen::Focus(const UIButton* button, engine::GameObject* panel, bool spotlight) {
    if (!button) return;
    const engine::Vector3 spot = button->transform().position();
    if (engine::Transform* pointer = tutorialPointer.Get()) {
        pointer->SetPosition({spot.x, spot.y, pointer->position().z});
        pointer->gameObject().SetActive(true);
    }
    if (TutorialCutout* cutout = tutorialCutout.Get(); cutout && spotlight) {
        // a hole a little larger than the button, with round ends
        const engine::RectTransform* own = engine::RectTransform::Of(*button);
        // A button of 300 x 120 gets a hole of 336 x 156 with a corner radius of 78, half the
        // shorter side.
        const engine::Vector2 size = own ? own->sizeDelta() + engine::Vector2(36) : engine::Vector2(spotlightSize);
        if (engine::RectTransform* hole = engine::RectTransform::Of(*cutout)) hole->SetSizeDelta(size);
        if (auto* shape = cutout->GetComponent<engine::Image>()) shape->cornerRadius = std::min(size.x, size.y) / 2;
        cutout->screenCentre = transform().position();
        // Becoming active raises the blocker through the cutout's OnEnable. InitPosition then
        // starts the shrink around the centre set just before.
        cutout->gameObject().SetActive(true);
        cutout->InitPosition(spot.x, spot.y);
    }
    panel_ = panel;
    if (panel) panel->SetActive(true);
    // Place skips inactive parts, so the panel gets its position here, after it has been switched
    // on.
    Place();
}

void TutorialUIScreen::Hide(engine::GameObject* panel) {
    if (engine::Transform* pointer = tutorialPointer.Get()) pointer->gameObject().SetActive(false);
    // Switching the cutout off also lowers the blocker and ends a shrink still running, through
    // its OnDisable.
    if (TutorialCutout* cutout = tutorialCutout.Get()) cutout->gameObject().SetActive(false);
    if (panel) panel->SetActive(false);
    panel_ = nullptr;
}

void TutorialUIScreen::After(float seconds, void (TutorialUIScreen::*step)()) {
    (void)MonoUtil::Schedule(*this, seconds, [this, step] { (this->*step)(); });
}

// ---- the entry ----

void TutorialUIScreen::TutorialChest_RewardSilverKey() {
    // The chest mark says that the key was given, not that the chest was opened. Once it is set, a
    // later call goes on to the equipment and talent lessons.
    Data::Tutorial* tutorial = Progress();
    if (!tutorial) return;
    if (!tutorial->tutorialChest) {
        {
            // the key and the step's mark in one write: a crash never gives the key twice
            SaveScope grant;
            (void)UserManager::Instance().SilverKeyData(1);
            tutorial->tutorialChest = true;
            SaveProgress();
        }
        // The key is already in the wallet and saved; the popup just shows it. If there is no
        // popup, the chest step starts directly.
        RewardUIPopup* popup = PopupManager::Get<RewardUIPopup>();
        if (!popup) {
            TutorialChest_ScrollToShop();
            return;
        }
        const engine::Ref<TutorialUIScreen> self(this);
        popup->InitUI({{GoodsType::SilverKey, 0, 1}}, [self] {
            if (TutorialUIScreen* screen = self.Get()) screen->TutorialChest_ScrollToShop();
        });
        return;
    }
    // The two calls in a row do not show two steps at once: the talent step returns while the
    // equipment lesson is open. If the first call finds the equipment lesson already learnt and
    // marks it, the talent step can start in this same call.
    if (!tutorial->tutorialEquip) TutorialEquip_FocusEquipmentButton();
    if (!tutorial->tutorialTalent) TutorialTalent_FocusTalentButton();
}

// ---- chest ----

void TutorialUIScreen::TutorialChest_ScrollToShop() {
    if (MainUIScreen* home = Home()) home->ScrollToPage(MainUIScreen::shopPage);
    (void)MonoUtil::Schedule(*this, focusDelay, [this] {
        // Looked up after the delay, when the page has had time to scroll in and the card's button
        // is near its final place.
        const ChestSilverUICtrl* silver = ShopManager::Instance().chestSilverUICtrl();
        UIButton* button = tutorialChestButton.Get();
        Arm(button, RectOf(silver ? silver->buttonBuy.Get() : nullptr),
            &TutorialUIScreen::TutorialChest_ButtonCallback);
        Focus(button, tutorialChestPanel.Get());
    });
}

void TutorialUIScreen::TutorialChest_ButtonCallback() {
    // The overlay is cleared before the chest opens, or its dark panel and blocker would cover the
    // chest's screen. That screen's close starts the equipment lesson through the slot filled in
    // BuildTutorialScreens.
    Disarm(tutorialChestButton.Get());
    Hide(tutorialChestPanel.Get());
    if (ChestSilverUICtrl* silver = ShopManager::Instance().chestSilverUICtrl()) silver->OpenChestTutorial();
}

// ---- equipment ----

void TutorialUIScreen::TutorialEquip_FocusEquipmentButton() {
    Data::Tutorial* tutorial = Progress();
    if (!tutorial) return;
    // Saved on each call, before the lesson's own mark is looked at, so the unlock does not depend
    // on whether the lesson is shown, skipped or put off.
    tutorial->unlockEquip = true;
    SaveProgress();
    if (tutorial->tutorialEquip) return;
    if (MainUIScreen* home = Home()) home->UpdateLocked(MainUIScreen::equipmentPage, false);
    const Data::Equip* equip = GameData::Load<Data::Equip>();
    // A slot of -1 means the item is not worn. Items with slots -1, 0 and 2 count as two worn: the
    // player knows how it works and the lesson is marked done unseen. With one worn item the
    // lesson still goes on.
    const auto equipped = equip ? std::count_if(equip->listItem.begin(), equip->listItem.end(),
                                                [](const Data::ItemBase& item) { return item.slot != -1; })
                                : 0;
    if (equipped > 1) {
        tutorial->tutorialEquip = true;
        SaveProgress();
        return;
    }
    if (EquipManager::Instance().firstEquipSlotNotice == -1) return;  // nothing to put on yet: a later call
    UIButton* button = tutorialEquipButton1.Get();
    Arm(button, TaskbarButton(MainUIScreen::equipmentPage), &TutorialUIScreen::TutorialEquip_Button1Callback);
    Focus(button, tutorialEquipPanel1.Get());
}

void TutorialUIScreen::TutorialEquip_Button1Callback() {
    Disarm(tutorialEquipButton1.Get());
    if (Data::Tutorial* tutorial = Progress()) {
        tutorial->tutorialEquip = true;  // done from here on, also if the player leaves now
        SaveProgress();
    }
    Hide(tutorialEquipPanel1.Get());
    if (MainUIScreen* home = Home()) home->ScrollToPage(MainUIScreen::equipmentPage);
    // Gives the page time to scroll in before the next step lays a button over one of its slots.
    After(focusDelay, &TutorialUIScreen::TutorialEquip_FocusSlot);
}

void TutorialUIScreen::TutorialEquip_FocusSlot() {
    // Asked again and not carried over from the first step, so the slot shown is the one that has
    // the notice now.
    const int slot = EquipManager::Instance().firstEquipSlotNotice;
    const EquipmentUIScreen* page = EquipManager::Instance().equipmentUIScreen.Get();
    const auto count = static_cast<int>(tutorialEquipButton2.size());
    // The number indexes two lists, the overlay's tap buttons and the page's slots, and must fit
    // both. The lesson was marked done at the tap before, so stopping here ends it.
    if (slot < 0 || slot >= count || !page || slot >= static_cast<int>(page->listEquipSlotUICtrl.size())) {
        engine::Debug::LogWarning("tutorial: no equip slot " + std::to_string(slot) + " to show");
        return;
    }
    // Kept for the next callback: listeners take no argument, and it has to disarm this same
    // button and open this same slot.
    focusedSlot_ = slot;
    const EquipSlotUICtrl* target = page->listEquipSlotUICtrl[static_cast<std::size_t>(slot)].Get();
    UIButton* button = tutorialEquipButton2[static_cast<std::size_t>(slot)].Get();
    Arm(button, RectOf(target ? target->buttonSlot.Get() : nullptr), &TutorialUIScreen::TutorialEquip_Button2Callback);
    Focus(button, tutorialEquipPanel2.Get());
}

void TutorialUIScreen::TutorialEquip_Button2Callback() {
    if (focusedSlot_ >= 0 && focusedSlot_ < static_cast<int>(tutorialEquipButton2.size())) {
        Disarm(tutorialEquipButton2[static_cast<std::size_t>(focusedSlot_)].Get());
    }
    Hide(tutorialEquipPanel2.Get());
    if (EquipInfoUIScreen* detail = PopupManager::Get<EquipInfoUIScreen>()) detail->InitUI(focusedSlot_);
    // The detail screen's button is read after a delay as well, once the screen has had time to
    // open.
    After(focusDelay, &TutorialUIScreen::TutorialEquip_FocusEquipButton);
}

void TutorialUIScreen::TutorialEquip_FocusEquipButton() {
    EquipInfoUIScreen* detail = PopupManager::Get<EquipInfoUIScreen>();
    if (!detail) return;
    UIButton* button = tutorialEquipButton3.Get();
    Arm(button, RectOf(detail->buttonEquip.Get()), &TutorialUIScreen::TutorialEquip_Button3Callback);
    // No spotlight and so no blocker here: the player can also close the detail screen without
    // equipping, which the handler below covers.
    Focus(button, tutorialEquipPanel3.Get(), false);
    const engine::Ref<TutorialUIScreen> self(this);
    // The old handler is moved into the new one and runs first, so whatever was already waiting
    // for the close still happens. The right side is built before the assignment, so the move does
    // not lose it.
    detail->onClose = [previous = std::move(detail->onClose), self] {
        if (previous) previous();
        if (TutorialUIScreen* screen = self.Get()) screen->TutorialEquip_CloseCallback();
    };
}

void TutorialUIScreen::TutorialEquip_Button3Callback() {
    Disarm(tutorialEquipButton3.Get());
    Hide(tutorialEquipPanel3.Get());
    // The lesson does not end here but when the detail screen closes, through the onClose handler
    // set in the step before.
    if (EquipInfoUIScreen* detail = PopupManager::Get<EquipInfoUIScreen>()) detail->ButtonEquipCallback();
}

void TutorialUIScreen::TutorialEquip_CloseCallback() {
    // Needed for a close without a tap on the equip button. After that tap both are cleared
    // already, and repeating it changes nothing.
    Disarm(tutorialEquipButton3.Get());
    Hide(tutorialEquipPanel3.Get());
    if (MainUIScreen* home = Home()) home->ScrollToPage(MainUIScreen::battlePage);
    // the pointer on the battle page's Play, once the page has come in
    (void)MonoUtil::Schedule(*this, focusDelay, [] { BattleManager::Instance().TutorialPointerEnable(); });
}

// ---- talents ----

void TutorialUIScreen::TutorialTalent_FocusTalentButton() {
    Data::Tutorial* tutorial = Progress();
    if (!tutorial) return;
    // As with the equipment, the unlock is stored on each call, even if the lesson has to wait.
    tutorial->unlockTalent = true;
    SaveProgress();
    // The talent lesson waits for the equipment lesson's mark. TutorialChest_RewardSilverKey asks
    // again on a later start.
    if (tutorial->tutorialTalent || !tutorial->tutorialEquip) return;
    if (MainUIScreen* home = Home()) home->UpdateLocked(MainUIScreen::talentPage, false);
    const Data::Talent* talents = GameData::Load<Data::Talent>();
    // Any stored talent shows that the player has bought one before, so the lesson is marked done
    // without being shown.
    if (talents && !talents->listData.empty()) {
        tutorial->tutorialTalent = true;
        SaveProgress();
        return;
    }
    UIButton* button = tutorialTalentButton1.Get();
    Arm(button, TaskbarButton(MainUIScreen::talentPage), &TutorialUIScreen::TutorialTalent_Button1Callback);
    Focus(button, tutorialTalentPanel1.Get());
}

void TutorialUIScreen::TutorialTalent_Button1Callback() {
    Disarm(tutorialTalentButton1.Get());
    if (Data::Tutorial* tutorial = Progress()) {
        // Marked at this first tap and not after the purchase, so a player who leaves now does not
        // get the lesson again.
        tutorial->tutorialTalent = true;
        SaveProgress();
    }
    Hide(tutorialTalentPanel1.Get());
    if (MainUIScreen* home = Home()) {
        home->ScrollToPage(MainUIScreen::talentPage);
        home->SidebarEnable(true);
    }
    After(focusDelay, &TutorialUIScreen::TutorialTalent_FocusUpgradeButton);
}

void TutorialUIScreen::TutorialTalent_FocusUpgradeButton() {
    const TalentManager* talents = TalentManager::Existing();
    const TalentUIScreen* page = talents ? talents->talentUIScreen.Get() : nullptr;
    const UIButton* upgrade = nullptr;
    // Without a page the loop runs over an empty list. The card is found by its talent id and not
    // by its position, so the order of the cards does not matter; if none matches, upgrade stays
    // null and the tap button keeps its own place.
    for (const auto& ref : page ? page->listTalentUICardCtrl : std::vector<engine::Ref<TalentUICardCtrl>>{}) {
        if (const TalentUICardCtrl* card = ref.Get(); card && card->talentId == tutorialTalentId) {
            upgrade = card->buttonUpgrade.Get();
        }
    }
    UIButton* button = tutorialTalentButton2.Get();
    Arm(button, RectOf(upgrade), &TutorialUIScreen::TutorialTalent_Button2Callback);
    Focus(button, tutorialTalentPanel2.Get());
}

void TutorialUIScreen::TutorialTalent_Button2Callback() {
    Disarm(tutorialTalentButton2.Get());
    Hide(tutorialTalentPanel2.Get());
    TalentManager& talents = TalentManager::Instance();
    const auto* table = GameConfig::Get<Config::Talent>();
    const Config::TalentBase* row = table ? table->GetData(tutorialTalentId) : nullptr;
    // All of this is settled before any coins are given. The check for an empty cost list also
    // guards front() below, which must not be called on an empty vector.
    if (!row || row->upgradeCoinCost.empty() || !talents.CanUpgrade(tutorialTalentId)) {
        engine::Debug::LogWarning("tutorial: talent " + std::to_string(tutorialTalentId) + " cannot be bought now");
        return;
    }
    // the coins and the level they buy in one write
    SaveScope gift;
    // The gift is exactly the first listed price: at a cost of 100 the wallet gains 100, in the
    // record and then on the counter, before UpgradeTalent is called.
    const int price = row->upgradeCoinCost.front();
    UserManager& wallet = UserManager::Instance();
    // If the wallet does not take the coins, the upgrade is not tried, so the player does not pay
    // for the lesson from earlier savings.
    if (!wallet.CoinData(price)) return;
    wallet.CoinModifier(price);
    (void)talents.UpgradeTalent(tutorialTalentId);
}

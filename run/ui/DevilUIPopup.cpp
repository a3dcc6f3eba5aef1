/*
 * Builds the deal's dialog, then runs one offer at a time: InitUI picks the ability and keeps the
 * handler, and one of the two clicks ends the offer. The handler and the ability ID are the shared
 * state. Both clicks clear them before closing, so a repeated click can neither run the handler
 * again nor resume the game twice.
 */
#include "run/ui/DevilUIPopup.h"

#include "core/Config.h"
#include "core/GameConfig.h"
#include "core/GameMaster.h"
#include "core/GameUpdate.h"
#include "core/LanguageKey.h"
#include "core/MonoUtil.h"
#include "core/ObjectPool.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"
#include "engine/core/Debug.h"
#include "engine/ui/Image.h"
#include "progression/ProgressionUI.h"
#include "run/ui/RunUI.h"

DevilUIPopup& DevilUIPopup::Create(engine::Transform& layer) {
    const DialogParts dialog = UIFactory::DialogScreen("DevilUIPopup", layer, {600, 700});
    dialog.close.gameObject().SetActive(false);  // Reject is the way out
    dialog.title.key = "label_devil_title"_key;
    dialog.title.color = {1.0f, 0.55f, 0.5f, 1.0f};
    engine::Transform& body = dialog.body.transform();
    // the devil's figure: horns over a red face
    engine::RectTransform& figure = UIFactory::Rect("Figure", body, Placement::TopBand(175, 100, 0));
    constexpr engine::Color red{0.78f, 0.18f, 0.16f, 1};
    UIFactory::Panel("HornLeft", figure, Placement::Centre({-26, 34}, {16, 30}), {0.25f, 0.08f, 0.08f, 1}, 8)
        .raycastTarget = false;
    UIFactory::Panel("HornRight", figure, Placement::Centre({26, 34}, {16, 30}), {0.25f, 0.08f, 0.08f, 1}, 8)
        .raycastTarget = false;
    // Drawn after the horns so that it overlaps their lower ends: its top is at 4 + 30 = 34, while
    // they span 19 to 49.
    UIFactory::Panel("Head", figure, Placement::Centre({0, 4}, {64, 60}), red, 28).raycastTarget = false;
    UIFactory::Panel("Cloak", figure, Placement::Centre({0, -38}, {90, 30}), {0.18f, 0.06f, 0.10f, 1}, 12)
        .raycastTarget = false;

    // the ability and its price
    engine::Image& card = UIFactory::Panel("Card", body, Placement::Centre({0, 20}, {220, 220}), UIStyle::header, 24);
    card.raycastTarget = false;
    engine::Image& icon = ProgressionUI::Icon("IconAbility", card.transform(), Placement::Fill(30));
    UIText& name = UIFactory::Label<UIText>("LabelName", body, "", 32, UIStyle::text, engine::TextAnchor::MiddleCenter,
                                            Placement::Centre({0, -125}, {520, 56}));
    name.fontStyle = engine::FontStyle::Bold;
    UIFactory::FitToBox(name);
    UIText& lose = UIFactory::Label<UIText>("LabelLose", body, "", 30, {1.0f, 0.55f, 0.5f, 1.0f},
                                            engine::TextAnchor::MiddleCenter, Placement::Centre({0, -180}, {520, 50}));
    UIFactory::FitToBox(lose);

    // Both buttons are 230 wide and centred 130 from the middle, so each inner edge is 15 away and
    // the gap is 30.
    UIButton& reject =
        UIFactory::CaptionButton("ButtonReject", body, Placement{{0.5f, 0}, {0.5f, 0}, {-130, 80}, {230, 92}},
                                 UIStyle::cancel, "label_devil_reject"_key, 34);
    UIButton& accept =
        UIFactory::CaptionButton("ButtonAccept", body, Placement{{0.5f, 0}, {0.5f, 0}, {130, 80}, {230, 92}},
                                 UIStyle::close, "label_devil_accept"_key, 34);

    DevilUIPopup& popup = dialog.screen.gameObject().AddComponent<DevilUIPopup>();
    popup.popup = &dialog.content.gameObject();
    popup.internalClose = true;
    popup.labelLose = &lose;
    popup.labelName = &name;
    popup.iconAbility = &icon;
    popup.buttonReject = &reject;
    popup.buttonAccept = &accept;
    // Activation comes after the references are assigned, because Awake reads the two buttons and
    // skips one that is still null.
    dialog.screen.gameObject().SetActive(true);
    return popup;
}

void DevilUIPopup::Awake() {
    PopupBehaviour::Awake();
    if (UIButton* button = buttonReject.Get()) MonoUtil::AddListener(*button, {this, &DevilUIPopup::OnClickReject});
    if (UIButton* button = buttonAccept.Get()) MonoUtil::AddListener(*button, {this, &DevilUIPopup::OnClickAccept});
}

void DevilUIPopup::InitUI(AbilitySelect select, int price) {
    const auto* table = GameConfig::Get<Config::NpcDevil>();
    // A missing table counts as no offer, like an ID of 0.
    abilityID = table ? table->GetAbilityID() : 0;
    // Stored before the check below, because OnClickReject resumes the game only if a handler was
    // pending. Rejecting without one would leave the pause in place.
    onSelect = std::move(select);
    if (abilityID <= 0) {
        engine::Debug::LogError("devil: DataCSV/NpcDevilConfig offers no ability");
        OnClickReject();
        return;
    }
    if (UIText* label = labelLose.Get()) label->Text("label_devil_price"_key, {price});
    if (UIText* label = labelName.Get()) label->Text(RunUI::AbilityName(abilityID));
    if (engine::Image* icon = iconAbility.Get()) RunUI::SetAbilityIcon(*icon, abilityID);
    Open();
}

void DevilUIPopup::OnClickAccept() {
    if (!onSelect || abilityID <= 0) return;
    // The handler moves to a local and the members are cleared first, so that a handler which
    // starts a new offer does not have it wiped by this clean-up.
    const AbilitySelect select = std::move(onSelect);
    onSelect = nullptr;
    const int id = abilityID;
    abilityID = 0;
    ObjectPool::DespawnGroup("NPC");
    Close();
    // Runs last, with the popup already closed. This path does not call Resume itself, unlike
    // Reject.
    select(std::shared_ptr<Config::AbilityBase>(GameMaster::CreateInstanceAbilityClass(id)));
}

void DevilUIPopup::OnClickReject() {
    const bool wasOffered = static_cast<bool>(onSelect);
    onSelect = nullptr;
    abilityID = 0;
    ObjectPool::DespawnGroup("NPC");
    Close();
    // Without a pending offer there is no pause of this popup's to release.
    if (wasOffered) GameUpdate::Resume();
}

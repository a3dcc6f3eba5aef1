/*
 * Builds the revive dialog and runs its countdown. InitUI stores the two actions, hooks Tick into
 * the game update and opens the popup; from then on a payment, the close button or the end of the
 * time finishes the offer. Each of these ends in Close, which wipes both actions, so the paths
 * that run one copy it out first.
 */
#include "run/ui/ReviveUIPopup.h"

#include "core/GameUpdate.h"
#include "core/LanguageKey.h"
#include "core/MonoUtil.h"
#include "core/Rounding.h"
#include "core/ui/MessageUIScreen.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/CurrencyUIPanel.h"
#include "progression/ProgressionUI.h"
#include "progression/UserManager.h"
#include "run/ui/InGamePauseScreen.h"
#include "services/AdsExtension.h"

#include <algorithm>
#include <string>

ReviveUIPopup& ReviveUIPopup::Create(engine::Transform& layer) {
    const DialogParts dialog = UIFactory::DialogScreen("ReviveUIPopup", layer, {580, 700});
    dialog.title.key = "label_revive_title"_key;
    engine::Transform& body = dialog.body.transform();
    ProgressionUI::Caption("Hint", body, "label_revive_hint"_key, 28, Placement::TopBand(150, 56, 40),
                           UIStyle::textSoft);

    // the countdown: a ring of time left round the seconds
    engine::Image& ring = UIFactory::Panel("Ring", body, Placement::Centre({0, 40}, {220, 220}), UIStyle::well, 110);
    ring.raycastTarget = false;
    engine::Image& filler = UIFactory::Panel("RemainFiller", ring.transform(), Placement::Fill(10), UIStyle::gold, 100);
    filler.raycastTarget = false;
    filler.type = engine::Image::Type::Filled;
    filler.fillMethod = engine::Image::FillMethod::Radial360;
    // Covers the middle of the filler so that it reads as a ring. The corner radii follow the
    // insets: 110 - 10 = 100 for the filler and 110 - 28 = 82 for the face, which leaves a gold
    // band 18 units wide.
    UIFactory::Panel("Face", ring.transform(), Placement::Fill(28), UIStyle::panel, 82).raycastTarget = false;
    engine::Text& remain = UIFactory::Label("LabelRemain", ring.transform(), "", 84, UIStyle::text);
    remain.fontStyle = engine::FontStyle::Bold;

    // a revive for a video or for gems
    UIButton& video = UIFactory::Button("ButtonReviveWithAds", body,
                                        Placement{{0.5f, 0}, {0.5f, 0}, {-130, 90}, {230, 96}}, UIStyle::gem);
    engine::Image& videoIcon =
        ProgressionUI::Icon("Video", video.transform(), Placement{{0, 0.5f}, {0, 0.5f}, {44, 0}, {56, 56}});
    ProgressionUI::SetArt(videoIcon, "CommonUI", "IconUI_Video");
    ProgressionUI::Caption("Caption", video.transform(), "label_revive_video"_key, 34,
                           Placement{{0, 0}, {1, 1}, {32, 0}, {-84, -10}})
        .fontStyle = engine::FontStyle::Bold;
    UIButton& gem = UIFactory::Button("ButtonReviveWithGem", body,
                                      Placement{{0.5f, 0}, {0.5f, 0}, {130, 90}, {230, 96}}, UIStyle::confirm);
    engine::Image& gemIcon =
        ProgressionUI::Icon("Gem", gem.transform(), Placement{{0, 0.5f}, {0, 0.5f}, {44, 0}, {56, 56}});
    ProgressionUI::SetArt(gemIcon, "CommonUI", "IconCurrencyUI_Gem");
    ProgressionUI::Value("Price", gem.transform(), 36, Placement{{0, 0}, {1, 1}, {32, 0}, {-84, -10}}).text =
        std::to_string(gemPrice);

    ReviveUIPopup& popup = dialog.screen.gameObject().AddComponent<ReviveUIPopup>();
    // The references are filled in before the screen is activated, because Awake adds listeners
    // just to the buttons it finds set.
    popup.popup = &dialog.content.gameObject();
    popup.internalClose = true;
    popup.labelRemain = &remain;
    popup.remainFiller = &filler;
    popup.buttonClose = &dialog.close;
    popup.buttonReviveWithAds = &video;
    popup.buttonReviveWithGem = &gem;
    dialog.screen.gameObject().SetActive(true);
    return popup;
}

void ReviveUIPopup::Awake() {
    PopupBehaviour::Awake();
    if (UIButton* button = buttonClose.Get()) MonoUtil::AddListener(*button, {this, &ReviveUIPopup::OnClickClose});
    if (UIButton* button = buttonReviveWithAds.Get())
        MonoUtil::AddListener(*button, {this, &ReviveUIPopup::OnClickVideo});
    if (UIButton* button = buttonReviveWithGem.Get())
        MonoUtil::AddListener(*button, {this, &ReviveUIPopup::OnClickGem});
}

// Reads `duration` at the call, so a caller that wants another length sets it beforehand. The
// closing Tick(0) draws a full ring and the starting number at once, without using up any time.
void ReviveUIPopup::InitUI(Action revive, Action cancel) {
    timing = duration;
    onRevive = std::move(revive);
    onCancel = std::move(cancel);
    GameUpdate::AddUpdate({this, &ReviveUIPopup::Tick});
    if (CurrencyUIPanel* bar = PopupManager::Get<CurrencyUIPanel>()) bar->Open();
    Open();
    Tick(0);
}

// Draws first and counts down afterwards: with 4.4 s of 5 left the ring is filled to 0.88 and the
// label shows 4. A three-second frame still takes off just 0.1 s.
void ReviveUIPopup::Tick(float deltaTime) {
    if (engine::Image* filler = remainFiller.Get()) {
        filler->fillAmount = duration > 0 ? std::clamp(timing / duration, 0.0f, 1.0f) : 0.0f;
    }
    if (engine::Text* label = labelRemain.Get())
        label->text = std::to_string(std::max(0, Rounding::RoundToInt(timing)));
    timing -= std::min(deltaTime, longestStep);
    if (timing > 0) return;
    // Close sets onCancel to null, so the action is copied before it and run after it, when the
    // popup has already let go of its state.
    const Action cancel = onCancel;
    Close();
    if (cancel) cancel();
}

void ReviveUIPopup::OnClickVideo() {
    // The video may end long after the click, so the callback holds a Ref and looks the popup up
    // again instead of keeping a raw pointer.
    const engine::Ref<ReviveUIPopup> self(this);
    AdsExtension::ShowRewardedVideo(
        "Revive",
        [self] {
            if (ReviveUIPopup* popup = self.Get()) popup->Revive();
        },
        [] {
            if (MessageUIScreen* message = PopupManager::Get<MessageUIScreen>())
                message->InitUI(std::string("notice_no_video_available"_key));
        });
}

// With 29 gems the player gets the notice and the offer stays open with its countdown running;
// with 30 the charge is tried, and the revive follows just when it succeeds.
void ReviveUIPopup::OnClickGem() {
    UserManager& user = UserManager::Instance();
    if (user.GemData() < gemPrice) {
        if (MessageUIScreen* message = PopupManager::Get<MessageUIScreen>())
            message->InitUI(std::string("notice_not_enough_gem"_key));
        return;
    }
    if (!user.GemData(-gemPrice)) return;
    user.GemModifier(-gemPrice);
    Revive();
}

// Declining ends the offer the same way as running out of time: copy, close, then cancel.
void ReviveUIPopup::OnClickClose() {
    const Action cancel = onCancel;
    Close();
    if (cancel) cancel();
}

void ReviveUIPopup::Revive() {
    // A video reward can arrive after the offer has ended. Both actions are gone by then, so the
    // call is dropped here.
    if (!IsOpen()) return;
    if (InGamePauseScreen* pause = PopupManager::Get<InGamePauseScreen>()) pause->Close();
    const Action revive = onRevive;
    Close();
    if (revive) revive();
}

// Undoes what InitUI set up: the actions, the update hook and the currency bar. RemoveUpdate is
// given the same object and method pair that AddUpdate got, since that pair identifies the hook.
void ReviveUIPopup::Close() {
    onRevive = nullptr;
    onCancel = nullptr;
    GameUpdate::RemoveUpdate({this, &ReviveUIPopup::Tick});
    if (CurrencyUIPanel* bar = PopupManager::Get<CurrencyUIPanel>()) bar->Close();
    PopupBehaviour::Close();
}

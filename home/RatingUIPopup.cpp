/*
 * Asks for a store rating and makes sure the home tutorial goes on whichever way the prompt ends.
 * Closing without a rating continues it at once. Rate instead marks the close as rated, opens the
 * store page and waits for the game to resume, when the pause handler shows the thanks whose end
 * continues the tutorial. The rated_ flag is what links Rate to Close and keeps the tutorial from
 * starting while the player is in the store.
 */
#include "home/RatingUIPopup.h"

#include "core/Data.h"
#include "core/GameData.h"
#include "core/GameLauncher.h"
#include "core/GameMaster.h"
#include "core/GameSettings.h"
#include "core/LanguageKey.h"
#include "core/ui/MessageUIScreen.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UIText.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Image.h"
#include "progression/ProgressionUI.h"

RatingUIPopup& RatingUIPopup::Create(engine::Transform& layer) {
    const DialogParts parts = UIFactory::DialogScreen("RatingUIPopup", layer, {600, 560});
    parts.title.key = "title_rate_us"_key;
    parts.close.gameObject().SetActive(false);  // answered by its two buttons (or a tap outside, as "Later")
    engine::RectTransform& stars =
        UIFactory::Rect("Stars", parts.body.transform(), {{0.5f, 1}, {0.5f, 1}, {0, -180}, {460, 90}});
    // Five stars 92 apart, centred on the row: x runs -184, -92, 0, 92, 184, and a width of 84
    // leaves gaps of 8.
    for (int i = 0; i < 5; ++i) {
        ProgressionUI::Icon("Star" + std::to_string(i), stars,
                            Placement::Centre({-184 + 92 * static_cast<float>(i), 0}, {84, 84}))
            .sprite = ProgressionUI::Art("CommonUI", "IconSettingUI_Rate");
    }
    ProgressionUI::Caption("Message", parts.body.transform(), "notice_rate_us"_key, 30,
                           Placement::Centre({0, -40}, {520, 140}), UIStyle::textSoft);
    UIButton& later =
        UIFactory::CaptionButton("ButtonLater", parts.body.transform(), Placement::Centre({-135, -190}, {230, 90}),
                                 UIStyle::cancel, "label_later"_key, 32);
    UIButton& rate =
        UIFactory::CaptionButton("Button5Star", parts.body.transform(), Placement::Centre({135, -190}, {230, 90}),
                                 UIStyle::confirm, "label_5_star"_key, 32);
    RatingUIPopup& popup = parts.screen.gameObject().AddComponent<RatingUIPopup>();
    popup.popup = &parts.content.gameObject();
    popup.buttonLater = &later;
    popup.button5Star = &rate;
    // Switched on after the references are filled, because Awake takes the two buttons from them
    // to add its listeners.
    parts.screen.gameObject().SetActive(true);
    return popup;
}

void RatingUIPopup::Awake() {
    PopupBehaviour::Awake();
    blockOnEnable = true;
    if (UIButton* later = buttonLater.Get())
        later->AddListener(UIButton::Callback(this, &RatingUIPopup::ButtonLaterCallback));
    if (UIButton* rate = button5Star.Get()) rate->AddListener(UIButton::Callback(this, &RatingUIPopup::Rate));
}

void RatingUIPopup::ButtonLaterCallback() { Close(); }

void RatingUIPopup::Close() {
    // Read before the base class closes the popup, so that closing one that is not open does not
    // trigger the tutorial.
    const bool wasOpen = IsOpen();
    PopupBehaviour::Close();
    const bool rated = rated_;
    // Cleared on each close, so the next time the prompt is shown "Later" continues the tutorial
    // again.
    rated_ = false;
    // "Later" and a tap outside go on with the tutorial now; "5 stars" goes on after the thanks
    if (wasOpen && !rated) GameMaster::TriggerTutorial();
}

void RatingUIPopup::Rate() {
    // The vote is saved before the game is left for the store; without user data the store still
    // opens, just with nothing recorded.
    if (Data::User* user = GameData::Load<Data::User>()) {
        user->isVoted = true;
        (void)GameData::Save<Data::User>();
    }
    // Must be set before Close, which reads it to hold the tutorial back.
    rated_ = true;
    Close();
    const std::string url = StoreUrl();
    if (!engine::Device::OpenURL(url)) {
        // no store page opens, so no return to the game follows: go on at once
        engine::Debug::Log("rating: the store page " + url + " could not be opened");
        GameMaster::TriggerTutorial();
        return;
    }
    // Added once the page has opened. The pause on leaving arrives as true and is ignored; the
    // resume arrives as false and brings the thanks.
    GameLauncher::onApplicationPause.Add(engine::Delegate<void(bool)>(this, &RatingUIPopup::OnApplicationPauseHandler));
}

void RatingUIPopup::OnApplicationPauseHandler(bool pause) {
    if (pause) return;
    // Removed by an equal delegate (same object, same method), or each later return to the game
    // would thank the player again.
    GameLauncher::onApplicationPause.Remove(
        engine::Delegate<void(bool)>(this, &RatingUIPopup::OnApplicationPauseHandler));
    if (MessageUIScreen* message = PopupManager::Get<MessageUIScreen>()) {
        message->InitUI(std::string("notice_thanks_for_your_rating"_key), [] { GameMaster::TriggerTutorial(); });
    } else {
        // Without a message screen the thanks is skipped, but the tutorial must still go on.
        GameMaster::TriggerTutorial();
    }
}

std::string RatingUIPopup::StoreUrl() {
    // A missing or empty setting falls back to Android's market scheme with this app's identifier.
    std::string url = GameSettings::Get(storeUrlKey);
    if (url.empty()) url = "market://details?id=" + std::string(engine::Device::ApplicationIdentifier());
    return url;
}

/*
 * Runs the prize wheel that is paid for with a rewarded video. The base class draws and turns the
 * wheel; this class sets the prizes, puts the video before the spin and pays the result. Opening
 * leads either through a watched video to the spin and OnDone, or through the back button to a
 * plain exit. Both exits call Close and ReleasePause, because Close alone keeps the game paused.
 */
#include "run/ui/MagicianUIAdPopup.h"

#include "core/Data.h"
#include "core/GameData.h"
#include "core/LanguageKey.h"
#include "core/MonoUtil.h"
#include "core/ObjectPool.h"
#include "core/ui/MessageUIScreen.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "progression/CurrencyUIPanel.h"
#include "progression/TweenUIManager.h"
#include "progression/UserManager.h"
#include "services/AdsExtension.h"

#include <string>

MagicianUIAdPopup& MagicianUIAdPopup::Create(engine::Transform& layer) {
    return Build<MagicianUIAdPopup>(layer, "MagicianUIAdPopup", "label_magician_video_spin"_key.data());
}

void MagicianUIAdPopup::Awake() {
    MagicianUIPopup::Awake();
    if (UIButton* button = buttonBack.Get()) MonoUtil::AddListener(*button, {this, &MagicianUIAdPopup::OnClickBack});
}

void MagicianUIAdPopup::Open() {
    // The base Open already calls InitUI, so the prizes and the winning slot are settled here,
    // before any video is asked for.
    MagicianUIPopup::Open();
    if (UIButton* button = buttonBack.Get()) button->gameObject().SetActive(false);
    // The wait uses real time because the base Open has just paused the game.
    delayShowBackButton = true;
    (void)MonoUtil::Schedule(
        *this, backButtonSeconds, [this] { ShowBackButton(); }, MonoUtil::realTimeMode);
}

void MagicianUIAdPopup::ShowBackButton() {
    // The flag is cleared once the video has been watched or the player has left, so a late call
    // does not bring the button back.
    if (!delayShowBackButton || !IsOpen()) return;
    if (UIButton* button = buttonBack.Get()) button->gameObject().SetActive(true);
}

void MagicianUIAdPopup::InitUI() {
    listReward = {{GoodsType::Gem, 20}, {GoodsType::Coin, 300}, {GoodsType::Coin, 600},
                  {GoodsType::Gem, 10}, {GoodsType::Coin, 400}, {GoodsType::Coin, 600}};
    // The amounts are shown for coins too, since the coin slots differ only in their amounts.
    ShowPrizes(true);
    RandomIndexSlot();
}

void MagicianUIAdPopup::ButtonStartCallback() {
    if (IsSpinning()) return;
    const engine::Ref<MagicianUIAdPopup> self(this);
    // The base spin is not started here but in the success callback. When no video is available
    // the wheel stays open with its start button, so the player can try again.
    AdsExtension::ShowRewardedVideo(
        "Magician",
        [self] {
            if (MagicianUIAdPopup* popup = self.Get()) popup->OnVideoWatched();
        },
        [] {
            if (MessageUIScreen* message = PopupManager::Get<MessageUIScreen>())
                message->InitUI(std::string("notice_no_video_available"_key));
        });
}

void MagicianUIAdPopup::OnVideoWatched() {
    // If the popup was closed during the video, no spin starts and no prize is paid.
    if (!IsOpen()) return;
    delayShowBackButton = false;
    // The back button may have appeared while the video was playing; it must go before the wheel
    // turns.
    if (UIButton* button = buttonBack.Get()) button->gameObject().SetActive(false);
    MagicianUIPopup::ButtonStartCallback();
}

void MagicianUIAdPopup::OnDone() {
    const auto [type, value] = listReward[static_cast<std::size_t>(indexReward)];
    if (type == GoodsType::Gem) {
        // the account's gems, at once; the bar shows them fly in
        if (UserManager::Instance().GemData(value)) {
            if (CurrencyUIPanel* bar = PopupManager::Get<CurrencyUIPanel>()) bar->Open();
            TweenUIManager::Instance().Tween(GoodsType::Gem, value, WinningSlotPosition());
        }
    } else {
        if (Data::Battle* record = GameData::Load<Data::Battle>()) record->coin += value;
        TweenUIManager::Instance().Tween(GoodsType::InGameCoin, value, WinningSlotPosition());
    }
    (void)MonoUtil::Schedule(
        *this, closeSeconds,
        [this] {
            Close();
            ReleasePause();
            if (CurrencyUIPanel* bar = PopupManager::Get<CurrencyUIPanel>()) bar->Close();
            ObjectPool::DespawnGroup("NPC");
        },
        MonoUtil::realTimeMode);
}

void MagicianUIAdPopup::OnClickBack() {
    // Leaving is refused during the spin, so a started spin reaches its prize.
    if (IsSpinning()) return;
    delayShowBackButton = false;
    Close();
    ObjectPool::DespawnGroup("NPC");
    ReleasePause();
    AdsExtension::ShowInterstitial("AdMagician");
}

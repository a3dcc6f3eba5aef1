/*
 * Runs the daily supply pack: one card, one rewarded video and a countdown to the reset. InitUI
 * binds the saved record, builds the card, settles whether a new day has begun and then starts the
 * tick that OnInterval serves. A tap goes through ButtonDailyPackCallback to the video, and only
 * the video's reward callback reaches RewardSupplyPack, which pays and marks the pack taken. The
 * record's dailyPackSupply flag is the one source for the card's look, so each change to it is
 * followed by UpdateSupplyCard.
 */
#include "home/MonetizationUIScreen.h"

#include "core/Data.h"
#include "core/GameData.h"
#include "core/GameHooks.h"
#include "core/GameNetwork.h"
#include "core/GameUpdate.h"
#include "core/LanguageKey.h"
#include "core/ui/MessageUIScreen.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UIText.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "home/DayMark.h"
#include "home/MonetizationUICtrl.h"
#include "home/RewardUIPopup.h"
#include "progression/EquipManager.h"
#include "progression/ProgressionUI.h"
#include "progression/SaveScope.h"
#include "progression/UserManager.h"
#include "services/AdsExtension.h"

#include <algorithm>
#include <cstdio>

MonetizationUIScreen& MonetizationUIScreen::Create(engine::Transform& layer) {
    engine::RectTransform& root = UIFactory::Rect("MonetizationUIScreen", layer, Placement::Fill());
    // The root stays inactive until the component has its references. Activating it at the end
    // still leaves the screen closed, because Content, which is the popup part, remains inactive.
    root.gameObject().SetActive(false);
    engine::RectTransform& content = UIFactory::Rect("Content", root, Placement::Fill());
    content.gameObject().SetActive(false);
    UIFactory::Backdrop("Backdrop", content, UIStyle::sky, UIStyle::skyLow, 0.5f);
    UIText& title = ProgressionUI::Caption("Title", content, "title_monetization"_key, 48,
                                           Placement::TopBand(110, 80, 40), UIStyle::gold);
    title.fontStyle = engine::FontStyle::Bold;
    UIText& heading = ProgressionUI::Caption("Daily", content, "pack_daily_title"_key, 34,
                                             Placement::TopBand(230, 50, 40), UIStyle::text);
    heading.fontStyle = engine::FontStyle::Bold;
    UIText& left =
        ProgressionUI::Caption("LabelDailyTimeLeft", content, "", 28, Placement::TopBand(280, 40, 40), UIStyle::gem);
    // Only the key is set here; the tick later supplies the time as its argument.
    left.key = "pack_daily_time_left"_key;
    engine::RectTransform& packs = UIFactory::Rect("DailyPack", content, Placement::TopBand(530, 440, 40));
    UIButton& back = UIFactory::CaptionButton("ButtonBack", content, {{0.5f, 0}, {0.5f, 0}, {0, 100}, {300, 100}},
                                              UIStyle::cancel, "label_back"_key, 36);

    MonetizationUIScreen& screen = root.gameObject().AddComponent<MonetizationUIScreen>();
    screen.popup = &content.gameObject();
    screen.buttonBack = &back;
    screen.labelDailyTimeLeft = &left;
    screen.dailyPackContent = &packs;
    root.gameObject().SetActive(true);
    return screen;
}

void MonetizationUIScreen::InitUI() {
    monetizationData = GameData::Load<Data::Monetization>();
    // Comes after the record is loaded, because the card's first look reads it, and before the day
    // check, because a reset redraws the card.
    InitDailyPack();
    if (UIButton* button = buttonBack.Get()) button->AddListener({this, &MonetizationUIScreen::Close});
    if (monetizationData) {
        switch (DayMark::Check(monetizationData->dayCheckmark)) {
            // With no earlier day to compare, the mark is stored and the pack's state is left
            // alone; only a changed day resets it.
            case DayMark::Change::First:
                monetizationData->dayCheckmark = DayMark::Today();
                (void)GameData::Save<Data::Monetization>();
                break;
            case DayMark::Change::New:
                ResetDailyPack();
                break;
            case DayMark::Change::Same:
                break;
        }
    }
    // Must run before the tick is subscribed: OnInterval can only move resetAt earlier, so it
    // needs a real midnight to start from.
    RemainCalculate();
    GameUpdate::Subscribe(GameUpdate::FrameCallback(this, &MonetizationUIScreen::OnInterval), 1, true);
}

void MonetizationUIScreen::InitDailyPack() {
    engine::RectTransform* parent = dailyPackContent.Get();
    // A card already built is kept, so a repeated call adds no second one.
    if (!parent || !dailyPack.empty()) return;
    MonetizationUICtrl& card = CreateMonetizationUICtrl(*parent);
    // The card's callback holds a Ref instead of a bare pointer, so a tap after the screen is gone
    // does nothing.
    const engine::Ref<MonetizationUIScreen> self(this);
    // The third line promises a random material without naming it; the id is drawn only when the
    // pack is paid.
    card.Init(std::string("pack_daily_supply_name"_key),
              {{GoodsType::Gem, 0, supplyGems},
               {GoodsType::Material, supplyFixedMaterial, supplyMaterialCount},
               {GoodsType::RandMaterial, 0, supplyMaterialCount}},
              [self] {
                  if (MonetizationUIScreen* screen = self.Get()) screen->ButtonDailyPackCallback(0);
              });
    dailyPack.emplace_back(&card);
    UpdateSupplyCard();
}

MonetizationUICtrl& MonetizationUIScreen::CreateMonetizationUICtrl(engine::Transform& parent) {
    MonetizationUICtrl& card = MonetizationUICtrl::Create(parent);
    card.transform().SetLocalPosition({0, 0, 0});
    card.transform().SetLocalScale({1, 1, 1});
    return card;
}

void MonetizationUIScreen::UpdateSupplyCard() {
    MonetizationUICtrl* card = dailyPack.empty() ? nullptr : dailyPack[0].Get();
    if (!card) return;
    // Without a record the pack shows as free, though the button callback then refuses to start a
    // video.
    const bool taken = monetizationData && monetizationData->dailyPackSupply;
    card->Disable(taken);
    card->SetPrice(taken ? MonetizationUICtrl::statusClaimed : MonetizationUICtrl::statusFree);
}

void MonetizationUIScreen::ResetDailyPack() {
    if (!monetizationData) return;
    // The day mark is saved together with the cleared state, so the next start on the same day
    // does not reset a pack taken in the meantime.
    monetizationData->dayCheckmark = DayMark::Today();
    monetizationData->ResetDailyPack();
    (void)GameData::Save<Data::Monetization>();
    UpdateSupplyCard();
}

void MonetizationUIScreen::RemainCalculate() {
    resetAt = GameNetwork::Tomorrow();
    dailyRemain = DayMark::SecondsUntil(resetAt);
}

void MonetizationUIScreen::OnInterval(float /*interval*/) {
    // a clock set back (the web time replacing the device's) must not stretch the countdown past its midnight
    resetAt = std::min(resetAt, GameNetwork::Tomorrow());
    // Once midnight passes, Tomorrow() is already a day further on, but the minimum above keeps
    // the old resetAt, so this test succeeds. RemainCalculate then moves resetAt forward; without
    // it every later tick would reset the pack again.
    if (GameNetwork::Current() >= resetAt) {
        ResetDailyPack();
        RemainCalculate();
    } else {
        dailyRemain = DayMark::SecondsUntil(resetAt);
    }
    timeSpan = GameUtil::ToTimespan(dailyRemain);
    if (UIText* label = labelDailyTimeLeft.Get()) label->Text(std::vector<FormatArg>{TimeLeftText(dailyRemain)});
}

std::string MonetizationUIScreen::TimeLeftText(int seconds) {
    // A negative remainder shows as zero. For 18429 seconds the parts are 18429 / 3600 = 5, 307 %
    // 60 = 7 and 18429 % 60 = 9, giving "5h 7m 9s". Hours are not wrapped into days.
    seconds = std::max(0, seconds);
    char text[48];
    std::snprintf(text, sizeof text, "%dh %dm %ds", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

void MonetizationUIScreen::ButtonDailyPackCallback(int index) {
    // Nothing is marked as taken here, so a video that fails to show leaves the pack free for
    // another try.
    if (index != 0 || !monetizationData || monetizationData->dailyPackSupply) return;
    const engine::Ref<MonetizationUIScreen> self(this);
    AdsExtension::ShowRewardedVideo(
        "DailyPackSupply",
        [self] {
            if (MonetizationUIScreen* screen = self.Get()) screen->RewardSupplyPack();
        },
        [] {
            if (MessageUIScreen* message = PopupManager::Get<MessageUIScreen>()) {
                message->InitUI(std::string("notice_no_video_available"_key));
            }
        });
}

void MonetizationUIScreen::RewardSupplyPack() {
    // once a day, whatever the card showed when the video began
    if (!monetizationData || monetizationData->dailyPackSupply) return;
    // The end is exclusive, so the draw is 1, 2, 3 or 4. It is kept in a local because the same id
    // must be both paid and shown in the popup.
    const int material = engine::Random::Range(supplyRandomMaterialFirst, supplyRandomMaterialEnd);
    UserManager& user = UserManager::Instance();
    {
        SaveScope reward;  // the materials, the gems and the pack taken in one write
        EquipManager::Instance().AddListMaterial(
            {{material, supplyMaterialCount}, {supplyFixedMaterial, supplyMaterialCount}});
        (void)user.GemData(supplyGems);
        // Set inside the scope with the goods, so that the save cannot hold the reward without the
        // taken mark, or the mark without the reward.
        monetizationData->dailyPackSupply = true;
        (void)SaveScope::Save<Data::Monetization>();
    }
    user.GemModifier(supplyGems);
    (void)GameHooks::PlaySound("sfx_32");  // a reward paid
    UpdateSupplyCard();
    if (RewardUIPopup* rewards = PopupManager::Get<RewardUIPopup>()) {
        // Lists what was really paid: if 3 was drawn, 30 gems, five of material 6 and five of
        // material 3.
        rewards->InitUI({{GoodsType::Gem, 0, supplyGems},
                         {GoodsType::Material, supplyFixedMaterial, supplyMaterialCount},
                         {GoodsType::Material, material, supplyMaterialCount}},
                        nullptr);
    }
}

/*
 * Runs the daily gifts from the day check to the payout. InitUI binds the saved record and starts
 * the day logic, or waits for the network event to do so. From then on a one-second tick lowers
 * the cooldown, refreshes the time to midnight and starts the gifts over when the day changes.
 * Watching goes from ButtonWatchCallback through the rewarded video to RewardCallback, which pays
 * the gift, sets the cooldown and shows the reward, whose closing action opens this popup again.
 * The saved claim count drives it all: it picks the next gift, covers the taken cards and ends the
 * day's gifts at giftCount.
 */
#include "home/DailyGiftUIPopup.h"

#include "core/Data.h"
#include "core/GameData.h"
#include "core/GameHooks.h"
#include "core/GameMaster.h"
#include "core/GameNetwork.h"
#include "core/GameUpdate.h"
#include "core/LanguageKey.h"
#include "core/ObjectPool.h"
#include "core/ui/MessageUIScreen.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UIText.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "home/DailyGiftItemUICtrl.h"
#include "home/DayMark.h"
#include "home/MainUIScreen.h"
#include "home/RewardUIPopup.h"
#include "progression/ProgressionUI.h"
#include "progression/SaveScope.h"
#include "progression/UserManager.h"
#include "services/AdsExtension.h"
#include "services/Tracking.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace {

// The six gifts in order: coins as a share of coin pack 0, or a fixed amount; the cooldown after taking one.
struct GiftRow {
    GoodsType type;
    double coinShare;  // of coin pack 0, for coins
    int amount;        // for the others
    int cooldown;      // seconds
};
// The order is the order of payment, and row 0 is gift 1. The cooldown in a row is the wait after
// that gift, so the last row needs none; the other five add up to 2040 seconds, or 34 minutes.
// Raising giftCount without adding a row would leave a zero-filled gift at the end.
constexpr std::array<GiftRow, DailyGiftUIPopup::giftCount> gifts{{
    {GoodsType::Coin, 0.5, 0, 60},
    {GoodsType::Gem, 0, 5, 180},
    {GoodsType::Coin, 0.625, 0, 300},
    {GoodsType::Gem, 0, 10, 600},
    {GoodsType::Coin, 0.75, 0, 900},
    {GoodsType::SilverKey, 0, 1, 0},
}};

}  // namespace

// A number outside 1 to giftCount gives an empty gift with no cooldown. Coin amounts are worked
// out at each call from the current value of pack 0 and cut to whole coins: a value of 1001 with
// share 0.625 gives 625.625, so 625.
DailyGiftUIPopup::Gift DailyGiftUIPopup::GiftOf(int number) {
    if (number < 1 || number > giftCount) return {};
    const GiftRow& row = gifts[static_cast<std::size_t>(number - 1)];
    const int amount = row.type == GoodsType::Coin
                           ? static_cast<int>(std::trunc(GameMaster::GetCoinPackValue(0) * row.coinShare))
                           : row.amount;
    return {{row.type, 0, amount}, row.cooldown};
}

// The time labels get only their text keys here; UpdateUI, UpdateWatchButton and the tick fill in
// the time.
DailyGiftUIPopup& DailyGiftUIPopup::Create(engine::Transform& layer) {
    const DialogParts dialog = UIFactory::DialogScreen("DailyGiftUIPopup", layer, {620, 780});
    dialog.title.key = "title_daily_gift"_key;
    engine::Transform& body = dialog.body.transform();
    UIText& remain =
        ProgressionUI::Caption("LabelRemaining", body, "", 28, Placement::TopBand(140, 44, 30), UIStyle::textSoft);
    remain.key = "daily_gift_reset_in"_key;
    // Sized for two rows of three cards: 3 x 150 + 2 x 24 = 498 wide and 2 x 150 + 24 = 324 high.
    engine::RectTransform& cards = UIFactory::Rect("Rewards", body, Placement::Centre({0, 20}, {520, 330}));
    auto& grid = cards.gameObject().AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {DailyGiftItemUICtrl::size, DailyGiftItemUICtrl::size};
    grid.spacing = {24, 24};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    grid.childAlignment = engine::TextAnchor::MiddleCenter;

    UIButton& watch =
        UIFactory::Button("ButtonWatch", body, {{0.5f, 0}, {0.5f, 0}, {0, 130}, {300, 96}}, UIStyle::confirm);
    engine::Image& video = ProgressionUI::Icon("IconAds", watch.transform(), Placement::Centre({-96, 0}, {60, 60}));
    ProgressionUI::SetArt(video, "CommonUI", "IconUI_Video");
    UIText& caption = ProgressionUI::Caption("Caption", watch.transform(), "daily_gift_watch"_key, 34,
                                             Placement::Centre({30, 0}, {200, 70}));
    caption.fontStyle = engine::FontStyle::Bold;
    UIText& cooldown =
        ProgressionUI::Caption("LabelCooldown", body, "", 28, {{0.5f, 0}, {0.5f, 0}, {0, 48}, {520, 44}}, UIStyle::gem);
    cooldown.key = "daily_gift_next_in"_key;
    // The template sits in its own holder, outside the grid, so that it is not laid out as a
    // seventh gift.
    DailyGiftItemUICtrl& card = DailyGiftItemUICtrl::Create(ProgressionUI::TemplateHolder(dialog.content));

    DailyGiftUIPopup& popup = dialog.screen.gameObject().AddComponent<DailyGiftUIPopup>();
    popup.popup = &dialog.content.gameObject();
    popup.buttonClose = &dialog.close;
    popup.buttonWatch = &watch;
    popup.labelCooldown = &cooldown;
    popup.labelRemaining = &remain;
    popup.rewardContent = &cards;
    popup.dailyGiftItem = &card;
    dialog.screen.gameObject().SetActive(true);
    return popup;
}

// The record must be bound before RefreshTimeCalculate, which reads it. A second call would add
// the button listeners again.
void DailyGiftUIPopup::InitUI() {
    dailyGiftData = GameData::Load<Data::DailyGift>();
    if (GameNetwork::isInitialized) {
        RefreshTimeCalculate();
    } else {
        GameNetwork::onInitialized.Add(engine::Delegate<void()>(this, &DailyGiftUIPopup::OnNetworkReconnect));
        ShowHomeButton(false);
    }
    if (UIButton* button = buttonClose.Get()) button->AddListener({this, &DailyGiftUIPopup::Close});
    if (UIButton* button = buttonWatch.Get()) button->AddListener({this, &DailyGiftUIPopup::ButtonWatchCallback});
}

void DailyGiftUIPopup::ShowHomeButton(bool shown) {
    MainUIScreen* home = PopupManager::Get<MainUIScreen>();
    if (UIButton* button = home ? home->buttonDailyGift.Get() : nullptr) button->gameObject().SetActive(shown);
}

// Runs the start-up that InitUI put off, then removes itself so that later network events do not
// repeat it. The home button comes back only after the day has been checked.
void DailyGiftUIPopup::OnNetworkReconnect() {
    if (!GameNetwork::isInitialized) return;
    RefreshTimeCalculate();
    GameNetwork::onInitialized.Remove(engine::Delegate<void()>(this, &DailyGiftUIPopup::OnNetworkReconnect));
    ShowHomeButton(true);
}

// Called at start-up and again from the tick when the day changes.
void DailyGiftUIPopup::RefreshTimeCalculate() {
    RefreshDailyReward();
    remaining = DayMark::SecondsToTomorrow();
    GameUpdate::Subscribe(GameUpdate::FrameCallback(this, &DailyGiftUIPopup::OnInterval), 1, true);
}

// Compares the saved day with today and starts the count over if they differ. Storing today's mark
// keeps the following ticks from resetting again. Nothing is saved here: the new day reaches the
// disk with a later save, such as the one in RewardCallback, and until then a restart simply finds
// the old day and resets again.
void DailyGiftUIPopup::RefreshDailyReward() {
    if (!dailyGiftData) return;
    switch (DayMark::Check(dailyGiftData->lastLogin)) {
        case DayMark::Change::First:
            dailyGiftData->claim = 0;
            dailyGiftData->lastLogin = DayMark::Today();
            break;
        case DayMark::Change::New:
            // Yesterday's wait must not hold back the first gift of the new day.
            cooldown = 0;
            dailyGiftData->claim = 0;
            dailyGiftData->lastLogin = DayMark::Today();
            UpdateUI();
            break;
        case DayMark::Change::Same:
            break;
    }
}

void DailyGiftUIPopup::OnInterval(float interval) {
    if (cooldown > 0) {
        // Only whole seconds count. After 75.9 seconds away a cooldown of 60 becomes -15, which
        // the next line lifts to 0.
        cooldown -= static_cast<int>(std::trunc(interval));
        if (cooldown <= 0) cooldown = 0;
        UpdateWatchButton();
    }
    // read from the clock, so the time away (handed in at start and on resume) is never counted twice
    remaining = DayMark::SecondsToTomorrow();
    // RefreshTimeCalculate also redraws the cards, so a popup left open over midnight shows the
    // new day's gifts.
    if (DayMark::Check(dailyGiftData ? dailyGiftData->lastLogin : std::string()) == DayMark::Change::New) {
        RefreshTimeCalculate();
    }
    timeSpan = GameUtil::ToTimespan(remaining);
    if (UIText* label = labelRemaining.Get()) label->Text(std::vector<FormatArg>{ClockText(remaining)});
}

void DailyGiftUIPopup::Open() {
    if (!GameNetwork::isInitialized || !dailyGiftData) return;
    // The day may have changed since the last tick, and the claim count tested next depends on it.
    RefreshDailyReward();
    if (dailyGiftData->claim <= 0) {
        ButtonWatchCallback();
        return;
    }
    // The cards are rebuilt before the base class shows the popup, so it never opens with an old
    // count.
    UpdateUI();
    PopupBehaviour::Open();
}

// Rebuilds all the cards from the claim count: with claim 2, cards 1 and 2 are covered and 3 to 6
// show their quantity. At 6 the watch button is hidden altogether, while during a cooldown it
// stays visible but cannot be pressed.
void DailyGiftUIPopup::UpdateUI() {
    ClearRewardContent();
    const int claim = dailyGiftData ? dailyGiftData->claim : 0;
    for (int n = 1; n <= giftCount; ++n) {
        const Gift gift = GiftOf(n);
        CreateDailyGiftUIItemCtrl(gift.reward.type, gift.reward.quantity, claim >= n);
    }
    if (UIButton* button = buttonWatch.Get()) button->gameObject().SetActive(claim < giftCount);
    UpdateWatchButton();
    if (UIText* label = labelRemaining.Get()) label->Text(std::vector<FormatArg>{ClockText(remaining)});
}

void DailyGiftUIPopup::UpdateWatchButton() {
    if (UIButton* button = buttonWatch.Get()) button->SetInteractable(cooldown <= 0);
    if (UIText* label = labelCooldown.Get()) {
        label->gameObject().SetActive(cooldown > 0);
        if (cooldown > 0) label->Text(std::vector<FormatArg>{ClockText(cooldown)});
    }
}

// Returns the cards to the pool for the next rebuild. Cards that are gone or already inactive are
// passed over, so none is handed back a second time from here.
void DailyGiftUIPopup::ClearRewardContent() {
    for (const auto& ref : listDailyGiftItem) {
        if (DailyGiftItemUICtrl* card = ref.Get(); card && card->gameObject().activeSelf()) {
            ObjectPool::Despawn(card->gameObject());
        }
    }
    listDailyGiftItem.clear();
}

void DailyGiftUIPopup::CreateDailyGiftUIItemCtrl(GoodsType goodsType, int value, bool disabled) {
    DailyGiftItemUICtrl* original = dailyGiftItem.Get();
    engine::RectTransform* content = rewardContent.Get();
    if (!original || !content) return;
    engine::GameObject& copy = ObjectPool::Spawn(original->gameObject(), content);
    // A card from the pool may keep its earlier place among its siblings; moving it to the end
    // keeps the cards in gift order.
    copy.transform().SetAsLastSibling();
    copy.transform().SetLocalPosition({0, 0, 0});
    copy.transform().SetLocalScale({1, 1, 1});
    DailyGiftItemUICtrl* card = copy.GetComponent<DailyGiftItemUICtrl>();
    if (!card) return;
    card->InitUI(goodsType, value);
    // Must follow InitUI, which always uncovers the card.
    card->Disable(disabled);
    listDailyGiftItem.emplace_back(card);
}

void DailyGiftUIPopup::ButtonWatchCallback() {
    // Open calls this directly as well, without the button, so the conditions are tested here and
    // not left to the button's state.
    if (cooldown > 0 || !dailyGiftData || dailyGiftData->claim >= giftCount) return;
    Close();
    // The popup may be destroyed before the video ends; the reference then gives null and the
    // callback does nothing.
    const engine::Ref<DailyGiftUIPopup> self(this);
    AdsExtension::ShowRewardedVideo(
        "DailyGift",
        [self] {
            if (DailyGiftUIPopup* popup = self.Get()) popup->RewardCallback();
        },
        [] {
            // Without a video neither the count nor the cooldown changes, so the same gift can be
            // tried again.
            if (MessageUIScreen* message = PopupManager::Get<MessageUIScreen>()) {
                message->InitUI(std::string("notice_no_video_available"_key));
            }
        });
}

void DailyGiftUIPopup::RewardCallback() {
    // six a day, whatever the popup showed when the video began
    if (!dailyGiftData || dailyGiftData->claim >= giftCount) return;
    // The gift is picked from the count as it stands now. With claim 2 this is gift 3, the count
    // becomes 3 and the cooldown 300 seconds. If the day changed during the video, the count is 0
    // again and gift 1 is paid.
    const Gift gift = GiftOf(dailyGiftData->claim + 1);
    UserManager& user = UserManager::Instance();
    {
        SaveScope reward;  // the count and the gift in one write
        ++dailyGiftData->claim;
        (void)SaveScope::Save<Data::DailyGift>();
        switch (gift.reward.type) {
            case GoodsType::Coin:
                (void)user.CoinData(gift.reward.quantity);
                break;
            case GoodsType::Gem:
                (void)user.GemData(gift.reward.quantity);
                break;
            case GoodsType::SilverKey:
                (void)user.SilverKeyData(gift.reward.quantity);
                break;
            default:
                break;
        }
    }
    (void)GameHooks::PlaySound("sfx_32");  // a reward paid
    // The calls in the scope change the stored balances; these follow for coins and gems once the
    // scope has closed.
    if (gift.reward.type == GoodsType::Coin) user.CoinModifier(gift.reward.quantity);
    if (gift.reward.type == GoodsType::Gem) user.GemModifier(gift.reward.quantity);
    const bool last = dailyGiftData->claim >= giftCount;
    if (last) Tracking::LogEventML_WatchFullDailyGift();

    // Set before the reward popup appears, so the wait already runs while the player looks at the
    // reward.
    cooldown = gift.cooldown;
    UpdateWatchButton();
    RewardUIPopup* rewards = PopupManager::Get<RewardUIPopup>();
    // The gift is already paid and saved by now, so a missing reward popup costs only the display.
    if (!rewards) return;
    const engine::Ref<DailyGiftUIPopup> self(this);
    std::function<void()> reopen;
    // After the last gift there is nothing left to watch, so the action stays empty. Otherwise
    // Open shows the cards again, or, if midnight has passed meanwhile, goes straight to the new
    // day's first video.
    if (!last) {
        reopen = [self] {
            if (DailyGiftUIPopup* popup = self.Get()) popup->Open();
        };
    }
    rewards->InitUI({gift.reward}, std::move(reopen));
}

// 18429 seconds give 5 hours, 7 minutes and 9 seconds, so "05:07:09"; 90000 give "25:00:00", as
// hours do not wrap into days. Negative values show as zero, and even the largest int fits the
// buffer.
std::string DailyGiftUIPopup::ClockText(int seconds) {
    seconds = std::max(0, seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

/*
 * Runs the login calendar from start-up to payout. InitUI makes the cards, and each card's button
 * leads back to ClaimRewardCallback, which pays the day, raises the claim counter and redraws.
 * RefreshDailyReward moves the calendar itself, at most one step per call, and runs at start-up or
 * once the network is ready, on opening and after a claim. Screen and cards share only the saved
 * Data::DailyReward record, where login is the day reached and claim the last day paid, so the
 * cards must be updated after each change to it.
 */
#include "home/DailyRewardUIScreen.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/GameHooks.h"
#include "core/GameNetwork.h"
#include "core/LanguageKey.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UIText.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "home/DailyRewardUICtrl.h"
#include "home/DayMark.h"
#include "home/MainUIScreen.h"
#include "home/RewardUIPopup.h"
#include "home/ShopManager.h"
#include "progression/EquipManager.h"
#include "progression/ProgressionUI.h"
#include "progression/SaveScope.h"
#include "progression/UserManager.h"
#include "services/Tracking.h"

#include <string>

namespace {

constexpr engine::Vector2 dayCardSize{660, 112};

// A uniform pick among every item row of `quality`, whatever its type; 0 when there is none.
int RandomItemOfQuality(int quality) {
    const auto* items = GameConfig::Get<Config::Item>();
    if (!items) return 0;
    std::vector<int> ids;
    for (const Config::ItemBase& row : items->listData) {
        if (row.quality == quality) ids.push_back(row.id);
    }
    // The empty check guards the index, and Range must exclude its upper bound: three ids give
    // indexes 0 to 2. Since 0 reports "none", no item row may use it as its id.
    return ids.empty() ? 0 : ids[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
}

}  // namespace

DailyRewardUIScreen& DailyRewardUIScreen::Create(engine::Transform& layer) {
    engine::RectTransform& root = UIFactory::Rect("DailyRewardUIScreen", layer, Placement::Fill());
    // The root stays inactive until the component has its references, so nothing on it starts half
    // wired. The content object is what opens and closes; it remains inactive when the root is
    // switched on at the end.
    root.gameObject().SetActive(false);
    engine::RectTransform& content = UIFactory::Rect("Content", root, Placement::Fill());
    content.gameObject().SetActive(false);
    UIFactory::Backdrop("Backdrop", content, UIStyle::sky, UIStyle::skyLow, 0.5f);
    UIText& title = ProgressionUI::Caption("Title", content, "title_daily_reward"_key, 48,
                                           Placement::TopBand(110, 80, 40), UIStyle::gold);
    title.fontStyle = engine::FontStyle::Bold;
    ProgressionUI::Caption("Hint", content, "daily_reward_hint"_key, 26, Placement::TopBand(170, 40, 40),
                           UIStyle::textSoft);
    engine::RectTransform& days =
        ProgressionUI::ScrollGrid("Days", content, {{0, 0}, {1, 1}, {0, -15}, {-30, -410}}, dayCardSize, 1, {0, 8});
    UIButton& back = UIFactory::CaptionButton("ButtonBack", content, {{0.5f, 0}, {0.5f, 0}, {0, 100}, {300, 100}},
                                              UIStyle::cancel, "label_back"_key, 36);

    DailyRewardUIScreen& screen = root.gameObject().AddComponent<DailyRewardUIScreen>();
    screen.popup = &content.gameObject();
    screen.buttonBack = &back;
    screen.rewardContent = &days;
    root.gameObject().SetActive(true);
    return screen;
}

void DailyRewardUIScreen::InitUI() {
    if (GameNetwork::isInitialized) {
        // Refreshing before the cards are made lets their first UpdateUI read today's counters. In
        // the other branch the cards start from the old record and are redrawn by
        // OnNetworkReconnect.
        RefreshDailyReward();
    } else {
        GameNetwork::onInitialized.Add(engine::Delegate<void()>(this, &DailyRewardUIScreen::OnNetworkReconnect));
        ShowHomeButton(false);
    }
    if (const auto* table = GameConfig::Get<Config::DailyReward>()) {
        for (const Config::DailyRewardBase& row : table->listData) {
            DailyRewardUICtrl& card = CreateDailyRewardUICtrl();
            listDailyRewardUICtrl.emplace_back(&card);
            // The row id doubles as the day number. Ids must run 1, 2, 3 without a gap, because
            // claim rises by one and only day claim + 1 can be claimed next.
            AddClaimRewardCallback(row.id, card);
        }
    }
    if (UIButton* button = buttonBack.Get()) button->AddListener({this, &DailyRewardUIScreen::Close});
}

void DailyRewardUIScreen::ShowHomeButton(bool shown) {
    MainUIScreen* home = PopupManager::Get<MainUIScreen>();
    if (UIButton* button = home ? home->buttonDailyReward.Get() : nullptr) button->gameObject().SetActive(shown);
}

DailyRewardUICtrl& DailyRewardUIScreen::CreateDailyRewardUICtrl() {
    engine::RectTransform* content = rewardContent.Get();
    DailyRewardUICtrl& card =
        DailyRewardUICtrl::Create(content ? static_cast<engine::Transform&>(*content) : transform(), dayCardSize);
    card.transform().SetLocalPosition({0, 0, 0});
    card.transform().SetLocalScale({1, 1, 1});
    return card;
}

void DailyRewardUIScreen::AddClaimRewardCallback(int day, DailyRewardUICtrl& card) {
    // The button's callback holds a reference it can test instead of a bare this, so a tap after
    // the screen is gone does nothing.
    const engine::Ref<DailyRewardUIScreen> self(this);
    card.InitUI(day, [self, day] {
        if (DailyRewardUIScreen* screen = self.Get()) screen->ClaimRewardCallback(day);
    });
}

void DailyRewardUIScreen::RefreshDailyReward() {
    Data::DailyReward* data = GameData::Load<Data::DailyReward>();
    const auto* table = GameConfig::Get<Config::DailyReward>();
    if (!data || !table) return;
    const DayMark::Change change = DayMark::Check(data->lastLogin);
    // Returning before any write is what makes repeated calls within one day free of effect,
    // including the login event below.
    if (change == DayMark::Change::Same) return;
    if (change == DayMark::Change::First) {
        data->login = 1;
    } else {
        const int days = static_cast<int>(table->listData.size());
        // With seven rows, login 7 and claim 7 restart at login 1 and claim 0. Login 7 with claim
        // 5 changes neither counter, so the two unpaid days stay available until they are claimed.
        if (data->login < days) {
            ++data->login;
        } else if (data->login == data->claim) {
            data->claim = 0;  // every day claimed: the calendar starts over
            data->login = 1;
        }
        // Reset on each later day, even when the calendar itself stands still, but not on the very
        // first one.
        if (Data::Shop* shop = GameData::Load<Data::Shop>()) shop->freeCoinAdWatched = 0;
    }
    // Needed in every branch: with the old mark left in place, the next call would count the same
    // day again.
    data->lastLogin = DayMark::Today();
    {
        // the day and the free coin videos it gives back belong together: neither may be counted twice
        SaveScope day;
        (void)SaveScope::Save<Data::DailyReward>();
        (void)SaveScope::Save<Data::Shop>();
    }
    Tracking::LogEventML_Login();
    if (ShopManager* shop = ShopManager::Existing()) shop->TrackingNotice();  // the free coin videos are back
}

void DailyRewardUIScreen::UpdateRewardUI() {
    // Must come before the loop, since the cards read the counters this call may change.
    RefreshDailyReward();
    for (const auto& ref : listDailyRewardUICtrl) {
        if (DailyRewardUICtrl* card = ref.Get()) card->UpdateUI();
    }
}

void DailyRewardUIScreen::Open() {
    UpdateRewardUI();
    PopupBehaviour::Open();
}

void DailyRewardUIScreen::Close() {
    PopupBehaviour::Close();
    // Runs a copy, so the callback may replace or clear onClosedTutorial while it is executing.
    if (const auto next = onClosedTutorial) next();
}

void DailyRewardUIScreen::OnNetworkReconnect() {
    // A call that comes too early keeps the subscription and waits for the next one.
    if (!GameNetwork::isInitialized) return;
    // Removal works by an equal object and method pair, so this delegate must match the one added
    // in InitUI. After it the handler no longer runs, and the home button can come back.
    GameNetwork::onInitialized.Remove(engine::Delegate<void()>(this, &DailyRewardUIScreen::OnNetworkReconnect));
    ShowHomeButton(true);
    UpdateRewardUI();
}

std::optional<std::vector<RewardData>> DailyRewardUIScreen::DrawRewards(const Config::DailyRewardBase& row) {
    std::vector<RewardData> lines = DailyRewardUICtrl::RewardsOf(row);
    // Only -1 means the day has no random item; any other quality must yield one or the whole day
    // is refused.
    if (row.itemQuality == -1) return lines;
    const int id = RandomItemOfQuality(row.itemQuality);
    if (id == 0) {
        engine::Debug::LogError("login calendar day " + std::to_string(row.id) + ": no item of quality " +
                                std::to_string(row.itemQuality) + " in the item table; nothing is paid");
        return std::nullopt;
    }
    // the random item's line (the last, when its quality has a card) becomes the item drawn
    if (!lines.empty() && RandomGoodsQuality(lines.back().type) >= 0) lines.pop_back();
    // A row of 20 gems and quality 2 enters as Gem and RandEquip2 and leaves as Gem and Equip with
    // the drawn id.
    lines.push_back({GoodsType::Equip, id, 1});
    return lines;
}

void DailyRewardUIScreen::ClaimRewardCallback(int day) {
    Data::DailyReward* data = GameData::Load<Data::DailyReward>();
    const auto* table = GameConfig::Get<Config::DailyReward>();
    const Config::DailyRewardBase* row = table ? table->GetData(day) : nullptr;
    if (!data || !row || !GameNetwork::isInitialized) return;
    // Checked against the record at the time of the tap, because the card may still show an older
    // state.
    if (!DailyRewardUICtrl::IsClaimable(day, data->login, data->claim)) return;
    // Drawn before the first grant, so a failed draw returns with nothing paid and the day still
    // claimable.
    const std::optional<std::vector<RewardData>> lines = DrawRewards(*row);
    if (!lines) return;

    UserManager& user = UserManager::Instance();
    int gems = 0;
    {
        SaveScope claim;  // every grant and the claim in one write
        for (const RewardData& line : *lines) {
            switch (line.type) {
                case GoodsType::Gem:
                    // Only gems the user data accepted are summed; GemModifier receives the total
                    // after the save scope has closed.
                    if (user.GemData(line.quantity)) gems += line.quantity;
                    break;
                case GoodsType::Energy:
                    (void)user.EnergyData(line.quantity);
                    break;
                case GoodsType::SilverKey:
                    (void)user.SilverKeyData(line.quantity);
                    break;
                case GoodsType::GoldenKey:
                    (void)user.GoldenKeyData(line.quantity);
                    break;
                case GoodsType::Material:
                    EquipManager::Instance().AddMaterial({line.idGoods, line.quantity});
                    break;
                case GoodsType::Equip: {
                    Data::ItemBase item;
                    item.id = line.idGoods;
                    item.level = 1;
                    item.slot = -1;
                    (void)EquipManager::Instance().AddItem(item);
                    break;
                }
                default:
                    break;
            }
        }
        // Moves the claimable day on by one, so a second tap on this day fails the IsClaimable
        // check above.
        ++data->claim;
        (void)SaveScope::Save<Data::DailyReward>();
    }
    user.GemModifier(gems);
    (void)GameHooks::PlaySound("sfx_32");  // a reward paid
    // The popup gets the same list that was granted, so it shows the item actually drawn and not
    // the random placeholder.
    if (RewardUIPopup* rewards = PopupManager::Get<RewardUIPopup>()) rewards->InitUI(*lines, nullptr);
    UpdateRewardUI();
}

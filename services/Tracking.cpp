/*
 * Turns game moments into analytics calls along two paths. User properties and events are packed
 * into records and handed to Tracker, with nothing kept here. Milestones go through the
 * Data::Tracking save record: a counter or flag there decides whether the signal is sent, so a
 * milestone does not repeat in a later session. Without that record milestones send nothing and
 * count nothing.
 */
#include "services/Tracking.h"

#include "core/Data.h"
#include "core/GameData.h"
#include "services/Tracker.h"

#include <algorithm>

namespace {

using Analytics::Feature_AD_STATUS;
using Analytics::Feature_IN_GAME;
using Analytics::ML_EVENT_TYPE;
using Analytics::Tracker;

void UserProperty(Analytics::USER_PROPERTIES_TYPE type, int value) {
    Tracker::SetUserProperties(Analytics::USER_PROPERTIES{type, std::to_string(value)});
}

// The live counters; null before the save records are loaded, when milestones do nothing.
Data::Tracking* Counters() { return GameData::Load<Data::Tracking>(); }
void SaveCounters() { GameData::Save<Data::Tracking>(); }

// Adds one to `counter`, saves, and sends `type` when the new value is `threshold`; whether it was sent.
bool CountTo(int Data::Tracking::*counter, int threshold, ML_EVENT_TYPE type) {
    Data::Tracking* tracking = Counters();
    if (!tracking) return false;
    const int value = ++(tracking->*counter);
    SaveCounters();
    // The new count is compared by equality: with threshold 3, counts 1 and 2 return false, 3
    // sends, and 4 onwards no longer matches.
    if (value != threshold) return false;
    Tracker::LogEventML(type);
    return true;
}

// Sets a once-flag, saves and sends `type`, unless the flag was set.
void Once(bool Data::Tracking::*flag, ML_EVENT_TYPE type) {
    Data::Tracking* tracking = Counters();
    if (!tracking || tracking->*flag) return;
    // Set and saved before the send, so the flag marks that the moment happened, whether or not a
    // controller was there to report it.
    tracking->*flag = true;
    SaveCounters();
    Tracker::LogEventML(type);
}

// Fills the fields both run events share; the caller must still set action_name, and result for a
// finished run.
Feature_IN_GAME RoomEvent(int chapter, int room, int count) {
    Feature_IN_GAME record;
    record.ingame_room = std::to_string(room);
    record.ingame_chapter = std::to_string(chapter);
    record.number_play_room = std::to_string(count);
    return record;
}

}  // namespace

void Tracking::UserLevel(int level) { UserProperty(Analytics::USER_PROPERTIES_TYPE::user_level, level); }
void Tracking::Engagement(int seconds) { UserProperty(Analytics::USER_PROPERTIES_TYPE::time_play, seconds); }
void Tracking::UserHighestRoom(int room) { UserProperty(Analytics::USER_PROPERTIES_TYPE::user_level_room, room); }
void Tracking::UserHighestChapter(int chapter) {
    UserProperty(Analytics::USER_PROPERTIES_TYPE::user_level_chapter, chapter);
}

void Tracking::AdReward(const std::string& adPosition, bool succeed) {
    Feature_AD_STATUS record;
    record.action_name = Feature_AD_STATUS::ActionName::_ads_reward;
    record.status_Ad_position = adPosition;
    record.status_result = succeed ? Feature_AD_STATUS::Result::_succeed : Feature_AD_STATUS::Result::_fail;
    Tracker::LogEvent(record);
}

void Tracking::AdInterstitial(const std::string& adPosition) {
    Feature_AD_STATUS record;
    record.action_name = Feature_AD_STATUS::ActionName::_force_ads;
    record.status_Ad_position = adPosition;
    record.status_result = Feature_AD_STATUS::Result::_succeed;
    Tracker::LogEvent(record);
}

void Tracking::InGame(int chapter, int room, int count) {
    Feature_IN_GAME record = RoomEvent(chapter, room, count);
    record.action_name = Feature_IN_GAME::ActionName::_start_level;
    Tracker::LogEvent(record);
}

// The leading bool picks this overload: InGame(1, 2, 3) reports a start, InGame(true, 1, 2, 3) a
// win.
void Tracking::InGame(bool result, int chapter, int room, int count) {
    Feature_IN_GAME record = RoomEvent(chapter, room, count);
    record.action_name = Feature_IN_GAME::ActionName::_finish_level;
    record.result = result ? Feature_IN_GAME::Result::_win : Feature_IN_GAME::Result::_lose;
    Tracker::LogEvent(record);
}

void Tracking::AdImpressionIS(const std::optional<std::string>& platform, const std::optional<std::string>& source,
                              const std::optional<std::string>& unit, const std::optional<std::string>& format,
                              const std::optional<std::string>& currency, const std::string& value) {
    Analytics::Feature_AD_IMPRESSION_IRON record;
    record.ad_platform = platform;
    record.ad_source = source;
    record.ad_unit_name = unit;
    record.ad_format = format;
    record.currency = currency;
    record.value = value;
    Tracker::LogEvent(record);
}

void Tracking::LogEventML_Login() {
    Data::Tracking* tracking = Counters();
    if (!tracking) return;
    // Post-increment, so the tests see the count before this login. From 0, the first call sends
    // nothing, the second sends D1, the fourth D3 and the eighth D7: the number is login days
    // after the first.
    const int before = tracking->loginDay++;
    if (before == 1) Tracker::LogEventML(ML_EVENT_TYPE::Signal_Login_D1);
    if (before == 3) Tracker::LogEventML(ML_EVENT_TYPE::Signal_Login_D3);
    if (before == 7) Tracker::LogEventML(ML_EVENT_TYPE::Signal_Login_D7);
    SaveCounters();
}

void Tracking::LogEventML_PassRoom10Chapter1() {
    const Data::Battle* battle = GameData::Load<Data::Battle>();
    // At least 10, not exactly 10, so a later gate can still report it; Once stops repeats.
    if (battle && battle->selectRoom >= 10)
        Once(&Data::Tracking::passRoom10Chapter1, ML_EVENT_TYPE::Signal_Play_game_pass_rom10_WM1);
}

void Tracking::LogEventML_ClearChapter() {
    Data::Tracking* tracking = Counters();
    if (!tracking) return;
    const int value = ++tracking->clearChapter;
    SaveCounters();
    // From 0, the first call makes value 1 and sends; the second makes it 2 and stays silent,
    // though it is still counted and saved.
    if (value < 2) Tracker::LogEventML(ML_EVENT_TYPE::Signal_Play_Game_clear_WM1);
}

void Tracking::LogEventML_GameOver() { CountTo(&Data::Tracking::gameOver, 3, ML_EVENT_TYPE::Signal_Loss_3_time); }

void Tracking::LogEventML_EquipFullSlot() {
    const Data::Equip* equip = GameData::Load<Data::Equip>();
    if (!equip) return;
    // An item whose slot is -1 is left out of the count.
    const auto equipped = std::count_if(equip->listItem.begin(), equip->listItem.end(),
                                        [](const Data::ItemBase& item) { return item.slot != -1; });
    // With 5 the flag stays clear, so a later call can still send; 6 or more sends once.
    if (equipped >= 6) Once(&Data::Tracking::equipFullSlot, ML_EVENT_TYPE::Signal_have_6_slot_items);
}

void Tracking::LogEventML_EquipUpgrade() {
    CountTo(&Data::Tracking::equipUpgrade, 5, ML_EVENT_TYPE::Signal_upgrade_item_5_times);
}

void Tracking::LogEventML_TalentUpgrade() {
    CountTo(&Data::Tracking::talentUpgrade, 5, ML_EVENT_TYPE::Signal_upgrade_talent_5_times);
}

void Tracking::LogEventML_WatchFullDailyGift() {
    // No count is checked here: the first call sends, so the caller must pick the right claim.
    Once(&Data::Tracking::watchFullDailyGift, ML_EVENT_TYPE::Signal_watch_daily_gift_6_ads);
}

void Tracking::LogEventML_WatchRewardVideoAds() {
    // CountTo is true on the fifth reward only, already counted and saved, so the combined total
    // read next includes it.
    if (CountTo(&Data::Tracking::videoRewardAds, 5, ML_EVENT_TYPE::Signal_watch_5_ads)) LogEventML_WatchAnythingAds();
}

void Tracking::LogEventML_WatchInterstitialAds() {
    if (CountTo(&Data::Tracking::interstitialAds, 10, ML_EVENT_TYPE::Signal_watch_10_force_ads))
        LogEventML_WatchAnythingAds();
}

void Tracking::LogEventML_WatchAnythingAds() {
    const Data::Tracking* tracking = Counters();
    // Both counters are summed: 5 rewarded and 15 interstitial, or 10 and 10, make 20.
    if (tracking && tracking->interstitialAds + tracking->videoRewardAds == 20)
        Tracker::LogEventML(ML_EVENT_TYPE::Signal_watch_20_ads);
}

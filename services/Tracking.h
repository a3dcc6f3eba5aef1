#pragma once
// What the game reports to analytics: user properties, the advert and run events, and the milestones, whose
// counters and once-flags live in the save record Data::Tracking (each change is saved at once). All static.

#include <optional>
#include <string>

class Tracking {
public:
    // User properties, as decimal texts.
    static void UserLevel(int level);
    static void Engagement(int seconds);  // the wallet's play counter
    static void UserHighestRoom(int room);
    static void UserHighestChapter(int chapter);

    // Events.
    static void AdReward(const std::string& adPosition, bool succeed);
    static void AdInterstitial(const std::string& adPosition);
    static void InGame(int chapter, int room, int count);               // a room started
    static void InGame(bool result, int chapter, int room, int count);  // a run finished, won or lost
    // Revenue of one shown advert; absent texts are not sent, `value` always is (empty when unknown).
    static void AdImpressionIS(const std::optional<std::string>& platform, const std::optional<std::string>& source,
                               const std::optional<std::string>& unit, const std::optional<std::string>& format,
                               const std::optional<std::string>& currency, const std::string& value);

    // Milestones.
    static void LogEventML_Login();                 // each new login day
    static void LogEventML_PassRoom10Chapter1();    // at every gate; the room of any chapter counts
    static void LogEventML_ClearChapter();          // the first clear of a new chapter
    static void LogEventML_GameOver();              // a lost run
    static void LogEventML_EquipFullSlot();         // the equip button
    static void LogEventML_EquipUpgrade();          // an item upgrade
    static void LogEventML_TalentUpgrade();         // a talent upgrade
    static void LogEventML_WatchFullDailyGift();    // the sixth daily-gift claim
    static void LogEventML_WatchRewardVideoAds();   // a rewarded video that paid
    static void LogEventML_WatchInterstitialAds();  // an interstitial that closed after a successful show
    static void LogEventML_WatchAnythingAds();      // from the two above at their thresholds
};

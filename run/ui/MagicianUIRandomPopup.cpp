/*
 * Fills the wheel with up to six prizes and hands out the one drawn. InitUI puts them in
 * listReward, whose order is the slot order, then lets the base show them and draw indexReward;
 * OnDone reads that same index once the spin is over. Two chained real-time timers then close the
 * popup and let its pause go.
 */
#include "run/ui/MagicianUIRandomPopup.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/GameMaster.h"
#include "core/LanguageKey.h"
#include "core/MonoUtil.h"
#include "core/ObjectPool.h"
#include "progression/TweenUIManager.h"
#include "services/AdsExtension.h"

MagicianUIRandomPopup& MagicianUIRandomPopup::Create(engine::Transform& layer) {
    return Build<MagicianUIRandomPopup>(layer, "MagicianUIRandomPopup", "label_magician_spin"_key.data());
}

void MagicianUIRandomPopup::InitUI() {
    // two of the first chapter's candidates and one of the angel's; what is missing is left out
    int c0 = 0;
    int c1 = 0;
    if (const auto* table = GameConfig::Get<Config::ExtraSkill>()) {
        const auto candidates = table->GetExtraSkill(1, 2);
        if (!candidates.empty()) c0 = candidates[0]->id;
        if (candidates.size() > 1) c1 = candidates[1]->id;
    }
    const auto* angel = GameConfig::Get<Config::NpcAngel>();
    const int a0 = angel ? angel->GetListAbilityID().front() : 0;
    listReward.clear();
    // Coins and abilities alternate round the wheel. A left-out ability moves the later prizes up:
    // with a0 at 0 the list has five entries and c0 sits at index 4 instead of 5.
    for (const Prize& prize : {Prize{GoodsType::Coin, 300}, Prize{GoodsType::Skill, c1}, Prize{GoodsType::Coin, 400},
                               Prize{GoodsType::Skill, a0}, Prize{GoodsType::Coin, 600}, Prize{GoodsType::Skill, c0}}) {
        if (prize.first != GoodsType::Skill || prize.second > 0) listReward.push_back(prize);
    }
    ShowPrizes(false);
    RandomIndexSlot();
}

void MagicianUIRandomPopup::OnDone() {
    const auto [type, value] = listReward[static_cast<std::size_t>(indexReward)];
    Data::Battle* record = GameData::Load<Data::Battle>();
    if (type == GoodsType::Skill) {
        // The new ability object passes straight into a shared_ptr, which owns it from here on.
        // The id goes into the record whether or not a handler is set.
        if (onAbilityWon)
            onAbilityWon(std::shared_ptr<Config::AbilityBase>(GameMaster::CreateInstanceAbilityClass(value)));
        if (record) record->listAbilityNPC.push_back(value);
    } else {
        if (record) record->coin += value;
        TweenUIManager::Instance().Tween(GoodsType::InGameCoin, value, WinningSlotPosition());
    }
    (void)MonoUtil::Schedule(
        *this, closeSeconds, [this] { End(); }, MonoUtil::realTimeMode);
}

void MagicianUIRandomPopup::End() {
    Close();
    (void)MonoUtil::Schedule(
        *this, releaseSeconds,
        [this] {
            // Runs after the close, so the game stays paused until the wheel has gone.
            ReleasePause();
            ObjectPool::DespawnGroup("NPC");
            AdsExtension::ShowInterstitial("RandomMagician");
        },
        MonoUtil::realTimeMode);
}

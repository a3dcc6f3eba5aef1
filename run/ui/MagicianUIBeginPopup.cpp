/*
 * Sets up a prize wheel with coins only and adds the prize drawn to the run record. The base class
 * handles the spin and calls OnDone when the wheel stops.
 */
#include "run/ui/MagicianUIBeginPopup.h"

#include "core/Data.h"
#include "core/GameData.h"
#include "core/LanguageKey.h"
#include "core/MonoUtil.h"
#include "core/ObjectPool.h"
#include "progression/TweenUIManager.h"

MagicianUIBeginPopup& MagicianUIBeginPopup::Create(engine::Transform& layer) {
    return Build<MagicianUIBeginPopup>(layer, "MagicianUIBeginPopup", "label_magician_spin"_key.data());
}

void MagicianUIBeginPopup::InitUI() {
    listReward.clear();
    // One entry per slot in wheel order; repeated amounts are separate slots, so 300 is drawn from
    // three of the six.
    for (const int coins : {300, 400, 300, 600, 300, 400}) listReward.emplace_back(GoodsType::Coin, coins);
    ShowPrizes(true);
    RandomIndexSlot();
}

void MagicianUIBeginPopup::OnDone() {
    const int coins = listReward[static_cast<std::size_t>(indexReward)].second;
    if (Data::Battle* record = GameData::Load<Data::Battle>()) record->coin += coins;
    TweenUIManager::Instance().Tween(GoodsType::InGameCoin, coins, WinningSlotPosition());
    (void)MonoUtil::Schedule(
        *this, closeSeconds,
        [this] {
            // Close does not end the pause, so ReleasePause has to follow it.
            Close();
            ReleasePause();
            ObjectPool::DespawnGroup("NPC");
        },
        MonoUtil::realTimeMode);
}

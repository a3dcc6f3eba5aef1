// The encounters of a run: the angel's gift, the devil's deal and its price, one encounter per room, the
// magician's wheel.

#include "RunScreensTestSupport.h"
#include "core/ObjectPool.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"
#include "engine/core/Transform.h"
#include "run/NPCController.h"
#include "run/ui/AngelsUIPopup.h"
#include "run/ui/DevilUIPopup.h"
#include "run/ui/MagicianUIRandomPopup.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace run_test {
namespace {

class LevelManagerNpcTest : public RunScreensTest {
protected:
    // A run in chapter 1 with its hero, and the angel and the devil summoned as an Empty room summons them.
    void StartWithNpcs() {
        StartRun();
        Run().SummonNPC(LevelManager::openAngel, "NPC_1", {1.2f, 0, 0}, nullptr);
        Run().SummonNPC(LevelManager::openDevil, "NPC_3", {-1.2f, 0, 0}, nullptr);
        ASSERT_EQ(NpcsOut(), 2);
    }
    static int NpcsOut() {
        engine::Transform* group = ObjectPool::FindGroup("NPC");
        int out = 0;
        for (int i = 0; group && i < group->childCount(); ++i) out += group->GetChild(i)->gameObject().activeSelf();
        return out;
    }
    // Touches an NPC: its controller's action, as the hero's trigger runs it.
    static void Touch(const char* name) {
        engine::Transform* group = ObjectPool::FindGroup("NPC");
        for (int i = 0; group && i < group->childCount(); ++i) {
            engine::GameObject& npc = group->GetChild(i)->gameObject();
            if (!npc.activeSelf() || npc.name.rfind(name, 0) != 0) continue;
            if (auto* controller = npc.GetComponent<NPCController>(); controller && controller->action) {
                const auto action = controller->action;
                action();
            }
        }
    }
    static AngelsUIPopup& Angel() { return *PopupManager::Get<AngelsUIPopup>(); }
    static DevilUIPopup& Devil() { return *PopupManager::Get<DevilUIPopup>(); }
    static long Count(const std::vector<int>& list, int id) { return std::count(list.begin(), list.end(), id); }
};

// The angel's pick is installed and recorded: once in the run's picks, twice since the gate (the angel records it
// once more); both NPCs leave and the pause is released.
TEST_F(LevelManagerNpcTest, TheAngelsPickIsInstalledAndRecorded) {
    StartWithNpcs();
    const std::size_t installed = Run().mainCharacter.Get()->abilityList.size();
    Touch("NPC_1");
    ASSERT_TRUE(Angel().IsOpen());
    EXPECT_TRUE(GameUpdate::isPause);
    EXPECT_EQ(NpcsOut(), 0);
    PopupManager::CloseTop();
    ASSERT_TRUE(Angel().IsOpen()) << "the angel's gift is always taken";
    const int id = Angel().listAbilityID[1];
    TapOn(*Angel().listAbilityButton[1]);
    EXPECT_FALSE(Angel().IsOpen());
    EXPECT_FALSE(GameUpdate::isPause);
    EXPECT_EQ(Run().mainCharacter.Get()->abilityList.size(), installed + 1);
    EXPECT_EQ(Run().mainCharacter.Get()->abilityList.back()->id, id);
    EXPECT_EQ(Battle().listAbility, std::vector<int>{id});
    EXPECT_EQ(Count(Battle().listAbilityNPC, id), 2);
}

// Both NPCs touched in one step open one encounter.
TEST_F(LevelManagerNpcTest, OneEncounterWhenBothAreTouchedAtOnce) {
    StartWithNpcs();
    engine::Transform* group = ObjectPool::FindGroup("NPC");
    std::vector<std::function<void()>> actions;
    for (int i = 0; i < group->childCount(); ++i) {
        if (auto* controller = group->GetChild(i)->gameObject().GetComponent<NPCController>()) {
            actions.push_back(controller->action);
        }
    }
    ASSERT_EQ(actions.size(), 2u);
    for (const auto& action : actions) action();
    EXPECT_NE(Angel().IsOpen(), Devil().IsOpen());
}

// The devil's price is a fifth of the base health; the health is then held within the new maximum, never lowered
// below what it was when it already fits.
TEST_F(LevelManagerNpcTest, TheDevilsPriceLowersTheMaximumAndKeepsHealthWithinIt) {
    struct Case {
        int health;
        int after;
    };
    StartWithNpcs();
    EntityBase& hero = *Run().mainCharacter.Get();
    for (const Case& c : {Case{100, 80}, Case{81, 80}, Case{80, 80}, Case{50, 50}}) {
        SCOPED_TRACE(c.health);
        hero.stats.hp.baseValue = 100;
        hero.stats.hpPercent.baseValue = 0;
        Run().mainCharacter.SetHealth(c.health);
        Run().devilHpCost = 0;
        Battle().listAbilityNPC.clear();
        Run().SummonNPC(LevelManager::openDevil, "NPC_3", {-1.2f, 0, 0}, nullptr);
        Touch("NPC_3");
        ASSERT_TRUE(Devil().IsOpen());
        ASSERT_TRUE(Devil().labelLose->args.has_value());
        EXPECT_EQ(std::get<std::int64_t>(Devil().labelLose->args->front().value), 20) << "the price shown";
        const int id = Devil().abilityID;
        TapOn(*Devil().buttonAccept);
        EXPECT_FALSE(Devil().IsOpen());
        EXPECT_FALSE(GameUpdate::isPause);
        EXPECT_EQ(hero.stats.hp.baseValue, 80);
        EXPECT_EQ(Run().mainCharacter.Health(), c.after);
        EXPECT_EQ(Run().devilHpCost, 20);
        EXPECT_EQ(Count(Battle().listAbilityNPC, id), 2);
    }
}

// Refusing the devil takes nothing, costs nothing, and the angel leaves too.
TEST_F(LevelManagerNpcTest, RefusingTheDevilTakesNothing) {
    StartWithNpcs();
    EntityBase& hero = *Run().mainCharacter.Get();
    const int base = hero.stats.hp.baseValue;
    const std::size_t installed = hero.abilityList.size();
    Touch("NPC_3");
    ASSERT_TRUE(Devil().IsOpen());
    TapOn(*Devil().buttonReject);
    EXPECT_FALSE(Devil().IsOpen());
    EXPECT_FALSE(GameUpdate::isPause);
    EXPECT_EQ(hero.stats.hp.baseValue, base);
    EXPECT_EQ(hero.abilityList.size(), installed);
    EXPECT_EQ(NpcsOut(), 0);
    Touch("NPC_1");
    EXPECT_FALSE(Angel().IsOpen());
}

class MagicianWheelTest : public LevelManagerNpcTest {
protected:
    static MagicianUIRandomPopup& Wheel() { return *PopupManager::Get<MagicianUIRandomPopup>(); }
    // Frames of real time during the game pause.
    void RealFrames(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) Frames(1);
    }
};

// The winning slot is drawn at opening: five turns plus 60 degrees a slot. The spin runs during the pause and
// stops when its 4 s have passed, on the slot, even with a curve that never reaches its end.
TEST_F(MagicianWheelTest, TheWheelStopsOnItsSlotAfterFourSeconds) {
    StartWithNpcs();
    MagicianUIRandomPopup& wheel = Wheel();
    Run().MagicianRandomNPCBehaviour();
    ASSERT_TRUE(wheel.IsOpen());
    EXPECT_TRUE(GameUpdate::isPause);
    EXPECT_FLOAT_EQ(wheel.targetAngle, static_cast<float>(wheel.indexReward) * 60 + 1800);
    wheel.curve = engine::AnimationCurve::Linear(0, 0, 1, 0.98f);
    TapOn(*wheel.buttonStart);
    ASSERT_TRUE(wheel.IsSpinning());
    RealFrames(3.9f);
    EXPECT_TRUE(wheel.IsSpinning());
    RealFrames(0.2f);
    EXPECT_FALSE(wheel.IsSpinning());
    EXPECT_FLOAT_EQ(wheel.currentAngle, wheel.targetAngle);
    const float shown = wheel.wheel->localEulerAngles().z;
    EXPECT_NEAR(std::remainder(shown - wheel.targetAngle, 360.0f), 0.0f, 0.01f);
}

// A coin slot pays the run's coins; the wheel closes a second later, and a quarter of a second after that its
// pause is released and the magician leaves. A won ability is installed like any pick.
TEST_F(MagicianWheelTest, ThePrizeIsPaidAndTheWheelEnds) {
    StartWithNpcs();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Run().SummonNPC(LevelManager::openRandomWheel, "NPC_2", {0, 0, 0}, nullptr);
        Run().MagicianRandomNPCBehaviour();
        MagicianUIRandomPopup& wheel = Wheel();
        ASSERT_TRUE(wheel.IsOpen());
        // round 0 wins the first coin slot, round 1 the first ability
        const auto wanted = round == 0 ? GoodsType::Coin : GoodsType::Skill;
        const auto slot = std::find_if(wheel.listReward.begin(), wheel.listReward.end(),
                                       [wanted](const auto& prize) { return prize.first == wanted; });
        ASSERT_NE(slot, wheel.listReward.end());
        wheel.indexReward = static_cast<int>(slot - wheel.listReward.begin());
        wheel.targetAngle = static_cast<float>(wheel.indexReward) * 60 + 1800;
        const int coins = Battle().coin;
        const std::size_t picks = Battle().listAbility.size();
        wheel.ButtonStartCallback();
        RealFrames(4.1f);
        if (wanted == GoodsType::Coin) {
            EXPECT_EQ(Battle().coin, coins + slot->second);
        } else {
            EXPECT_EQ(Battle().listAbility.size(), picks + 1);
            EXPECT_EQ(Battle().listAbility.back(), slot->second);
        }
        EXPECT_TRUE(wheel.IsOpen());
        // (an ability's install releases the pause it was handed; the wheel's own is the one tested here)
        if (wanted == GoodsType::Coin) {
            EXPECT_TRUE(GameUpdate::isPause);
        }
        RealFrames(1.05f);
        EXPECT_FALSE(wheel.IsOpen());
        if (wanted == GoodsType::Coin) {
            EXPECT_TRUE(GameUpdate::isPause) << "the pause stays a moment after the close";
        }
        RealFrames(0.3f);
        EXPECT_FALSE(GameUpdate::isPause);
        EXPECT_EQ(NpcsOut(), 0);
    }
}

}  // namespace
}  // namespace run_test

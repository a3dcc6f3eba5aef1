#include "core/GameNotice.h"

#include "core/CoreComponents.h"
#include "core/NoticeNode.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

class GameNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        RegisterCoreComponents();
    }

    // A badge built from a template listing `keys`, as the screens build theirs.
    NoticeNode& MakeBadge(const std::vector<std::string>& keys, bool startActive = true) {
        const nlohmann::json json = {{"name", "Badge"},
                                     {"active", startActive},
                                     {"components", {{{"type", "NoticeNode"}, {"listKeyNode", keys}}}}};
        const engine::GameObject& prototype = engine::Templates::Add("Test/Badge", json);
        return *scene.Instantiate(prototype).GetComponent<NoticeNode>();
    }
    void TearDown() override { engine::Templates::Clear(); }

    engine::Scene scene;
};

TEST_F(GameNoticeTest, ShownWhileAnyOfItsKeysIsRaised) {
    NoticeNode& badge = MakeBadge({"Equip0", "Equip1"});
    struct Step {
        const char* key;
        bool state;
        bool shown;
    };
    const Step steps[] = {
        {"Equip0", true, true},   {"Equip1", true, true},  {"Equip0", false, true},
        {"Equip1", false, false}, {"equip1", true, false},  // keys are case-sensitive
        {"Equip1", true, true},
    };
    for (const Step& step : steps) {
        GameNotice::Notify(step.key, step.state);
        EXPECT_EQ(badge.gameObject().activeSelf(), step.shown) << step.key << " " << step.state;
    }
}

TEST_F(GameNoticeTest, UnlistedKeyReappliesEveryBadgesState) {
    NoticeNode& shop = MakeBadge({"Shop"});
    NoticeNode& forge = MakeBadge({"Forge"});
    GameNotice::Notify("Shop", true);
    EXPECT_TRUE(shop.gameObject().activeSelf());
    EXPECT_FALSE(forge.gameObject().activeSelf());  // re-evaluated by a key it does not list: nothing raised

    forge.gameObject().SetActive(true);  // shown by hand; the next notification decides again
    GameNotice::Notify("Equip3", true);
    EXPECT_TRUE(shop.gameObject().activeSelf());
    EXPECT_FALSE(forge.gameObject().activeSelf());
}

TEST_F(GameNoticeTest, RegistersOnceOnFirstActivationAndLeavesWhenDestroyed) {
    const std::size_t before = GameNotice::SubscriberCount();
    NoticeNode& badge = MakeBadge({"Forge"}, false);
    EXPECT_EQ(GameNotice::SubscriberCount(), before);  // inactive since creation: not registered yet
    GameNotice::Notify("Forge", true);
    EXPECT_FALSE(badge.gameObject().activeSelf());

    badge.gameObject().SetActive(true);
    EXPECT_EQ(GameNotice::SubscriberCount(), before + 1);
    GameNotice::Subscribe(badge);
    EXPECT_EQ(GameNotice::SubscriberCount(), before + 1);

    GameNotice::Notify("Forge", false);  // hidden, still registered
    EXPECT_FALSE(badge.gameObject().activeSelf());
    GameNotice::Notify("Forge", true);
    EXPECT_TRUE(badge.gameObject().activeSelf());

    scene.Destroy(badge.gameObject());
    scene.Frame(1.0f / 60);
    EXPECT_EQ(GameNotice::SubscriberCount(), before);
    GameNotice::Notify("Forge", true);  // no call into the destroyed badge
}

}  // namespace

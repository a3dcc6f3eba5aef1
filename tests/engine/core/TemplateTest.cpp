#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

struct Wave {
    int count = 0;
    float delay = 0;
    static constexpr auto Fields() {
        return std::make_tuple(FieldDef{"count", &Wave::count}, FieldDef{"delay", &Wave::delay});
    }
};

class Gun : public Behaviour {
public:
    float speed = 1;
    int ammo = 0;
    std::string bullet;
    Color tint;
    std::vector<Wave> waves;
    Ref<Transform> muzzle;
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }
};

void RegisterGun() {
    ComponentRegistry::Register<Gun>("Gun")
        .Field("speed", &Gun::speed)
        .Field("ammo", &Gun::ammo)
        .Field("bullet", &Gun::bullet)
        .Field("tint", &Gun::tint)
        .Field("waves", &Gun::waves)
        .Field("muzzle", &Gun::muzzle);
}

const char* gunJson = R"({
  "name": "Turret", "tag": "Enemy", "layer": "Enemy",
  "transform": {"position": [1, 0, 2], "rotation": [0, 90, 0]},
  "components": [{"type": "Gun", "speed": 2.5, "ammo": 7, "bullet": "Bullet_1", "tint": "#FF000080",
                  "waves": [{"count": 3, "delay": 0.5}], "muzzle": "Barrel/Muzzle"}],
  "children": [{"name": "Barrel", "children": [{"name": "Muzzle", "transform": {"position": [0, 0, 1]}}]}]
})";

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGun();
        Templates::Clear();
    }
    void TearDown() override { Templates::Clear(); }
    Scene scene;
};

TEST_F(TemplateTest, LoadThenInstantiateKeepsFieldsAndInternalReferences) {
    const GameObject& prototype = Templates::Add("Test/Turret", nlohmann::json::parse(gunJson));
    EXPECT_EQ(prototype.GetComponent<Gun>()->awakeCount, 0);  // templates never wake

    GameObject& clone = scene.Instantiate(prototype);
    Gun* gun = clone.GetComponent<Gun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->awakeCount, 1);
    EXPECT_FLOAT_EQ(gun->speed, 2.5f);
    EXPECT_EQ(gun->ammo, 7);
    EXPECT_EQ(gun->bullet, "Bullet_1");
    EXPECT_NEAR(gun->tint.a, 128 / 255.0f, 1e-6);
    ASSERT_EQ(gun->waves.size(), 1u);
    EXPECT_EQ(gun->waves[0].count, 3);
    EXPECT_EQ(clone.tag, "Enemy");
    // The reference points into the clone, not into the template.
    ASSERT_TRUE(gun->muzzle);
    EXPECT_EQ(gun->muzzle.Get(), clone.transform().Find("Barrel/Muzzle"));
    const Vector3 muzzle = gun->muzzle->position();
    EXPECT_NEAR(muzzle.x, 2, 1e-4);  // yaw 90: local forward is world +x
    EXPECT_NEAR(muzzle.z, 2, 1e-4);

    // Cloning a live object keeps its current values.
    gun->ammo = 99;
    Gun& second = Instantiate(*gun);
    EXPECT_EQ(second.ammo, 99);
    EXPECT_EQ(second.muzzle.Get(), second.transform().Find("Barrel/Muzzle"));
}

TEST_F(TemplateTest, BadTemplatesNameFileAndMember) {
    const struct {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"({"name": "x", "components": [{"type": "NoSuchThing"}]})", "unknown component type \"NoSuchThing\""},
        {R"({"name": "x", "components": [{"type": "Gun", "spede": 1}]})", "x.components[0](Gun).spede"},
        {R"({"name": "x", "components": [{"type": "Gun", "ammo": 1.5}]})", "expected a whole number"},
        {R"({"name": "x", "components": [{"type": "Gun", "muzzle": "Nope"}]})", "no object at path \"Nope\""},
        {R"({"name": "x", "colour": 1})", "x.colour"},
        // wrong kinds where a name or a type name is read
        {R"({"name": 7})", "name: expected a text"},
        {R"({"name": "x", "children": [{"name": 7}]})", "x/children[0].name: expected a text"},
        {R"({"name": "x", "children": [3]})", "x/children[0]: expected an object"},
        {R"({"name": "x", "transform": {"type": 3}})", "x.transform.type: expected a text"},
        {R"({"name": "x", "components": [{"type": "Gun", "waves": [{"count": "3"}]}]})",
         "x.components[0](Gun).waves[0].count: expected a number"},
    };
    for (const auto& c : cases) {
        try {
            Templates::Add("Test/Bad", nlohmann::json::parse(c.json));
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const TemplateError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("Templates/Test/Bad.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}

TEST_F(TemplateTest, MissingTemplateFileIsNullWithOneLogLine) {
    Debug::ScopedSilence quiet;
    const int before = Debug::ErrorCount();
    EXPECT_EQ(Templates::Get("Nowhere/Nothing"), nullptr);
    EXPECT_EQ(Templates::Get("Nowhere/Nothing"), nullptr);
    EXPECT_EQ(Debug::ErrorCount(), before + 1);
}

}  // namespace
}  // namespace engine

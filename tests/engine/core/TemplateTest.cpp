/*
 * Checks how JSON templates become prototype objects and how instances are cloned from them. Two
 * probe behaviours, Gun and Splitter, supply the field kinds to read: numbers, texts, colours,
 * lists of structs, object references, enums, layer masks and template references. The fixtures
 * register the probes and clear the shared Templates store around each test; one fixture also
 * points Resources at a temporary folder so that templates come from files. Malformed content
 * passed to Templates::Add must throw TemplateError, while a failed lookup through Get gives null
 * and one counted log error.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateRef.h"
#include "engine/core/Templates.h"
#include "engine/platform/Resources.h"
#include "tests/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// A plain struct used as a list element. It is not a registered component: its members are
// described by Fields(), which is how an error inside the list can name a place such as
// `waves[0].count`.
struct Wave {
    int count = 0;
    float delay = 0;
    static constexpr auto Fields() {
        return std::make_tuple(FieldDef{"count", &Wave::count}, FieldDef{"delay", &Wave::delay});
    }
};

// The defaults here differ from the values in gunJson, so a field that was not read shows up in
// the comparisons. `awakeCount` is left out of the registration because it records wakes and is
// not template data.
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

// Templates may give a value by name or by number, so the order matters: 1 reads as Monster, while
// 3 and -1 lie outside the range and are errors.
enum class Faction { Hero, Monster, Summon };

// A bullet that splits into other bullets, and whom its hits count for.
class Splitter : public Behaviour {
public:
    TemplateRef fragment;
    std::vector<TemplateRef> extras;
    Faction faction = Faction::Hero;
    LayerMask targets;
};

}  // namespace
// The unnamed namespace is closed around this because a specialisation must stand in a namespace
// enclosing its primary template. It also has to come before RegisterGun, where the `faction`
// field is first bound.
template <>
struct EnumNames<Faction> {
    // Indexed by the enum's value, so the order and count must follow Faction; an unknown name's
    // error message lists these texts in the same order.
    static constexpr std::array<std::string_view, 3> names{"Hero", "Monster", "Summon"};
};
namespace {

// Called from SetUp, so the same two type names are registered again for each test. The field
// names given here are the keys that the templates below must use.
void RegisterGun() {
    ComponentRegistry::Register<Splitter>("Splitter")
        .Field("fragment", &Splitter::fragment)
        .Field("extras", &Splitter::extras)
        .Field("faction", &Splitter::faction)
        .Field("targets", &Splitter::targets);
    ComponentRegistry::Register<Gun>("Gun")
        .Field("speed", &Gun::speed)
        .Field("ammo", &Gun::ammo)
        .Field("bullet", &Gun::bullet)
        .Field("tint", &Gun::tint)
        .Field("waves", &Gun::waves)
        .Field("muzzle", &Gun::muzzle);
}

// The muzzle path is relative to the object that holds the Gun, and names a grandchild that
// appears later in the same text.
const char* gunJson = R"({
  "name": "Turret", "tag": "Enemy", "layer": "Enemy",
  "transform": {"position": [1, 0, 2], "rotation": [0, 90, 0]},
  "components": [{"type": "Gun", "speed": 2.5, "ammo": 7, "bullet": "Bullet_1", "tint": "#FF000080",
                  "waves": [{"count": 3, "delay": 0.5}], "muzzle": "Barrel/Muzzle"}],
  "children": [{"name": "Barrel", "children": [{"name": "Muzzle", "transform": {"position": [0, 0, 1]}}]}]
})";

// `scene` is a member, so it is destroyed after TearDown: instances still exist when the templates
// they came from are cleared.
class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGun();
        Templates::Clear();
    }
    void TearDown() override { Templates::Clear(); }
    Scene scene;
};

// Follows one template through three stages: the prototype that Add returns, an instance of it,
// and a clone of that instance after a value was changed.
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
    // The last two hex digits of "#FF000080" are the alpha: 0x80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(gun->tint.a, 128 / 255.0f, 1e-6);
    ASSERT_EQ(gun->waves.size(), 1u);
    EXPECT_EQ(gun->waves[0].count, 3);
    EXPECT_EQ(clone.tag(), "Enemy");
    // The reference points into the clone, not into the template.
    ASSERT_TRUE(gun->muzzle);
    EXPECT_EQ(gun->muzzle.Get(), clone.transform().Find("Barrel/Muzzle"));
    // The turret stands at (1, 0, 2), and its yaw turns the muzzle's local offset (0, 0, 1) into
    // (1, 0, 0), which gives (2, 0, 2).
    const Vector3 muzzle = gun->muzzle->position();
    EXPECT_NEAR(muzzle.x, 2, 1e-4);  // yaw 90: local forward is world +x
    EXPECT_NEAR(muzzle.z, 2, 1e-4);

    // Cloning a live object keeps its current values.
    gun->ammo = 99;
    // This overload takes a component and returns the matching component of the new object. Ammo
    // 99 rather than the template's 7 shows that the live object was the source.
    Gun& second = Instantiate(*gun);
    EXPECT_EQ(second.ammo, 99);
    EXPECT_EQ(second.muzzle.Get(), second.transform().Find("Barrel/Muzzle"));
}

// Each text is valid JSON, so parsing succeeds and the error has to come from Templates::Add. The
// message must name both the file that belongs to the template path, even though nothing was read
// from disk, and the member at fault.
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
        // a registered component that is not a transform
        {R"({"name": "x", "transform": {"type": "Gun"}})", "\"Gun\" is not a transform type"},
        {R"({"name": "x", "components": [{"type": "Gun", "waves": [{"count": "3"}]}]})",
         "x.components[0](Gun).waves[0].count: expected a number"},
    };
    for (const auto& c : cases) {
        try {
            Templates::Add("Test/Bad", nlohmann::json::parse(c.json));
            // Reached when Add accepted the text. The failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const TemplateError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("Templates/Test/Bad.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}

// The second Get must not log again, so the failed lookup has to be remembered. Errors are still
// counted under ScopedSilence, and the count is compared with an earlier reading because it is
// shared by the whole process.
TEST_F(TemplateTest, MissingTemplateFileIsNullWithOneLogLine) {
    Debug::ScopedSilence quiet;
    const int before = Debug::ErrorCount();
    EXPECT_EQ(Templates::Get("Nowhere/Nothing"), nullptr);
    EXPECT_EQ(Templates::Get("Nowhere/Nothing"), nullptr);
    EXPECT_EQ(Debug::ErrorCount(), before + 1);
}

// Templates in files of their own data folder, read on first use as the game reads them.
class TemplateFileTest : public TemplateTest {
protected:
    // The old data folder has to be read before it is replaced, or TearDown would have nothing to
    // put back.
    void SetUp() override {
        TemplateTest::SetUp();
        previousData = Resources::DataDir();
        Resources::SetDataDir(dir.Path());
    }
    // Runs before the members are destroyed, so Resources no longer points at the temporary folder
    // when `dir` goes away.
    void TearDown() override {
        Resources::SetDataDir(previousData);
        TemplateTest::TearDown();
    }
    // "BulletPrefab/Bullet_Large" becomes Templates/BulletPrefab/Bullet_Large.json under `dir`;
    // the folders above it are made first.
    void Write(const std::string& path, const std::string& json) const {
        std::filesystem::create_directories((dir / ("Templates/" + path)).parent_path());
        test::WriteFile(dir / ("Templates/" + path + ".json"), json);
    }
    // Both texts are pasted in unescaped, so they must not contain quotes or backslashes.
    static std::string SplitterJson(const std::string& name, const std::string& fragment) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "Splitter", "fragment": ")" + fragment +
               R"("}]})";
    }
    test::TempDir dir;
    std::filesystem::path previousData;
};

TEST_F(TemplateFileTest, TemplatesNameEachOtherAndAreReadOnlyWhenUsed) {
    // A cycle: the large bullet splits into small ones, which split into large ones; and one naming itself.
    Write("BulletPrefab/Bullet_Large", SplitterJson("Bullet_Large", "BulletPrefab/Bullet_Small"));
    Write("BulletPrefab/Bullet_Small", SplitterJson("Bullet_Small", "BulletPrefab/Bullet_Large"));
    Write("BulletPrefab/Bullet_Echo", SplitterJson("Bullet_Echo", "BulletPrefab/Bullet_Echo"));

    const GameObject* large = Templates::Get("BulletPrefab/Bullet_Large");
    ASSERT_NE(large, nullptr);
    const TemplateRef& toSmall = large->GetComponent<Splitter>()->fragment;
    EXPECT_EQ(toSmall.name(), "Bullet_Small");
    // The size is asserted because the next line indexes the first entry.
    ASSERT_EQ(Templates::References("BulletPrefab/Bullet_Large").size(), 1u);
    EXPECT_EQ(Templates::References("BulletPrefab/Bullet_Large")[0].path, "BulletPrefab/Bullet_Small");
    EXPECT_TRUE(Templates::References("BulletPrefab/Bullet_Small").empty());  // not read yet

    // Get on the reference is what reads the second file.
    const GameObject* small = toSmall.Get();
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->name, "Bullet_Small");
    // Comparing pointers shows that the cycle ends at the prototype already loaded, not at a
    // second reading of the same file.
    EXPECT_EQ(small->GetComponent<Splitter>()->fragment.Get(), large);  // round the cycle
    const GameObject* echo = Templates::Get("BulletPrefab/Bullet_Echo");
    ASSERT_NE(echo, nullptr);
    EXPECT_EQ(echo->GetComponent<Splitter>()->fragment.Get(), echo);

    // Instances keep the reference to the template (not to a copy), through clones of clones.
    GameObject& shot = scene.Instantiate(*large);
    GameObject& copy = scene.Instantiate(shot);
    EXPECT_EQ(copy.GetComponent<Splitter>()->fragment.Get(), small);
    GameObject& fragment = scene.Instantiate(*copy.GetComponent<Splitter>()->fragment.Get());
    EXPECT_EQ(fragment.name, "Bullet_Small");
}

// A well-formed path to a file that does not exist is no reading error; it fails on first use, and
// the second use stays quiet.
TEST_F(TemplateFileTest, AMissingOrBrokenReferenceIsNullWhenUsedWithOneLogLine) {
    Write("BulletPrefab/Bullet_Large", SplitterJson("Bullet_Large", "BulletPrefab/Nowhere"));
    const GameObject* large = Templates::Get("BulletPrefab/Bullet_Large");
    ASSERT_NE(large, nullptr);  // reading it does not look the other one up
    Debug::ScopedSilence quiet;
    const int before = Debug::ErrorCount();
    EXPECT_EQ(large->GetComponent<Splitter>()->fragment.Get(), nullptr);
    EXPECT_EQ(large->GetComponent<Splitter>()->fragment.Get(), nullptr);
    EXPECT_EQ(Debug::ErrorCount(), before + 1);
    EXPECT_EQ(TemplateRef().Get(), nullptr);  // no path: nothing, silently
    EXPECT_EQ(Debug::ErrorCount(), before + 1);
}

// A list of layer names becomes the union of their bits, and a null in a template list keeps its
// place as an unset reference, so `extras` has two entries.
TEST_F(TemplateTest, EnumsAndLayerMasksByName) {
    const GameObject& prototype = Templates::Add("Test/Split", nlohmann::json::parse(R"({"name": "S",
        "components": [{"type": "Splitter", "faction": "Summon", "targets": ["Enemy", "FlyEnemy", "Wall"],
                        "extras": ["BulletPrefab/Bullet_1", null]}]})"));
    const Splitter& split = *prototype.GetComponent<Splitter>();
    EXPECT_EQ(split.faction, Faction::Summon);
    EXPECT_EQ(static_cast<std::uint32_t>(split.targets), Layers::GetMask({"Enemy", "FlyEnemy", "Wall"}));
    EXPECT_TRUE(split.targets.Contains(Layers::NameToLayer("Wall")));
    EXPECT_FALSE(split.targets.Contains(Layers::NameToLayer("Player")));
    ASSERT_EQ(split.extras.size(), 2u);
    EXPECT_EQ(split.extras[0].path(), "BulletPrefab/Bullet_1");
    EXPECT_FALSE(split.extras[1].IsSet());

    // Each row holds the members pasted in after the type. A bare number is taken as the mask
    // itself, so 5 sets bits 0 and 2, and a row without `faction` keeps the default Hero.
    const struct {
        const char* component;
        std::uint32_t mask;
        Faction faction;
    } good[] = {
        {R"("targets": "Player", "faction": 1)", Layers::GetMask({"Player"}), Faction::Monster},
        {R"("targets": 5, "faction": "Hero")", 5u, Faction::Hero},
        {R"("targets": [])", 0u, Faction::Hero},
    };
    for (const auto& c : good) {
        const std::string json =
            std::string(R"({"name": "S", "components": [{"type": "Splitter", )") + c.component + "}]}";
        // The same path is added again for each row, and the object returned must show that row's
        // values. Nothing from here on uses `split`, which came from an earlier Add under this
        // path.
        const GameObject& read = Templates::Add("Test/Split", nlohmann::json::parse(json));
        EXPECT_EQ(static_cast<std::uint32_t>(read.GetComponent<Splitter>()->targets), c.mask) << json;
        EXPECT_EQ(read.GetComponent<Splitter>()->faction, c.faction) << json;
    }
}

// Form is checked while reading, unlike the existence of a referenced file. A number is accepted
// as a whole mask but not as an entry in a layer list, so [8] fails where 5 alone was accepted.
TEST_F(TemplateTest, BadNamesOfEnumsLayersAndTemplatesAreErrors) {
    const struct {
        const char* component;
        const char* expected;
    } cases[] = {
        {R"("faction": "Boss")",
         "components[0](Splitter).faction: unknown name \"Boss\" (\"Hero\", \"Monster\", \"Summon\")"},
        {R"("faction": 3)", "expected one of \"Hero\""},
        {R"("faction": -1)", "expected one of"},
        {R"("targets": ["Enemy", "Lava"])", "unknown layer \"Lava\""},
        {R"("targets": [8])", "expected layer names"},
        {R"("targets": -1)", "expected a 32-bit layer mask"},
        {R"("targets": true)", "expected layer names"},
        {R"("fragment": "Bullet_Small")", "not a template path"},
        {R"("fragment": "BulletPrefab/")", "not a template path"},
        {R"("fragment": "BulletPrefab/../Secret")", "not a template path"},
        {R"("fragment": "BulletPrefab/Bullet_Small.json")", "names no file type"},
        {R"("fragment": 7)", "expected a template path"},
    };
    for (const auto& c : cases) {
        const std::string json =
            std::string(R"({"name": "x", "components": [{"type": "Splitter", )") + c.component + "}]}";
        try {
            Templates::Add("Test/Bad", nlohmann::json::parse(json));
            ADD_FAILURE() << "no error for " << json;
        } catch (const TemplateError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine

/*
 * Checks when renderers share a material and when they part, what an unset property reads as, and
 * which templates are refused. Clones of a template start on one shared material; the first call
 * to material() gives a renderer its own copy, which sharedMaterial() returns from then on.
 * Templates live in a global registry, which the fixture empties before and after each test.
 */
#include "engine/render/Material.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

class MaterialTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        RegisterRenderComponents();
        Templates::Clear();
    }
    void TearDown() override { Templates::Clear(); }
    Scene scene;
};

// Adds the template afresh on each call, so call it after SetUp has registered the components. The
// returned reference leads into the registry, so use it only before TearDown clears that.
const GameObject& MonsterTemplate() {
    return Templates::Add("MonsterPrefab/TestSlime", nlohmann::json::parse(R"({
        "name": "Slime",
        "components": [],
        "children": [{ "name": "Model", "components": [
            { "type": "MeshRenderer", "mesh": "Sphere",
              "material": { "shader": "Lit", "_TColor": "#40C040", "_Wobble": 0.5 } } ] }]
    })"));
}

TEST_F(MaterialTest, OwnCopyLeavesTheSharedMaterialAndOtherCopiesUntouched) {
    const GameObject& prefab = MonsterTemplate();
    GameObject& a = scene.Instantiate(prefab);
    GameObject& b = scene.Instantiate(prefab);
    auto* ra = a.GetComponentInChildren<MeshRenderer>();
    auto* rb = b.GetComponentInChildren<MeshRenderer>();
    ASSERT_TRUE(ra && rb);
    EXPECT_EQ(ra->mesh, PrimitiveType::Sphere);
    // Kept as a shared pointer so the original can still be inspected once this renderer has moved
    // to its own copy.
    const std::shared_ptr<Material> shared = ra->sharedMaterial();
    EXPECT_EQ(shared, rb->sharedMaterial());  // copies of one template share it
    EXPECT_FLOAT_EQ(shared->GetFloat("_Wobble"), 0.5f);

    // Freeze one monster.
    Material& own = ra->material();
    own.SetShader(Shader::Find("Ice"));
    own.SetColor({80 / 255.0f, 192 / 255.0f, 219 / 255.0f, 1});
    EXPECT_TRUE(ra->HasOwnMaterial());
    EXPECT_EQ(&ra->material(), &own);  // the same copy from then on
    EXPECT_EQ(ra->sharedMaterial().get(), &own);
    EXPECT_EQ(shared->shader().name(), "Lit");
    // The template's #40C040 is 64, 192, 64 out of 255, so about 0.25, 0.75, 0.25: the ice colour
    // went into the copy alone.
    EXPECT_EQ(shared->color(), Color(0x40 / 255.0f, 0xC0 / 255.0f, 0x40 / 255.0f, 1));
    EXPECT_EQ(rb->sharedMaterial(), shared);
    EXPECT_EQ(rb->sharedMaterial()->shader().name(), "Lit");

    // A clone of the frozen one gets its own copy of the frozen look, not a link to it.
    GameObject& c = scene.Instantiate(a);
    auto* rc = c.GetComponentInChildren<MeshRenderer>();
    ASSERT_NE(rc, nullptr);
    EXPECT_NE(rc->sharedMaterial().get(), &own);
    EXPECT_EQ(rc->sharedMaterial()->shader().name(), "Ice");
    // Changed after cloning, so a clone that still pointed at this material would turn red too.
    own.SetColor(Color::Red());
    EXPECT_NE(rc->sharedMaterial()->color(), Color::Red());
}

TEST_F(MaterialTest, PropertiesDefaultsAndBadTemplates) {
    Material m;
    EXPECT_EQ(m.shader().name(), "Lit");
    EXPECT_EQ(m.color(), Color::White());
    // An unset colour reads differently by property: the main colour is white, while emission is
    // black and so adds no light.
    EXPECT_EQ(m.GetColor(Material::emissionProperty), Color::Black());
    EXPECT_EQ(m.mainTexture(), nullptr);
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
    m.SetFloat("_TColor", 2.0f);  // a float under a colour's name does not read as a colour
    EXPECT_EQ(m.color(), Color::White());
    // Both names give the same shader pointer, so "Standard" is an alias and not a second shader.
    EXPECT_EQ(Shader::Find("Standard"), Shader::Find("Lit"));
    EXPECT_EQ(Shader::Find("NoSuchShader"), nullptr);

    const struct {
        const char* json;
        const char* reason;
    } bad[] = {
        {R"({"name":"X","components":[{"type":"MeshRenderer","mesh":"Teapot"}]})", "unknown mesh"},
        {R"({"name":"X","components":[{"type":"MeshRenderer","material":{"shader":"Glass"}}]})", "unknown shader"},
        {R"({"name":"X","components":[{"type":"MeshRenderer","material":{"_TColor":true}}]})", "colour or a number"},
    };
    // The JSON of each row is well formed, so the error has to come from Templates::Add. A row
    // that is accepted records a failure and the loop goes on to the next; an exception of another
    // type is not caught here and fails the test.
    for (const auto& c : bad) {
        try {
            Templates::Add("Bad/X", nlohmann::json::parse(c.json));
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const TemplateError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine

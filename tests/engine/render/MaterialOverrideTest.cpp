/*
 * Checks that a MaterialOverride repaints a whole model through copies of its materials and can
 * hand each part back the exact material it wore before. The tests clone one template golem,
 * change it through a single override object, then call Restore. Most checks compare material
 * pointers and not just looks, because sharing between clones is the thing at stake. The template
 * registry and the clock are global, so the fixture resets them around each test.
 */
#include "engine/render/MaterialOverride.h"

#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// A golem of three parts, each with its template material (shared by every golem): body, head and a hidden spike.
const char* golemJson = R"({
    "name": "Golem",
    "children": [{ "name": "Model", "children": [
        { "name": "Body", "components": [{ "type": "MeshRenderer", "mesh": "Box",
            "material": { "shader": "Lit", "_TColor": "#807060", "_Glow": 0.25 } }] },
        { "name": "Head", "components": [{ "type": "MeshRenderer", "mesh": "Sphere",
            "material": { "shader": "Lit", "_TColor": "#A09080" } }] },
        { "name": "Spike", "active": false, "components": [{ "type": "MeshRenderer", "mesh": "Cone",
            "material": { "shader": "Unlit", "_TColor": "#FFFFFF" } }] } ] }]
})";

// The scene is a member, so it is destroyed after TearDown has already cleared the templates: the
// clones outlive the template they came from.
class MaterialOverrideTest : public ::testing::Test {
protected:
    // Component types are registered before the template is added, since the template names
    // "MeshRenderer" in its JSON. The prefab pointer leads into the registry and is of use only
    // until TearDown clears it.
    void SetUp() override {
        Time::Reset();
        RegisterRenderComponents();
        Templates::Clear();
        prefab = &Templates::Add("MonsterPrefab/TestGolem", nlohmann::json::parse(golemJson));
    }
    void TearDown() override { Templates::Clear(); }
    // Passing true includes inactive objects, so the hidden Spike is counted. The tests rely on
    // the order of the JSON: 0 is Body, 1 is Head, 2 is Spike.
    static std::vector<MeshRenderer*> Parts(const GameObject& root) {
        std::vector<MeshRenderer*> parts;
        root.GetComponentsInChildren(parts, true);
        return parts;
    }
    Scene scene;
    const GameObject* prefab = nullptr;
};

TEST_F(MaterialOverrideTest, FreezingAThreePartModelChangesOnlyItsOwnCopiesAndThawingPutsEveryPartBack) {
    GameObject& golem = scene.Instantiate(*prefab);
    GameObject& other = scene.Instantiate(*prefab);
    const std::vector<MeshRenderer*> parts = Parts(golem);
    ASSERT_EQ(parts.size(), 3u);
    // The head already wears a texture of its own (a hit flash left it, say).
    auto crack = std::make_shared<Texture>(2, 2);
    // material() gives the head a copy of its own, so from here on its starting state differs from
    // that of the body and the spike, which still share the template's materials.
    parts[1]->material().SetMainTexture(crack);
    std::vector<std::shared_ptr<Material>> before;
    // Recorded after the head got its copy, so before[1] is that copy and not the template's
    // material. Holding shared pointers also keeps the old materials alive, so a new copy cannot
    // turn up at an old address and confuse the comparisons.
    for (MeshRenderer* part : parts) before.push_back(part->sharedMaterial());
    const std::vector<MeshRenderer*> templateParts = Parts(*prefab);

    MaterialOverride freeze;
    const Color ice{80 / 255.0f, 192 / 255.0f, 219 / 255.0f, 1};
    freeze.SetShader(golem, Shader::Find("Ice"));
    freeze.SetColor(golem, Material::colorProperty, ice);
    freeze.SetFloat(golem, "_Glow", 1.0f);
    EXPECT_TRUE(freeze.IsApplied());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(parts[i]->gameObject().name);
        const Material& now = *parts[i]->sharedMaterial();
        EXPECT_EQ(now.shader().name(), "Ice");
        EXPECT_EQ(now.color(), ice);
        EXPECT_FLOAT_EQ(now.GetFloat("_Glow"), 1.0f);
        EXPECT_NE(parts[i]->sharedMaterial(), before[i]);  // a copy, made once for both changes
        EXPECT_NE(before[i]->shader().name(), "Ice");
    }
    EXPECT_EQ(parts[1]->sharedMaterial()->mainTexture(), crack);  // the copy keeps what the part had
    // The template and the other golem are untouched.
    for (const MeshRenderer* part : Parts(*prefab)) EXPECT_NE(part->sharedMaterial()->shader().name(), "Ice");
    for (const MeshRenderer* part : Parts(other)) EXPECT_NE(part->sharedMaterial()->shader().name(), "Ice");
    // Pointer equality shows that the other golem still uses the template's own material, not
    // merely one that looks the same.
    EXPECT_EQ(Parts(other)[0]->sharedMaterial(), templateParts[0]->sharedMaterial());

    freeze.Restore();
    EXPECT_FALSE(freeze.IsApplied());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i]->sharedMaterial(), before[i]) << parts[i]->gameObject().name;
    }
    EXPECT_FALSE(parts[0]->HasOwnMaterial());  // back on the shared material: copies of the template share again
    EXPECT_TRUE(parts[1]->HasOwnMaterial());   // back on its own material, texture and all
    EXPECT_EQ(parts[1]->sharedMaterial()->mainTexture(), crack);
    EXPECT_EQ(parts[0]->sharedMaterial()->shader().name(), "Lit");
    EXPECT_EQ(parts[2]->sharedMaterial()->shader().name(), "Unlit");
}

TEST_F(MaterialOverrideTest, APartDestroyedWhileFrozenIsSkippedAndAPartAddedJoinsAtTheNextChange) {
    GameObject& golem = scene.Instantiate(*prefab);
    MaterialOverride freeze;
    freeze.SetShader(golem, Shader::Find("Ice"));
    // The override has already recorded the head's renderer. It goes away at once here, so both
    // the next change and Restore have to cope with a part that no longer exists.
    scene.DestroyImmediate(golem.transform().Find("Model/Head")->gameObject());
    GameObject& tail = scene.CreateGameObject("Tail", golem.transform().Find("Model"));
    auto& tailRenderer = tail.AddComponent<MeshRenderer>();
    // Taken before the next change: this is the material that Restore must give back, although the
    // tail was not there when the override began.
    const std::shared_ptr<Material> tailMaterial = tailRenderer.sharedMaterial();
    freeze.SetColor(golem, Material::colorProperty, Color::Blue());
    EXPECT_EQ(tailRenderer.sharedMaterial()->color(), Color::Blue());
    EXPECT_NE(tailRenderer.sharedMaterial(), tailMaterial);
    freeze.Restore();
    EXPECT_EQ(tailRenderer.sharedMaterial(), tailMaterial);
    // Three parts less the head plus the tail is three again: Body, Spike and Tail.
    EXPECT_EQ(Parts(golem).size(), 3u);
    for (const MeshRenderer* part : Parts(golem)) EXPECT_NE(part->sharedMaterial()->shader().name(), "Ice");
}

}  // namespace
}  // namespace engine

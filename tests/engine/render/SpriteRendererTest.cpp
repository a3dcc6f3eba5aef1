// Drop icons: sprites standing in the room, seen through the game's tilted camera.

#include "engine/render/SpriteRenderer.h"

#include "GlTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace engine {
namespace {

using test::Near;
using test::PixelAt;
using test::Rgba;

// A 16 x 16 icon that shows which way it is drawn: red on the left, blue on the right, a white band at the top
// (texture rows run downward, so the band is rows 0 to 3) and a clear corner at the bottom left.
SpriteRef MakeIcon() {
    auto texture = Texture::Create(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            Color c = x < 8 ? Color::Red() : Color::Blue();
            if (y < 4) c = Color::White();
            if (x < 3 && y > 12) c = Color::Clear();
            texture->SetPixel(x, y, c);
        }
    }
    return Sprite::FromTexture(texture, "TestDropIcon");
}

class SpriteRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        RegisterRenderComponents();
        Sprites::Register(MakeIcon());
        scene.GetSystem<RenderSystem>().SetScreenSize(width, height);
        GameObject& eye = scene.CreateGameObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0, 10, -6});
        eye.transform().SetEulerAngles({55, 0, 0});
        camera = &eye.AddComponent<Camera>();
        camera->backgroundColor = {0.1f, 0.1f, 0.12f, 1};
        GameObject& floor = scene.CreateGameObject("Floor");
        floor.transform().SetLocalScale({12, 0.1f, 16});
        floor.transform().SetPosition({0, -0.05f, 0});
        floor.AddComponent<MeshRenderer>().SetSharedMaterial(
            Material::Create(Shader::Find("Lit"), {0.55f, 0.6f, 0.55f, 1}));
    }
    void TearDown() override {
        Templates::Clear();
        Sprites::Clear();
    }
    // The pixel (from the top) where a world point is drawn.
    Rgba At(const std::vector<std::uint8_t>& rgba, const Vector3& world) const {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return PixelAt(rgba, width, static_cast<int>(screen.x), height - 1 - static_cast<int>(screen.y));
    }

    static constexpr int width = 360, height = 640;
    Scene scene;
    Camera* camera = nullptr;
};

TEST_F(SpriteRendererTest, DropIconsFaceTheCameraTheRightWayUpFromTheirTemplate) {
    // A drop that faces the camera, from a template as the game makes them, and one lying in its own plane.
    const GameObject& drop = Templates::Add("Test/ItemDrop", nlohmann::json::parse(R"({
        "name": "ItemDrop", "transform": { "position": [0, 0.6, 0], "rotation": [55, 0, 0] },
        "components": [{ "type": "SpriteRenderer", "sprite": "TestDropIcon", "size": [1.2, 1.2] }] })"));
    GameObject& icon = scene.Instantiate(drop);
    GameObject& flat = scene.CreateGameObject("FlatIcon");
    flat.transform().SetPosition({3, 0.02f, 2});
    flat.transform().SetEulerAngles({90, 0, 0});  // lying on the floor, its top towards +z
    auto& flatRenderer = flat.AddComponent<SpriteRenderer>();
    flatRenderer.sprite = Sprites::Find("TestDropIcon");
    flatRenderer.faceCamera = false;
    flatRenderer.size = {1.5f, 1.5f};
    flatRenderer.color = {1, 1, 1, 0.5f};

    STILLSHOT_REQUIRE_GL(scene);
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(scene.GetSystem<RenderSystem>().RenderToPixels(width, height, rgba));
    WritePng(std::filesystem::path(STILLSHOT_TEST_OUTPUT_DIR) / "render" / "drop-icons.png", width, height, rgba);

    // The standing icon, in the camera's plane: red left, blue right, white band on top, floor through the clear
    // corner.
    const Vector3 centre = icon.transform().position();
    const Vector3 right = camera->transform().right() * 0.3f;
    const Vector3 up = camera->transform().up() * 0.3f;
    EXPECT_TRUE(Near(At(rgba, centre - right), {255, 0, 0, 255}, 4));
    EXPECT_TRUE(Near(At(rgba, centre + right), {0, 0, 255, 255}, 4));
    EXPECT_TRUE(Near(At(rgba, centre + up * 1.7f), {255, 255, 255, 255}, 4));
    const Rgba corner = At(rgba, centre - right * 1.8f - up * 1.8f);
    EXPECT_GT(corner.g, corner.r + 5);  // the green-grey floor, not the red half
    // The lying icon, half transparent over the floor: its left half reddish, its right half bluish.
    const Rgba left = At(rgba, {2.6f, 0.02f, 2});
    const Rgba rightHalf = At(rgba, {3.4f, 0.02f, 2});
    EXPECT_GT(left.r, left.b + 40);
    EXPECT_GT(rightHalf.b, rightHalf.r + 40);
    EXPECT_TRUE(icon.GetComponent<SpriteRenderer>()->isVisible());
}

TEST_F(SpriteRendererTest, NoSpriteDrawsNothingAndASpriteOneQuad) {
    GameObject& empty = scene.CreateGameObject("Empty");
    auto& renderer = empty.AddComponent<SpriteRenderer>();
    const FrameData& frame = scene.GetSystem<RenderSystem>().BuildFrame(width, height);
    ASSERT_EQ(frame.passes.size(), 1u);
    EXPECT_TRUE(frame.passes[0].effects.empty());
    renderer.sprite = Sprites::Find("TestDropIcon");
    EXPECT_EQ(scene.GetSystem<RenderSystem>().BuildFrame(width, height).passes[0].effects.size(), 1u);
}

}  // namespace
}  // namespace engine

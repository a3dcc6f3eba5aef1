#pragma once
// What the template round trip needs for the engine's own component types: the assets their fields name (the
// shipped data folder, an animator controller, a sprite), the values it cannot make up, and the child that
// references point at. Game subsystems that check their types add theirs to these.

#include "engine/animation/AnimatorController.h"
#include "engine/core/Templates.h"
#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/engine/core/TemplateRoundTrip.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>

namespace engine::test {

class EngineRoundTrip {
public:
    EngineRoundTrip() : previousData_(Resources::DataDir()) {
        Resources::SetDataDir(STILLSHOT_SOURCE_DATA_DIR);
        Sprites::Register(Sprite::FromTexture(Texture::Create(4, 4, Color::White()), "RoundTripSprite"));
        AnimatorController::Add("Animators/RoundTrip", nlohmann::json::parse(R"({
            "clips": [ { "name": "Idle", "length": 1, "loop": true } ],
            "layers": [ { "name": "Base", "defaultState": "Idle", "states": [ { "name": "Idle", "clip": "Idle" } ] } ] })"));
    }
    ~EngineRoundTrip() {
        Templates::Clear();
        Sprites::Clear();
        AnimatorController::ClearCache();
        Resources::SetDataDir(previousData_);
    }
    EngineRoundTrip(const EngineRoundTrip&) = delete;
    EngineRoundTrip& operator=(const EngineRoundTrip&) = delete;

    // Fields naming assets, lists that start empty, the material (whose only other member is its name), and a
    // slider's value, which whole numbers would round back to its default.
    std::map<std::string, nlohmann::json> examples = {
        {"Animation.clipAssets", {"Animations/RoundTrip/Show"}},
        {"Animator.controller", "Animators/RoundTrip"},
        {"AudioSource.clip", "sfx_12"},
        {"AudioSource.output", {{"mixer", "Audio/Mixer"}, {"group", "Sound"}}},
        {"Image.sprite", "RoundTripSprite"},
        {"SpriteRenderer.sprite", "RoundTripSprite"},
        {"LineRenderer.positions", {{0, 1, 2}, {3, 4, 5}}},
        {"MeshRenderer.material", {{"shader", "Unlit"}, {"_TColor", "#336699"}}},
        {"Slider.value", 0.5},
        {"Slider.wholeNumbers", false},
    };
    // What references point at: a UI child with a graphic.
    nlohmann::json child = nlohmann::json::parse(
        R"({ "name": "Child", "transform": { "type": "RectTransform" }, "components": [ { "type": "Image" } ] })");

    [[nodiscard]] std::vector<std::string> Check(Scene& scene) const {
        return CheckTemplateRoundTrip(scene, examples, child);
    }

private:
    std::filesystem::path previousData_;
};

}  // namespace engine::test

// Animator controllers (with their clips and curves): a controller either reads, with a layer that has states, or
// throws JsonError naming the file.

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/JsonReader.h"
#include "engine/platform/Resources.h"
#include "fuzz/FuzzSupport.h"

#include <nlohmann/json.hpp>

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    // a state may name a clip file: there is none to find
    engine::Resources::SetDataDir("/nonexistent/stillshot-fuzz-data");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json json = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
    if (json.is_discarded()) return 0;
    try {
        const auto controller = engine::AnimatorController::FromJson(json, "Animators/Fuzz");
        fuzz::Expect(!controller->layers.empty());
        for (const auto& layer : controller->layers) {
            fuzz::Expect(!layer.states.empty() && layer.defaultState >= 0 &&
                         layer.defaultState < static_cast<int>(layer.states.size()));
        }
    } catch (const engine::JsonError& error) {
        fuzz::Expect(std::string(error.what()).starts_with("Animators/Fuzz"));
    }
    engine::AnimationClip::ClearCache();
    return 0;
}

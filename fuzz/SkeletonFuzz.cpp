// Skeletons: a skeleton either reads, with its bones' parents before them, or throws JsonError naming the file.

#include "engine/animation/SkeletonData.h"
#include "engine/core/JsonReader.h"
#include "fuzz/FuzzSupport.h"

#include <nlohmann/json.hpp>

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // With exceptions turned off, malformed JSON comes back as a discarded value, so the catch
    // below only concerns FromJson.
    const nlohmann::json json = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
    if (json.is_discarded()) return 0;
    try {
        const auto skeleton = engine::SkeletonData::FromJson(json, "Skeletons/Fuzz");
        for (std::size_t i = 0; i < skeleton->bones.size(); ++i) {
            // Bone 0 passes only with a negative parent, and bone 2 may name 0 or 1 but not
            // itself, which rules out cycles.
            fuzz::Expect(skeleton->bones[i].parent < static_cast<int>(i));
        }
    } catch (const engine::JsonError& error) {
        // Any other exception type escapes and ends the run.
        fuzz::Expect(std::string(error.what()).starts_with("Skeletons/Fuzz"));
    }
    return 0;
}

#pragma once
// The shipped data as far as the foundation reads it: a copy of data/ (made once per test process, under the
// build's test-output/, removed when the process ends) whose Templates/ keeps only the asset lists made of component
// types registered now; a list whose types a later test of the process registers joins the copy then. The subsystems
// above core ship templates of their own types; the foundation's tests that start the game over the shipped data read
// the rest, which is all the foundation can read.

#include "engine/core/ComponentRegistry.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

namespace detail {
// Whether every component a template names is a registered type.
inline bool ReadableTypes(const nlohmann::json& object) {
    if (!object.is_object()) return true;
    if (auto components = object.find("components"); components != object.end() && components->is_array()) {
        for (const auto& component : *components) {
            const auto type = component.find("type");
            if (type == component.end() || !type->is_string()) continue;
            if (!engine::ComponentRegistry::Find(type->get<std::string>())) return false;
        }
    }
    if (auto children = object.find("children"); children != object.end() && children->is_array()) {
        for (const auto& child : *children) {
            if (!ReadableTypes(child)) return false;
        }
    }
    return true;
}

inline bool ReadableList(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_discarded() || !ReadableTypes(json)) return false;
    }
    return true;
}
}  // namespace detail

// Register the foundation's components first.
inline std::filesystem::path FoundationDataDir() {
    namespace fs = std::filesystem;
    static const fs::path copy = [] {
        const fs::path source = STILLSHOT_SOURCE_DATA_DIR;
        // tests run as parallel processes: each its own copy
        static const fs::path target =
            fs::path(STILLSHOT_TEST_OUTPUT_DIR) / ("foundation-data-" + std::to_string(::getpid()));
        fs::remove_all(target);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(target, ignored);
        });
        fs::create_directories(target);
        for (const auto& entry : fs::directory_iterator(source)) {
            if (entry.path().filename() == "Templates") continue;
            fs::copy(entry.path(), target / entry.path().filename(), fs::copy_options::recursive);
        }
        fs::create_directories(target / "Templates");
        return target;
    }();
    // Types are only ever added to the registry, so a list once copied stays readable.
    for (const auto& list : fs::directory_iterator(fs::path(STILLSHOT_SOURCE_DATA_DIR) / "Templates")) {
        const fs::path to = copy / "Templates" / list.path().filename();
        if (!list.is_directory() || fs::exists(to) || !detail::ReadableList(list.path())) continue;
        fs::copy(list.path(), to, fs::copy_options::recursive);
    }
    return copy;
}

}  // namespace testing_support

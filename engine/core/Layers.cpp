/*
 * Keeps one shared table of layer names and converts between names, indexes and bit masks. The
 * table fills on first use, so functions that read or change it call EnsureNames first; GetMask
 * gets this through NameToLayer.
 */
#include "engine/core/Layers.h"

#include <array>
#include <cassert>

namespace engine {

namespace {
// The game's layers: engine defaults 0-7, the game's from 8.
const std::array<const char*, 16> defaultNames = {
    "Default", "TransparentFX", "Ignore Raycast", "",         "Water", "UI",     "",        "",
    "Player",  "Enemy",         "FlyEnemy",       "Obstacle", "Wall",  "Bullet", "Trigger", "Ground"};
std::array<std::string, Layers::count> names;
bool initialised = false;

void EnsureNames() {
    if (initialised) return;
    initialised = true;
    // Slots past the 16 defaults are cleared, so a reset also removes names set there.
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = i < defaultNames.size() ? defaultNames[i] : "";
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    EnsureNames();
    // An empty query must not match an unnamed slot.
    if (name.empty()) return -1;
    for (int i = 0; i < count; ++i) {
        // If two layers share a name, the lowest index wins.
        if (names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    EnsureNames();
    static const std::string none;
    if (layer < 0 || layer >= count) return none;
    return names[static_cast<std::size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
    EnsureNames();
    assert(layer >= 0 && layer < count);
    if (layer < 0 || layer >= count) return;
    names[static_cast<std::size_t>(layer)] = std::move(name);
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> layerNames) {
    std::uint32_t mask = 0;
    for (auto name : layerNames) {
        const int layer = NameToLayer(name);
        // With the default names, "Enemy" (9) and "Wall" (12) give 0x200 | 0x1000 = 0x1200.
        if (layer >= 0) mask |= Bit(layer);
    }
    return mask;
}

void Layers::ResetNames() {
    initialised = false;
    EnsureNames();
}

}  // namespace engine

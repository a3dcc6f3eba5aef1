/*
 * Keeps the fixed obstacle table in static storage and looks ids up by a linear scan, so the spans
 * and pointers it hands out stay valid for the whole run.
 */
#include "tools/datacheck/RoomElements.h"

#include <algorithm>
#include <array>

namespace datacheck {

namespace {

constexpr std::array<RoomElement, 7> elements{{
    {1001, "Rock", true},
    {1002, "Pillar", true},
    {1003, "Water", true},  // fliers cross it; walkers do not
    {1004, "Spikes", false},
    {1005, "Grass", false},
    {1006, "Box", true},
    {1007, "TNT", true},
}};

}  // namespace

std::span<const RoomElement> RoomElements::All() { return elements; }

const RoomElement* RoomElements::Find(int id) {
    const auto found =
        std::find_if(elements.begin(), elements.end(), [id](const RoomElement& e) { return e.id == id; });
    // An id not in the table, such as 1008, ends the scan at end() and gives null.
    return found == elements.end() ? nullptr : &*found;
}

}  // namespace datacheck

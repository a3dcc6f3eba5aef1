#pragma once
// The obstacles a room map may place: templates of the asset list "ElementPrefab", named by their id. This is
// the designed list (data/README.md); each element fills one tile of the room grid.

#include <span>
#include <string_view>

namespace datacheck {

struct RoomElement {
    int id = 0;
    std::string_view name;
    bool blocksWalking = false;  // no walker passes it (breakable props count until they are broken)
};

class RoomElements {
public:
    [[nodiscard]] static std::span<const RoomElement> All();
    // The element of an id, or null.
    [[nodiscard]] static const RoomElement* Find(int id);
};

}  // namespace datacheck

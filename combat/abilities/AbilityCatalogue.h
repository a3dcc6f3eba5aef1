#pragma once
// The ability catalogue: every ability class the game has, registered by its class name with the class registry
// (core/AbilityClassRegistry), so the ability table's rows become objects of these classes. Registration is one
// explicit list, so no class is left out by the linker; a test holds it against the designed catalogue.

#include <string_view>

class AbilityCatalogue {
public:
    // Registers every class; a second call registers them again (same factories).
    static void Register();

    // Switches collisions between the layer "Player" and the named layer off (ignore) or back on.
    static void IgnorePlayerCollision(std::string_view layerName, bool ignore);
};

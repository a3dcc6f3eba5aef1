#pragma once
// Building blocks shared by the run's screens: ability rows, names and icons by ability id, and the full-screen
// frame of an in-run screen in the look of the foundation's dialogs.

#include "core/ui/UIFactory.h"

#include <string>

namespace Config {
struct AbilityBase;
}
namespace engine {
class Image;
}

class RunUI {
public:
    // The ability table's row of an id; null (logged once per call) when there is none.
    [[nodiscard]] static const Config::AbilityBase* AbilityRow(int abilityID);
    // The ability's icon ("AbilityIcon" asset named by the row's class name) on an image, shown; an id without a
    // row or icon hides the image.
    static void SetAbilityIcon(engine::Image& image, int abilityID);
    // The ability's name and description keys; empty without a row.
    [[nodiscard]] static std::string AbilityName(int abilityID);
    [[nodiscard]] static std::string AbilityDescription(int abilityID);
};

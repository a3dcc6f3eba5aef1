#pragma once
// The root canvas of the game's UI, scaled from the 720 x 1280 reference (the whole reference stays visible: 720
// wide on narrow screens, 1280 high on wide ones), with its layers in drawing order. Screens are built under the
// layer of their kind, so a dialog always covers the pages and stacked screens, and the splash covers everything.

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

#include <array>

namespace engine {
class Scene;
}

enum class UILayer {
    Home,     // the home background and pages, the in-run HUD
    Screens,  // stacked screens
    Popups,   // dialogs
    Top,      // the short message, the splash
};

class UIRoot : public engine::Behaviour {
public:
    static constexpr std::array<const char*, 4> layerNames{"Home", "Screens", "Popups", "Top"};

    std::array<engine::Ref<engine::RectTransform>, 4> layers;

    // The scene's UI root and one of its layers; null before it is built.
    [[nodiscard]] static UIRoot* Current() { return current.Get(); }
    [[nodiscard]] static engine::RectTransform* Layer(UILayer layer);

    // The canvas with its layers, on a new object named "UI" of the current scene.
    static UIRoot& Create();

protected:
    void Awake() override;

private:
    static inline engine::Ref<UIRoot> current;
};

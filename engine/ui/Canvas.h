#pragma once
// The root of a UI tree. A root canvas covers the screen: its RectTransform is sized to the screen divided by the
// scale factor (from a CanvasScaler on the same object, or scaleFactor), so children lay out in reference units,
// and world coordinates under it are screen pixels. Canvases draw after the world, camera canvases first, then
// overlays, each group by sortingOrder; a nested canvas with overrideSorting draws at its own order.

#include "engine/core/Component.h"
#include "engine/ui/LayoutTypes.h"

namespace engine {

class RectTransform;

enum class RenderMode {
    ScreenSpaceOverlay,
    // Drawn for a UI camera. The game's UI camera is orthographic and covers the screen, so mapping between screen
    // and canvas is the same as for an overlay; the camera is kept for the code that asks for it. Camera canvases
    // draw below overlays; all canvases draw over the world, after every camera.
    ScreenSpaceCamera
};

class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Component> worldCamera;
    float planeDistance = 100.0f;
    // Nested canvases: draw and take input at their own sortingOrder instead of in their parent's order.
    bool overrideSorting = false;
    // Whether pointer input is raycast against this canvas's graphics.
    bool receivesPointerInput = true;

    [[nodiscard]] int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int value) { sortingOrder_ = value; }

    // Screen pixels per canvas unit. Set by the canvas scaler when there is one.
    [[nodiscard]] float scaleFactor() const;
    void SetScaleFactor(float value);

    [[nodiscard]] RectTransform& rectTransform() const;
    [[nodiscard]] bool isRootCanvas() const;
    // The root canvas above (or this one).
    [[nodiscard]] Canvas& rootCanvas();
    // Whether this canvas draws in its own slot (root, or nested with overrideSorting).
    [[nodiscard]] bool HasOwnSortSlot() const { return isRootCanvas() || overrideSorting; }

    // Canvas coordinates: reference units from the bottom-left corner of the root canvas.
    [[nodiscard]] Vector2 CanvasToScreenPoint(const Vector2& canvasPoint) const;
    [[nodiscard]] Vector2 ScreenToCanvasPoint(const Vector2& screenPoint) const;
    // Size of the root canvas in canvas units.
    [[nodiscard]] Vector2 size() const;

    // Lay out and rebuild every canvas of the current scene now (positions are then current).
    static void ForceUpdateCanvases();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1.0f;
};

}  // namespace engine

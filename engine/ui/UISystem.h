#pragma once
// The UI of one scene. After LateUpdate it sizes root canvases for the screen, rebuilds marked layouts, rebuilds
// changed meshes and builds the frame's draw list (canvases in sort order, each in hierarchy order); in the Render
// phase, after the world, it hands the list to the renderer if one is set. Headless runs and tests call Update()
// and read drawList() without any renderer.

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIDrawList.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class RectTransform;
class Selectable;

class UISystem final : public SceneSystem {
public:
    static constexpr int Order = 1000;  // after the world's systems
    explicit UISystem(Scene& scene);
    ~UISystem() override;

    // The screen in pixels (the window's drawable size). Default 720 x 1280.
    void SetScreenSize(const Vector2& pixels);
    [[nodiscard]] const Vector2& screenSize() const { return screenSize_; }

    // Frame hooks.
    void AfterLateUpdate() override;
    void Render() override;
    // Size canvases, lay out, rebuild meshes and the draw list now (no time passes).
    void Update();
    [[nodiscard]] const UIDrawList& drawList() const { return drawList_; }
    void SetRenderer(UIRenderer* renderer) { renderer_ = renderer; }  // not owned; null = draw nothing
    [[nodiscard]] UIRenderer* renderer() const { return renderer_; }

    // Canvases (Canvas registers itself while enabled).
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // Size a root canvas for the screen now.
    void ApplyScreen(Canvas& canvas);

    // What the last update drew: canvases with their own sort slot, bottom first, each with its graphics in draw
    // order. Pointer input is tested against this (what the player sees).
    struct DrawnCanvas {
        Ref<Canvas> canvas;
        std::vector<Ref<Graphic>> graphics;
    };
    [[nodiscard]] const std::vector<DrawnCanvas>& drawnCanvases() const { return drawn_; }

    // Layout: roots marked by LayoutRebuilder, rebuilt together.
    void MarkLayoutRoot(RectTransform& root);
    void RebuildLayouts();
    [[nodiscard]] bool IsRebuildingLayout() const { return rebuildingLayout_; }
    // Every layout of every canvas and every mesh rebuilt at the next update (screen changes, benchmarks).
    void MarkAllDirty();

    // Book-keeping for graphics that fade and selectables that follow their canvas groups.
    void AddFading(Graphic& graphic);
    void AddSelectable(Selectable& selectable);
    void RemoveSelectable(Selectable& selectable);

private:
    struct WalkState {
        Canvas* canvas = nullptr;  // nearest enabled canvas
        float alpha = 1.0f;
        bool clipEnabled = false;
        Rect clip;
        int maskDepth = 0;
    };
    struct Slot {
        Ref<Canvas> canvas;
        WalkState start;
        int discovery = 0;
        UIDrawList list;
        std::vector<Ref<Graphic>> graphics;
        bool usesStencil = false;
    };

    void DetectChanges(RectTransform& rect);
    void BuildDrawList();
    void Walk(Transform& transform, WalkState state, Slot& slot, std::vector<std::unique_ptr<Slot>>& slots);
    // maskWrite: a mask's stencil pass, drawn even when invisible.
    void EmitGraphic(Graphic& graphic, const WalkState& state, const StencilState& stencil, bool colorWrite,
                     bool maskWrite, Slot& slot);
    void MarkTreeDirty(Transform& transform);

    Scene& scene_;
    Vector2 screenSize_{720.0f, 1280.0f};
    UIRenderer* renderer_ = nullptr;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<RectTransform>> layoutRoots_;
    std::unordered_map<const RectTransform*, std::size_t> layoutRootIndex_;
    std::vector<Ref<Graphic>> fading_;
    std::vector<Ref<Selectable>> selectables_;
    std::vector<DrawnCanvas> drawn_;
    std::vector<UIDrawVertex> scratch_;
    int nextDiscovery_ = 0;
    UIDrawList drawList_;
    bool rebuildingLayout_ = false;
    bool updating_ = false;
    bool allDirty_ = false;
};

}  // namespace engine

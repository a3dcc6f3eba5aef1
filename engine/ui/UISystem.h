#pragma once
// The UI of one scene. After LateUpdate it sizes root canvases for the screen, rebuilds marked layouts, rebuilds
// changed meshes and builds the frame's 2D draw list: canvases in sort order (camera canvases, then overlays, each
// by sortingOrder), each in hierarchy order. It is a canvas source of the scene's renderer, which draws it after
// every camera; headless runs and tests read drawList() without any renderer.
//
// Draw lists are in screen pixels (bottom-left origin). A renderer target of another size gets the same picture
// stretched to it.

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Canvas2D.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class Selectable;

class UISystem final : public SceneSystem, public Canvas2DSource {
public:
    explicit UISystem(Scene& scene);
    ~UISystem() override;

    // The screen in pixels: the renderer's screen when the scene has a renderer, otherwise the device's (default
    // 720 x 1280). Setting it here sets that one.
    void SetScreenSize(const Vector2& pixels);
    [[nodiscard]] Vector2 screenSize() const;

    // Frame hook, then the same outside a frame: size canvases, lay out, rebuild meshes and the draw list (no time
    // passes).
    void AfterLateUpdate() override;
    void Update();
    // The list built by the last Update.
    [[nodiscard]] const DrawList2D& drawList() const { return drawList_; }

    // Canvas source of the renderer: drawn over every camera.
    [[nodiscard]] Camera* canvasCamera() const override { return nullptr; }
    void BuildDrawList(DrawList2D& list) override;

    // Canvases (Canvas registers itself while enabled).
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // Size a root canvas for the screen now.
    void ApplyScreen(Canvas& canvas);

    // What the last build drew: canvases with their own sort slot, bottom first, each with its graphics in draw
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
    // Every layout of every canvas and every mesh rebuilt at the next update (benchmarks, font changes).
    void MarkAllDirty();

    // Book-keeping for graphics that fade and selectables that follow their canvas groups.
    void AddFading(Graphic& graphic);
    void AddSelectable(Selectable& selectable);
    void RemoveSelectable(Selectable& selectable);

private:
    struct WalkState {
        Canvas* canvas = nullptr;  // nearest enabled canvas
        float alpha = 1.0f;
    };
    struct Emitter {
        DrawList2D& list;
        Vector2 scale;  // screen pixels to target pixels
        std::vector<DrawnCanvas>& drawn;
    };

    void DetectChanges(RectTransform& rect);
    // The UI components of an object by role (found again only when its components changed).
    static const RectTransform::Roles& RolesOf(RectTransform& rect);
    void MarkTreeDirty(Transform& transform);
    void RegisterWithRenderer();
    void Emit(DrawList2D& list);
    void Walk(Transform& transform, WalkState state, Emitter& out);
    void EmitGraphic(Graphic& graphic, float alpha, bool maskShape, Emitter& out);
    [[nodiscard]] RectInt TargetPixels(const Rect& screenRect, const Vector2& scale) const;

    Scene& scene_;
    bool registeredWithRenderer_ = false;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<RectTransform>> layoutRoots_;
    std::unordered_map<const RectTransform*, std::size_t> layoutRootIndex_;
    std::vector<Ref<Graphic>> fading_;
    std::vector<Ref<Selectable>> selectables_;
    std::vector<DrawnCanvas> drawn_;
    std::vector<Vertex2D> scratch_;
    DrawList2D drawList_;
    bool rebuildingLayout_ = false;
    bool updating_ = false;
    bool allDirty_ = false;
};

}  // namespace engine

#pragma once
// Base of everything the UI draws (images, texts). A graphic builds its mesh in its rect's local space when
// something changed, lets the mesh effects on its object modify it, and is drawn in hierarchy order: later
// siblings and children cover earlier ones. Settings are plain fields: the UI system notices changes at its next
// update (and marks the layout when the change can alter the graphic's preferred size).

#include "engine/core/Component.h"
#include "engine/render/Canvas2D.h"
#include "engine/ui/ComponentCache.h"
#include "engine/ui/ILayout.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/VertexHelper.h"

#include <cstdint>

namespace engine {

class BaseMeshEffect;
class Canvas;
class RectTransform;

class Graphic : public Behaviour, public ILayoutSettings {
public:
    Graphic() = default;
    ~Graphic() override;

    // Colour of the vertices (multiplied with the texture).
    Color color = Color::White();

    // Whether pointer input can land on this graphic.
    bool raycastTarget = true;
    // Under a Mask: Inside draws only inside the mask's shape, Outside only where the shape is absent (a dark
    // panel with a hole), Ignore regardless of masks.
    StencilMode2D stencilMode = StencilMode2D::Inside;
    [[nodiscard]] virtual StencilMode2D GetStencilMode() const { return stencilMode; }

    // The texture the mesh samples (null = plain colour).
    [[nodiscard]] virtual const Texture* mainTexture() const { return nullptr; }

    [[nodiscard]] RectTransform& rectTransform() const;
    // The canvas drawing this graphic (nearest enabled canvas above it).
    [[nodiscard]] Canvas* canvas() const;
    // Place in its canvas's draw order at the last UI update; -1 when it was not drawn.
    [[nodiscard]] int depth() const { return depth_; }
    // Outside every clip rectangle at the last UI update (not drawn, not hit).
    [[nodiscard]] bool IsCulled() const { return culled_; }

    // Rebuild requests: vertices (look), layout (size needs), both.
    void SetVerticesDirty();
    void SetLayoutDirty();
    void SetAllDirty();
    // The mesh to draw, in local space after mesh effects; rebuilt first when dirty or when the rect changed.
    const VertexHelper& GetMesh();
    // Grows with every rebuild of the mesh.
    [[nodiscard]] std::uint64_t meshVersion() const { return meshVersion_; }

    // A colour multiplied over everything (selectable states, fades), kept apart from `color`.
    [[nodiscard]] const Color& tintColor() const { return tint_; }
    void SetTintColor(const Color& value);
    // Animate the tint to `target` over `duration` seconds (real time when ignoreTimeScale); without useAlpha the
    // tint's alpha is kept.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha = false);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    [[nodiscard]] bool IsFading() const { return fade_.active; }
    // Moves a running fade on (the UI system calls it once per frame).
    void AdvanceFade(float deltaTime, float unscaledDeltaTime);

    // Whether a screen point lands on this graphic, as the filters above it allow (canvas groups that block,
    // masks). The rectangle test itself is the caller's.
    [[nodiscard]] virtual bool Raycast(const Vector2& screenPoint, const Component* eventCamera) const;

    // Notices changed settings: the mesh is rebuilt; true when the preferred size may have changed too.
    [[nodiscard]] bool ConsumeSettingsChange() final;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Compare the subclass's settings with the last seen ones: returns whether any changed, and sets
    // `layoutChanged` when the change may alter the preferred size.
    [[nodiscard]] virtual bool SettingsChanged(bool& layoutChanged) {
        (void)layoutChanged;
        return false;
    }
    // Fill the mesh in local space. The default is one quad over the rect in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // Called before the mesh is rebuilt (texts lay out here).
    virtual void UpdateGeometryInput() {}

private:
    friend class UISystem;
    std::optional<std::tuple<float, float, float, float>> seenColor_;
    Color tint_ = Color::White();
    struct Fade {
        bool active = false;
        bool ignoreTimeScale = true;
        bool useAlpha = false;
        bool useRgb = true;
        Color from;
        Color to;
        float duration = 0;
        float elapsed = 0;
    } fade_;
    [[nodiscard]] const std::vector<BaseMeshEffect*>& effects();
    ComponentCache effectCache_;
    std::vector<BaseMeshEffect*> effects_;
    VertexHelper mesh_;
    Rect meshRect_;
    std::uint64_t meshVersion_ = 0;
    bool verticesDirty_ = true;
    int depth_ = -1;
    bool culled_ = false;
    mutable Ref<Canvas> canvas_;
};

}  // namespace engine

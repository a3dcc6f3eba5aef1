/*
 * Runs the UI's part of a frame and produces the list the renderer draws. Update fits root
 * canvases to the screen, scans their trees for changes, rebuilds the marked layouts and then
 * emits triangles, in that order, because each step reads what the one before has settled. Emit
 * walks each canvas that has its own sorting slot, carrying opacity and canvas downwards while
 * clips and masks are opened and closed on the list. Canvases, selectables and fading graphics are
 * held as Refs, and dead ones are swept out before use.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayout.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Keeps the live entries in their order, which the stable sort of canvases later uses to settle
// ties.
template <class T>
void Compact(std::vector<Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r.IsAlive(); }), list.end());
}

// A root gives 0 and its grandchild 2. Each call climbs to the root.
int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

}  // namespace

UISystem::UISystem(Scene& scene) : scene_(scene) {
    order = 1000;  // after the world's systems
    RegisterWithRenderer();
}

// The renderer is a system of the same scene and goes with it; it never draws during the scene's teardown, so
// there is nothing to take back here (and it may already be gone).
UISystem::~UISystem() = default;

// Called by the constructor and again by every Update, so a renderer that joins the scene after
// this system is still found. The flag keeps it to one AddCanvas.
void UISystem::RegisterWithRenderer() {
    if (registeredWithRenderer_) return;
    if (auto* renderer = scene_.FindSystem<RenderSystem>()) {
        renderer->AddCanvas(*this);
        registeredWithRenderer_ = true;
    }
}

// The renderer's size wins when the scene has one; the device's size serves scenes that run
// without a renderer.
Vector2 UISystem::screenSize() const {
    if (const auto* renderer = scene_.FindSystem<RenderSystem>()) {
        const Vector2Int size = renderer->ScreenSize();
        return {static_cast<float>(size.x), static_cast<float>(size.y)};
    }
    return {static_cast<float>(Device::ScreenWidth()), static_cast<float>(Device::ScreenHeight())};
}

void UISystem::SetScreenSize(const Vector2& pixels) {
    // A size that is zero or negative on either axis is ignored, and the previous one stays.
    if (pixels.x <= 0 || pixels.y <= 0) return;
    const int width = static_cast<int>(std::lround(pixels.x)), height = static_cast<int>(std::lround(pixels.y));
    if (auto* renderer = scene_.FindSystem<RenderSystem>())
        renderer->SetScreenSize(width, height);
    else
        Device::SetScreenSize(width, height);
    Compact(canvases_);
    // Walks a copy, so the loop stays valid if applying the screen adds or removes a canvas.
    for (const auto& canvas : std::vector<Ref<Canvas>>(canvases_)) {
        if (canvas) ApplyScreen(*canvas);
    }
}

// canvases

void UISystem::AddCanvas(Canvas& canvas) {
    // A canvas added again keeps its first place, which also decides ties between equal sorting
    // orders.
    for (const auto& c : canvases_) {
        if (c.Get() == &canvas) return;
    }
    canvases_.emplace_back(&canvas);
    // Fitted at once, so an active root canvas has its size and scale before the next Update.
    ApplyScreen(canvas);
}

void UISystem::RemoveCanvas(Canvas& canvas) {
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [&](const Ref<Canvas>& c) { return !c.IsAlive() || c.Get() == &canvas; }),
                    canvases_.end());
}

void UISystem::ApplyScreen(Canvas& canvas) {
    // Nested canvases are left to the layout of their parents; only active roots are fitted to the
    // screen.
    if (!canvas.isActiveAndEnabled() || !canvas.isRootCanvas()) return;
    auto* rect = RectTransform::Of(canvas);
    if (!rect) return;
    const Vector2 screen = screenSize();
    const auto* scaler = canvas.GetComponent<CanvasScaler>();
    // Without an enabled scaler the canvas keeps the factor it has. A result that is not above
    // zero becomes 1, which keeps the division by k valid.
    const float scale = scaler && scaler->enabled() ? scaler->ComputeScaleFactor(screen) : canvas.scaleFactor_;
    canvas.scaleFactor_ = scale > 0 ? scale : 1.0f;
    // On a 1920 x 1080 screen with k = 2 the root becomes 960 x 540 units, centred at pixel (960,
    // 540).
    const float k = canvas.scaleFactor_;

    // The root covers the screen: centred, scaled so one canvas unit is k pixels. Written only on change so
    // nothing below looks moved.
    const Vector2 size = screen / k;
    // The pivot is centred first, because the position set below is that of the pivot.
    if (rect->pivot() != Vector2(0.5f)) rect->SetPivot(Vector2(0.5f));
    if (rect->sizeDelta() != size) rect->SetSizeDelta(size);
    const Vector3 centre(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
    if (rect->position() != centre) rect->SetPosition(centre);
    if (rect->rotation() != math::Identity()) rect->SetRotation(math::Identity());
    // The local scale cancels the parent's, so the world scale comes out as k: a parent at 0.5
    // with k = 2 needs a local 4. A parent scale of zero cannot be cancelled, so k is used as it
    // is.
    Vector3 parentScale(1.0f);
    if (const Transform* parent = rect->parent()) parentScale = parent->lossyScale();
    const Vector3 scale3(parentScale.x != 0 ? k / parentScale.x : k, parentScale.y != 0 ? k / parentScale.y : k, 1.0f);
    if (rect->localScale() != scale3) rect->SetLocalScale(scale3);
}

// frame

void UISystem::AfterLateUpdate() {
    // Fades and interactable states are brought up to date before Update, so the list built this
    // frame already shows them.
    Compact(fading_);
    for (const auto& graphic : fading_) graphic->AdvanceFade(Time::deltaTime(), Time::unscaledDeltaTime());
    // Finished fades leave after advancing, so their last step has been applied.
    fading_.erase(std::remove_if(fading_.begin(), fading_.end(), [](const Ref<Graphic>& g) { return !g->IsFading(); }),
                  fading_.end());
    Compact(selectables_);
    // The copy keeps the loop valid if a refresh adds or removes selectables, and the test inside
    // skips those destroyed on the way.
    const std::vector<Ref<Selectable>> selectables = selectables_;
    for (const auto& selectable : selectables) {
        if (selectable) selectable->RefreshInteractable();
    }
    Update();
}

void UISystem::Update() {
    // Stops an Update called from inside this one, for example by layout code, from starting over
    // on a half-built list.
    if (updating_) return;
    updating_ = true;
    Compact(canvases_);
    const std::vector<Ref<Canvas>> canvases = canvases_;
    for (const auto& canvas : canvases) {
        if (canvas) ApplyScreen(*canvas);
    }
    if (allDirty_) {
        // Cleared before the marking, so a request that arrives meanwhile is kept for the next
        // Update.
        allDirty_ = false;
        for (const auto& canvas : canvases) {
            if (canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas()) MarkTreeDirty(canvas->transform());
        }
    }
    for (const auto& canvas : canvases) {
        if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        if (auto* rect = RectTransform::Of(*canvas)) {
            // DetectChanges stores the flag for children only, so the root's own is set here.
            rect->seenActive_ = true;
            DetectChanges(*rect);
        }
    }
    // Must follow the scan, which marks layouts, and precede Emit, which reads the resulting
    // positions.
    RebuildLayouts();
    RegisterWithRenderer();
    const Vector2 screen = screenSize();
    // The target takes the screen's size, so for a whole-pixel screen Emit works at scale 1.
    drawList_.Reset(static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y)));
    Emit(drawList_);
    updating_ = false;
}

// Fills a caller's list, which may have another target size. Unlike Update it neither fits
// canvases nor scans for changes; it only rebuilds layouts already marked. It also replaces the
// drawn_ record.
void UISystem::BuildDrawList(DrawList2D& list) {
    RebuildLayouts();
    Emit(list);
}

// Keeps the results of the casts on the rect until its component cache reports a change, since the
// scan and the walk ask for them every frame. The first component of a kind wins, while settings
// and drawables collect all. Whether a component is enabled is not stored, so callers test that
// themselves.
const RectTransform::Roles& UISystem::RolesOf(RectTransform& rect) {
    RectTransform::Roles& roles = rect.roles_;
    if (!rect.componentCache_.Changed(rect.gameObject())) return roles;
    roles = RectTransform::Roles();
    for (const auto& component : rect.gameObject().components()) {
        Component* c = component.get();
        // Separate tests rather than an else chain, because one component can fill several roles.
        if (auto* group = dynamic_cast<CanvasGroup*>(c); group && !roles.group) roles.group = group;
        if (auto* clip = dynamic_cast<RectMask2D*>(c); clip && !roles.clip) roles.clip = clip;
        if (auto* graphic = dynamic_cast<Graphic*>(c); graphic && !roles.graphic) roles.graphic = graphic;
        if (auto* mask = dynamic_cast<Mask*>(c); mask && !roles.mask) roles.mask = mask;
        if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && !roles.canvas) roles.canvas = canvas;
        if (auto* settings = dynamic_cast<ILayoutSettings*>(c)) roles.settings.push_back(settings);
        if (auto* drawable = dynamic_cast<Drawable2D*>(c)) roles.drawables.push_back(drawable);
    }
    return roles;
}

// Activation changes and added or removed children change what layout groups place.
void UISystem::DetectChanges(RectTransform& rect) {
    bool changed = rect.seenChildCount_ != rect.childCount();
    rect.seenChildCount_ = rect.childCount();
    // The call stands left of the ||, so every component's change is consumed. The other way
    // round, the first change would short-circuit the rest and leave them pending for another
    // frame.
    for (ILayoutSettings* settings : RolesOf(rect).settings) changed = settings->ConsumeSettingsChange() || changed;
    if (changed) LayoutRebuilder::MarkLayoutForRebuild(rect);
    for (Transform* child : rect.children()) {
        auto* childRect = dynamic_cast<RectTransform*>(child);
        if (!childRect) continue;
        const bool active = child->gameObject().activeInHierarchy();
        // The parent is marked when a child appears or vanishes, as its arrangement changes either
        // way. The child is marked only on appearing, when its own content needs placing.
        if (active != childRect->seenActive_) {
            childRect->seenActive_ = active;
            LayoutRebuilder::MarkLayoutForRebuild(rect);
            if (active) LayoutRebuilder::MarkLayoutForRebuild(*childRect);
        }
        // Subtrees of inactive children are not scanned, so their stored flags stay as last seen.
        if (active) DetectChanges(*childRect);
    }
}

// Only leaves a note for the next Update, so many requests in one frame cost a single tree walk.
void UISystem::MarkAllDirty() { allDirty_ = true; }

// Recurses without testing activity, so hidden objects are refreshed too and do not reappear with
// old vertices.
void UISystem::MarkTreeDirty(Transform& transform) {
    GameObject& object = transform.gameObject();
    for (const auto& component : object.components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get())) graphic->SetVerticesDirty();
        if (dynamic_cast<ILayoutController*>(component.get())) {
            if (auto* rect = RectTransform::Of(object)) LayoutRebuilder::MarkLayoutForRebuild(*rect);
        }
    }
    for (Transform* child : transform.children()) MarkTreeDirty(*child);
}

// layout

void UISystem::MarkLayoutRoot(RectTransform& root) {
    // Marks made during a rebuild are dropped; otherwise the moves and resizes of the layout
    // itself could queue the same roots again.
    if (rebuildingLayout_) return;
    auto it = layoutRootIndex_.find(&root);
    // The address alone proves nothing, since a new rect can sit where a destroyed one was. The
    // stored Ref must still lead to this root; if not, a new slot is added and the dead one is
    // swept out by RebuildLayouts.
    if (it != layoutRootIndex_.end() && layoutRoots_[it->second].Get() == &root) return;
    layoutRootIndex_[&root] = layoutRoots_.size();
    layoutRoots_.emplace_back(&root);
}

void UISystem::RebuildLayouts() {
    if (layoutRoots_.empty() || rebuildingLayout_) return;
    std::vector<Ref<RectTransform>> roots;
    // List and index are emptied together, since the index holds positions in that list.
    roots.swap(layoutRoots_);
    layoutRootIndex_.clear();
    // Needed before the sort, which dereferences every entry.
    Compact(roots);
    // Parents before children, so a nested root sees its parent's final size.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) { return Depth(*a) < Depth(*b); });
    rebuildingLayout_ = true;
    for (const auto& root : roots) {
        // Tested again for each root, because an earlier rebuild may have destroyed or hidden it.
        if (root && root->gameObject().activeInHierarchy()) LayoutRebuilder::Rebuild(*root);
    }
    rebuildingLayout_ = false;
}

// draw list

RectInt UISystem::TargetPixels(const Rect& screenRect, const Vector2& scale) const {
    // Rounds outwards, so partly covered pixels stay inside the clip: 10.2 to 19.5 at scale 1
    // gives x = 10 and width 10. An inverted rectangle gets size 0.
    const int x0 = static_cast<int>(std::floor(screenRect.xMin() * scale.x));
    const int y0 = static_cast<int>(std::floor(screenRect.yMin() * scale.y));
    const int x1 = static_cast<int>(std::ceil(screenRect.xMax() * scale.x));
    const int y1 = static_cast<int>(std::ceil(screenRect.yMax() * scale.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void UISystem::Emit(DrawList2D& list) {
    const Vector2 screen = screenSize();
    // A list without a size takes the screen's. A preset size is kept and everything is scaled to
    // it: a target 960 wide for a 1920 screen gives 0.5.
    if (list.targetWidth() <= 0 || list.targetHeight() <= 0) {
        list.Reset(static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y)));
    }
    const Vector2 scale(static_cast<float>(list.targetWidth()) / std::max(1.0f, screen.x),
                        static_cast<float>(list.targetHeight()) / std::max(1.0f, screen.y));

    // Canvases with a slot of their own, in drawing order.
    std::vector<Canvas*> slots;
    Compact(canvases_);
    for (const auto& canvas : canvases_) {
        if (canvas && canvas->isActiveAndEnabled() && canvas->HasOwnSortSlot()) slots.push_back(canvas.Get());
    }
    std::stable_sort(slots.begin(), slots.end(), [](const Canvas* a, const Canvas* b) {
        // Overlay canvases come after all others, so they land on top; the sorting order counts
        // only within each group. An overlay at -5 is still drawn over a camera canvas at 10.
        const bool aOverlay = a->renderMode == RenderMode::ScreenSpaceOverlay;
        const bool bOverlay = b->renderMode == RenderMode::ScreenSpaceOverlay;
        if (aOverlay != bOverlay) return !aOverlay;
        return a->sortingOrder() < b->sortingOrder();
    });

    std::vector<DrawnCanvas> drawn;
    Emitter out{list, scale, drawn};
    for (Canvas* canvas : slots) {
        // Must precede Walk, which adds graphics to the last entry.
        drawn.push_back({Ref<Canvas>(canvas), {}});
        WalkState start;
        start.canvas = canvas;
        // A nested canvas keeps the opacity and clipping of what is above it.
        int clips = 0;
        if (const Transform* parent = canvas->transform().parent(); parent && !canvas->isRootCanvas()) {
            start.alpha = CanvasGroup::EffectOn(parent->gameObject()).alpha;
            for (const Transform* t = parent; t; t = t->parent()) {
                const auto* clip = t->gameObject().GetComponent<RectMask2D>();
                if (clip && clip->isActiveAndEnabled()) {
                    list.PushClipRect(TargetPixels(clip->ScreenClipRect(), scale));
                    ++clips;
                }
            }
        }
        Walk(canvas->transform(), start, out);
        // Takes back exactly the clips pushed for the ancestors, so the next slot does not inherit
        // them.
        for (int i = 0; i < clips; ++i) list.PopClipRect();
    }
    drawn_ = std::move(drawn);
}

// The state is passed by value, so siblings start from the same opacity and canvas. An object is
// drawn before its children, which therefore land on top of it.
void UISystem::Walk(Transform& transform, WalkState state, Emitter& out) {
    GameObject& object = transform.gameObject();
    if (!object.activeInHierarchy()) return;

    // what this object adds for its subtree
    auto* rect = dynamic_cast<RectTransform*>(&transform);
    // A plain transform adds nothing itself, but rects below it are still reached.
    if (!rect) {
        for (Transform* child : transform.children()) Walk(*child, state, out);
        return;
    }
    const RectTransform::Roles& roles = RolesOf(*rect);
    if (roles.canvas && roles.canvas->enabled()) state.canvas = roles.canvas;
    if (roles.group && roles.group->enabled()) {
        // A group at 0.5 under an opacity of 0.5 gives 0.25; with ignoreParentGroups it gives 0.5.
        state.alpha = roles.group->ignoreParentGroups ? roles.group->alpha : state.alpha * roles.group->alpha;
    }
    const bool clipped = roles.clip && roles.clip->enabled();
    if (clipped) out.list.PushClipRect(TargetPixels(roles.clip->ScreenClipRect(), out.scale));
    Graphic* graphic = roles.graphic && roles.graphic->enabled() ? roles.graphic : nullptr;
    const Mask* mask = roles.mask && roles.mask->enabled() ? roles.mask : nullptr;
    // A mask without an enabled graphic has no shape, so its children are drawn unmasked.
    const bool masking = graphic && mask;

    if (graphic) {
        // The depth is the graphic's index in its slot, rising in drawing order. It is recorded
        // even when EmitGraphic then emits nothing.
        graphic->depth_ = static_cast<int>(out.drawn.back().graphics.size());
        graphic->canvas_ = Ref<Canvas>(state.canvas);
        out.drawn.back().graphics.emplace_back(graphic);
        if (masking) {
            out.list.BeginMask(mask->showMaskGraphic);
            EmitGraphic(*graphic, state.alpha, !mask->showMaskGraphic, out);
            out.list.BeginMaskedContent();
        } else {
            out.list.SetStencilMode(graphic->GetStencilMode());
            EmitGraphic(*graphic, state.alpha, false, out);
            // Set back so that drawables and children do not take over this graphic's mode.
            out.list.SetStencilMode(StencilMode2D::Inside);
        }
    }
    if (!roles.drawables.empty()) {
        // World positions are screen pixels; the scale on the left is applied after them and leads
        // to target pixels.
        const Matrix4x4 toTarget =
            glm::scale(Matrix4x4(1.0f), Vector3(out.scale.x, out.scale.y, 1.0f)) * transform.localToWorldMatrix();
        for (Drawable2D* drawable : roles.drawables) {
            const auto* behaviour = dynamic_cast<const Behaviour*>(drawable);
            // A drawable that is not a Behaviour has no enabled switch and is drawn whenever its
            // object is active. Opacity reaches it as the alpha of a white tint.
            if (!behaviour || behaviour->enabled()) drawable->Draw2D(out.list, toTarget, Color(1, 1, 1, state.alpha));
        }
    }

    for (Transform* child : transform.children()) {
        if (auto* childRect = dynamic_cast<RectTransform*>(child)) {
            const Canvas* nested = RolesOf(*childRect).canvas;
            if (nested && nested->enabled() && nested->overrideSorting) continue;  // drawn in its own slot
        }
        Walk(*child, state, out);
    }

    // Closed after the children and in reverse order of opening, so mask and clip cover the whole
    // subtree.
    if (masking) out.list.EndMask();
    if (clipped) out.list.PopClipRect();
}

void UISystem::EmitGraphic(Graphic& graphic, float alpha, bool maskShape, Emitter& out) {
    const VertexHelper& mesh = graphic.GetMesh();
    // Reset before the early returns, so the flag is true only when the clip test below rejects
    // the graphic.
    graphic.culled_ = false;
    if (mesh.indices().empty()) return;
    Color multiply = graphic.tintColor();
    multiply.a *= alpha;
    // An unseen mask shape still cuts its hole; only the texture's alpha shapes it.
    if (maskShape)
        multiply = Color::White();
    else if (multiply.a <= 0.0f)
        return;

    const Matrix4x4& world = graphic.transform().localToWorldMatrix();
    const auto& vertices = mesh.vertices();
    // The buffer is reused from graphic to graphic, which saves an allocation for each.
    scratch_.resize(vertices.size());
    // The bounds start inverted, so the first vertex sets all four.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const UIVertex& v = vertices[i];
        const glm::vec4 p = world * glm::vec4(v.position, 1.0f);
        Vertex2D& o = scratch_[i];
        o.position = {p.x * out.scale.x, p.y * out.scale.y};
        o.uv = v.uv;
        const float a = maskShape ? 1.0f : v.color.a * multiply.a;
        o.color = {v.color.r * multiply.r, v.color.g * multiply.g, v.color.b * multiply.b, a};
        x0 = std::min(x0, o.position.x);
        y0 = std::min(y0, o.position.y);
        x1 = std::max(x1, o.position.x);
        y1 = std::max(y1, o.position.y);
    }
    if (out.list.HasClipRect()) {
        const RectInt clip = out.list.CurrentClipRect();
        const Rect clipRect(static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.width),
                            static_cast<float>(clip.height));
        // Tests the bounding box, so a rotated mesh may be kept though it lies outside, but one
        // that reaches into the clip is not dropped.
        if (!Rect::MinMax(x0, y0, x1, y1).Overlaps(clipRect)) {
            graphic.culled_ = true;
            return;
        }
    }
    out.list.AddTriangles(scratch_, mesh.indices(), graphic.mainTexture());
}

// book-keeping

void UISystem::AddFading(Graphic& graphic) {
    // A second entry would advance the same fade twice per frame.
    for (const auto& g : fading_) {
        if (g.Get() == &graphic) return;
    }
    fading_.emplace_back(&graphic);
}

void UISystem::AddSelectable(Selectable& selectable) {
    // Listed once, so each frame refreshes it once.
    for (const auto& s : selectables_) {
        if (s.Get() == &selectable) return;
    }
    selectables_.emplace_back(&selectable);
}

void UISystem::RemoveSelectable(Selectable& selectable) {
    // Sweeps out dead entries in the same pass.
    selectables_.erase(std::remove_if(selectables_.begin(), selectables_.end(),
                                      [&](const Ref<Selectable>& s) { return !s.IsAlive() || s.Get() == &selectable; }),
                       selectables_.end());
}

}  // namespace engine

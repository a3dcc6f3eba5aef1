#include "engine/ui/UISystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayout.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {

namespace {

template <class T>
void Compact(std::vector<Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r.IsAlive(); }), list.end());
}

int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

}  // namespace

UISystem::UISystem(Scene& scene) : scene_(scene) { order = Order; }

UISystem::~UISystem() = default;

void UISystem::SetScreenSize(const Vector2& pixels) {
    if (pixels.x <= 0 || pixels.y <= 0 || pixels == screenSize_) return;
    screenSize_ = pixels;
    Compact(canvases_);
    for (const auto& canvas : canvases_) ApplyScreen(*canvas);
}

// ---- canvases ----

void UISystem::AddCanvas(Canvas& canvas) {
    for (const auto& c : canvases_) {
        if (c.Get() == &canvas) return;
    }
    canvases_.emplace_back(&canvas);
    ApplyScreen(canvas);
}

void UISystem::RemoveCanvas(Canvas& canvas) {
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [&](const Ref<Canvas>& c) { return !c.IsAlive() || c.Get() == &canvas; }),
                    canvases_.end());
}

void UISystem::ApplyScreen(Canvas& canvas) {
    if (!canvas.isActiveAndEnabled() || !canvas.isRootCanvas()) return;
    auto* rect = RectTransform::Of(canvas);
    if (!rect) return;
    const auto* scaler = canvas.GetComponent<CanvasScaler>();
    const float scale = scaler && scaler->enabled() ? scaler->ComputeScaleFactor(screenSize_) : canvas.scaleFactor_;
    canvas.scaleFactor_ = scale > 0 ? scale : 1.0f;
    const float k = canvas.scaleFactor_;

    // The root covers the screen: centred, scaled so one canvas unit is k pixels. Written only on change so
    // nothing below looks moved.
    const Vector2 size = screenSize_ / k;
    if (rect->pivot() != Vector2(0.5f)) rect->SetPivot(Vector2(0.5f));
    if (rect->sizeDelta() != size) rect->SetSizeDelta(size);
    const Vector3 centre(screenSize_.x * 0.5f, screenSize_.y * 0.5f, 0.0f);
    if (rect->position() != centre) rect->SetPosition(centre);
    if (rect->rotation() != math::Identity()) rect->SetRotation(math::Identity());
    Vector3 parentScale(1.0f);
    if (const Transform* parent = rect->parent()) parentScale = parent->lossyScale();
    const Vector3 scale3(parentScale.x != 0 ? k / parentScale.x : k, parentScale.y != 0 ? k / parentScale.y : k, 1.0f);
    if (rect->localScale() != scale3) rect->SetLocalScale(scale3);
}

// ---- frame ----

void UISystem::AfterLateUpdate() {
    Compact(fading_);
    for (const auto& graphic : fading_) graphic->AdvanceFade(Time::deltaTime(), Time::unscaledDeltaTime());
    fading_.erase(std::remove_if(fading_.begin(), fading_.end(), [](const Ref<Graphic>& g) { return !g->IsFading(); }),
                  fading_.end());
    Compact(selectables_);
    const std::vector<Ref<Selectable>> selectables = selectables_;
    for (const auto& selectable : selectables) {
        if (selectable) selectable->RefreshInteractable();
    }
    Update();
}

void UISystem::Render() {
    if (renderer_) renderer_->Draw(drawList_);
}

void UISystem::Update() {
    if (updating_) return;
    updating_ = true;
    Compact(canvases_);
    const std::vector<Ref<Canvas>> canvases = canvases_;
    for (const auto& canvas : canvases) {
        if (canvas) ApplyScreen(*canvas);
    }
    if (allDirty_) {
        allDirty_ = false;
        for (const auto& canvas : canvases) {
            if (canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas()) MarkTreeDirty(canvas->transform());
        }
    }
    for (const auto& canvas : canvases) {
        if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        if (auto* rect = RectTransform::Of(*canvas)) {
            rect->seenActive_ = true;
            DetectChanges(*rect);
        }
    }
    RebuildLayouts();
    BuildDrawList();
    updating_ = false;
}

// Activation changes and added or removed children change what layout groups place.
void UISystem::DetectChanges(RectTransform& rect) {
    bool changed = rect.seenChildCount_ != rect.childCount();
    rect.seenChildCount_ = rect.childCount();
    for (const auto& component : rect.gameObject().components()) {
        if (auto* settings = dynamic_cast<ILayoutSettings*>(component.get())) changed = settings->ConsumeSettingsChange() || changed;
    }
    if (changed) LayoutRebuilder::MarkLayoutForRebuild(rect);
    for (Transform* child : rect.children()) {
        auto* childRect = dynamic_cast<RectTransform*>(child);
        if (!childRect) continue;
        const bool active = child->gameObject().activeInHierarchy();
        if (active != childRect->seenActive_) {
            childRect->seenActive_ = active;
            LayoutRebuilder::MarkLayoutForRebuild(rect);
            if (active) LayoutRebuilder::MarkLayoutForRebuild(*childRect);
        }
        if (active) DetectChanges(*childRect);
    }
}

void UISystem::MarkAllDirty() { allDirty_ = true; }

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

// ---- layout ----

void UISystem::MarkLayoutRoot(RectTransform& root) {
    if (rebuildingLayout_) return;
    auto it = layoutRootIndex_.find(&root);
    if (it != layoutRootIndex_.end() && layoutRoots_[it->second].Get() == &root) return;
    layoutRootIndex_[&root] = layoutRoots_.size();
    layoutRoots_.emplace_back(&root);
}

void UISystem::RebuildLayouts() {
    if (layoutRoots_.empty() || rebuildingLayout_) return;
    std::vector<Ref<RectTransform>> roots;
    roots.swap(layoutRoots_);
    layoutRootIndex_.clear();
    Compact(roots);
    // Parents before children, so a nested root sees its parent's final size.
    std::stable_sort(roots.begin(), roots.end(), [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
        return Depth(*a) < Depth(*b);
    });
    rebuildingLayout_ = true;
    for (const auto& root : roots) {
        if (root && root->gameObject().activeInHierarchy()) LayoutRebuilder::Rebuild(*root);
    }
    rebuildingLayout_ = false;
}

// ---- draw list ----

void UISystem::BuildDrawList() {
    std::vector<std::unique_ptr<Slot>> slots;
    nextDiscovery_ = 0;
    for (const auto& canvas : canvases_) {
        if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        auto slot = std::make_unique<Slot>();
        slot->canvas = canvas;
        slot->discovery = nextDiscovery_++;
        slots.push_back(std::move(slot));
    }
    // Walking a slot may find nested canvases with their own slot; they are walked in turn.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = *slots[i];
        WalkState start = slot.start;
        start.canvas = slot.canvas.Get();
        Walk(slot.canvas->transform(), start, slot, slots);
    }
    std::stable_sort(slots.begin(), slots.end(), [](const std::unique_ptr<Slot>& a, const std::unique_ptr<Slot>& b) {
        const bool aOverlay = a->canvas->renderMode == RenderMode::ScreenSpaceOverlay;
        const bool bOverlay = b->canvas->renderMode == RenderMode::ScreenSpaceOverlay;
        if (aOverlay != bOverlay) return !aOverlay;
        if (a->canvas->sortingOrder() != b->canvas->sortingOrder()) {
            return a->canvas->sortingOrder() < b->canvas->sortingOrder();
        }
        return a->discovery < b->discovery;
    });

    drawList_.Clear();
    drawList_.screenSize = screenSize_;
    drawn_.clear();
    for (const auto& slot : slots) {
        if (slot->usesStencil) drawList_.AddClearStencil();
        const auto vertexBase = static_cast<std::uint32_t>(drawList_.vertices.size());
        const auto indexBase = static_cast<std::uint32_t>(drawList_.indices.size());
        const UIDrawList& own = slot->list;
        drawList_.vertices.insert(drawList_.vertices.end(), own.vertices.begin(), own.vertices.end());
        for (std::uint32_t index : own.indices) drawList_.indices.push_back(vertexBase + index);
        for (UIDrawCommand command : own.commands) {
            command.firstIndex += indexBase;
            drawList_.commands.push_back(command);
        }
        drawn_.push_back({slot->canvas, std::move(slot->graphics)});
    }
}

void UISystem::Walk(Transform& transform, WalkState state, Slot& slot, std::vector<std::unique_ptr<Slot>>& slots) {
    GameObject& object = transform.gameObject();
    if (!object.activeInHierarchy()) return;

    // what this object adds for its subtree
    Graphic* graphic = nullptr;
    const Mask* mask = nullptr;
    for (const auto& component : object.components()) {
        Component* c = component.get();
        if (auto* group = dynamic_cast<CanvasGroup*>(c); group && group->enabled()) {
            state.alpha = group->ignoreParentGroups ? group->alpha : state.alpha * group->alpha;
        } else if (auto* clip = dynamic_cast<RectMask2D*>(c); clip && clip->enabled()) {
            const Rect r = clip->ScreenClipRect();
            state.clip = state.clipEnabled ? Rect::Intersect(state.clip, r) : r;
            state.clipEnabled = true;
        } else if (auto* g = dynamic_cast<Graphic*>(c); g && !graphic && g->enabled()) {
            graphic = g;
        } else if (auto* m = dynamic_cast<Mask*>(c); m && m->enabled()) {
            mask = m;
        } else if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && canvas->enabled()) {
            state.canvas = canvas;
        }
    }
    const bool masking = graphic && mask;

    if (graphic) {
        graphic->depth_ = static_cast<int>(slot.graphics.size());
        graphic->canvas_ = Ref<Canvas>(state.canvas);
        slot.graphics.emplace_back(graphic);
        if (masking) {
            StencilState write;
            write.compare = CompareFunction::Equal;
            write.reference = state.maskDepth;
            write.passOp = StencilOp::IncrementSaturate;
            EmitGraphic(*graphic, state, write, mask->showMaskGraphic, true, slot);
            slot.usesStencil = true;
        } else {
            EmitGraphic(*graphic, state, graphic->GetStencilState(state.maskDepth), true, false, slot);
        }
    }

    WalkState childState = state;
    if (masking) childState.maskDepth = std::min(state.maskDepth + 1, 255);
    for (Transform* child : transform.children()) {
        auto* nested = child->gameObject().GetComponent<Canvas>();
        if (nested && nested->enabled() && nested->overrideSorting && child->gameObject().activeInHierarchy()) {
            auto own = std::make_unique<Slot>();
            own->canvas = Ref<Canvas>(nested);
            own->start = childState;
            own->start.maskDepth = 0;
            own->discovery = nextDiscovery_++;
            slots.push_back(std::move(own));
            continue;
        }
        Walk(*child, childState, slot, slots);
    }

    if (masking) {
        StencilState restore;
        restore.compare = CompareFunction::Equal;
        restore.reference = childState.maskDepth;
        restore.passOp = StencilOp::DecrementSaturate;
        EmitGraphic(*graphic, state, restore, false, true, slot);
    }
}

void UISystem::EmitGraphic(Graphic& graphic, const WalkState& state, const StencilState& stencil, bool colorWrite,
                           bool maskWrite, Slot& slot) {
    const VertexHelper& mesh = graphic.GetMesh();
    graphic.culled_ = false;
    if (mesh.indices().empty()) return;
    Color multiply = graphic.tintColor();
    multiply.a *= state.alpha;
    if (!maskWrite && multiply.a <= 0.0f) return;

    const Matrix4x4& world = graphic.transform().localToWorldMatrix();
    const auto& vertices = mesh.vertices();
    scratch_.resize(vertices.size());
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const UIVertex& v = vertices[i];
        const glm::vec4 p = world * glm::vec4(v.position, 1.0f);
        UIDrawVertex& out = scratch_[i];
        out.position = {p.x, p.y};
        out.uv = v.uv;
        out.color = {v.color.r * multiply.r, v.color.g * multiply.g, v.color.b * multiply.b, v.color.a * multiply.a};
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    if (state.clipEnabled && !Rect::MinMax(x0, y0, x1, y1).Overlaps(state.clip)) {
        graphic.culled_ = true;
        return;
    }
    UIDrawCommand command;
    command.texture = graphic.mainTexture();
    command.clipEnabled = state.clipEnabled;
    command.clipRect = state.clip;
    command.stencil = stencil;
    command.colorWrite = colorWrite;
    command.alphaClip = maskWrite;
    slot.list.AddTriangles(scratch_.data(), scratch_.size(), mesh.indices().data(), mesh.indices().size(), command);
}

// ---- book-keeping ----

void UISystem::AddFading(Graphic& graphic) {
    for (const auto& g : fading_) {
        if (g.Get() == &graphic) return;
    }
    fading_.emplace_back(&graphic);
}

void UISystem::AddSelectable(Selectable& selectable) {
    for (const auto& s : selectables_) {
        if (s.Get() == &selectable) return;
    }
    selectables_.emplace_back(&selectable);
}

void UISystem::RemoveSelectable(Selectable& selectable) {
    selectables_.erase(std::remove_if(selectables_.begin(), selectables_.end(),
                                      [&](const Ref<Selectable>& s) { return !s.IsAlive() || s.Get() == &selectable; }),
                       selectables_.end());
}

}  // namespace engine

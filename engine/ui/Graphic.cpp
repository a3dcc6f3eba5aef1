/*
 * Keeps a graphic's cached mesh, its tint fades and its hit filtering. GetMesh is the hub: it
 * takes in changed settings, compares the rect with the one last built for, and if needed runs
 * UpdateGeometryInput, OnPopulateMesh and then the enabled mesh effects. Fades write only to the
 * tint, which is kept apart from the vertices, so they cause no rebuild. Raycast walks up the
 * hierarchy asking each filter.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <cassert>

namespace engine {

Graphic::~Graphic() = default;

const std::vector<BaseMeshEffect*>& Graphic::effects() {
    // The component list is searched again only when the cache reports a change on the object.
    if (effectCache_.Changed(gameObject())) {
        effects_.clear();
        gameObject().GetComponents(effects_);
    }
    return effects_;
}

bool Graphic::ConsumeSettingsChange() {
    bool layoutChanged = false;
    bool changed = SettingsChanged(layoutChanged);
    // The snapshot call stands left of the || so that it runs even when something has already
    // changed; the same goes for each effect below. Swapped, a skipped snapshot would report its
    // change a second time on the next call.
    changed = UpdateSnapshot(seenColor_, std::tuple(color.r, color.g, color.b, color.a)) || changed;
    for (BaseMeshEffect* effect : effects()) changed = effect->ConsumeEffectChange() || changed;
    if (changed) verticesDirty_ = true;
    // Colour and effect changes dirty the vertices only; the layout hears just what
    // SettingsChanged reported.
    return layoutChanged;
}

RectTransform& Graphic::rectTransform() const {
    auto* rect = RectTransform::Of(gameObject());
    assert(rect && "a UI graphic needs a RectTransform");
    return *rect;
}

Canvas* Graphic::canvas() const {
    // The cached canvas serves until it is gone, inactive or disabled; then the parents are
    // searched again.
    if (Canvas* cached = canvas_.Get(); cached && cached->isActiveAndEnabled()) return cached;
    canvas_ = Ref<Canvas>(GetComponentInParent<Canvas>());
    return canvas_.Get();
}

void Graphic::SetVerticesDirty() { verticesDirty_ = true; }

void Graphic::SetLayoutDirty() {
    if (auto* rect = RectTransform::Of(gameObject())) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetLayoutDirty();
}

const VertexHelper& Graphic::GetMesh() {
    const RectTransform* rect = RectTransform::Of(gameObject());
    const Rect current = rect ? rect->rect() : Rect();
    // This must come before the dirty test, because it is what sets verticesDirty_ for changed
    // fields.
    if (ConsumeSettingsChange()) SetLayoutDirty();
    if (!verticesDirty_ && current == meshRect_) return mesh_;
    meshRect_ = current;
    // Cleared before the build, so a SetVerticesDirty call made during it holds for the next
    // GetMesh.
    verticesDirty_ = false;
    UpdateGeometryInput();
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    for (BaseMeshEffect* effect : effects()) {
        if (effect->isActiveAndEnabled()) effect->ModifyMesh(mesh_);
    }
    ++meshVersion_;
    return mesh_;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = rectTransform().rect();
    vh.AddQuad({{r.xMin(), r.yMin(), 0}, color, {0, 0}}, {{r.xMin(), r.yMax(), 0}, color, {0, 1}},
               {{r.xMax(), r.yMax(), 0}, color, {1, 1}}, {{r.xMax(), r.yMin(), 0}, color, {1, 0}});
}

void Graphic::SetTintColor(const Color& value) {
    // A running fade is stopped, or its next step would overwrite this value.
    fade_.active = false;
    tint_ = value;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    Color goal = target;
    if (!useAlpha) goal.a = tint_.a;
    if (duration <= 0 || !isActiveAndEnabled()) {
        SetTintColor(goal);
        return;
    }
    // The fade starts from the present tint and replaces any fade under way, so an interrupted one
    // goes on without a jump.
    fade_ = Fade{true, ignoreTimeScale, useAlpha, true, tint_, goal, duration, 0};
    scene().GetSystem<UISystem>().AddFading(*this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color goal = tint_;
    goal.a = alpha;
    if (duration <= 0 || !isActiveAndEnabled()) {
        SetTintColor(goal);
        return;
    }
    // With useRgb off, red, green and blue stay where they are, even halfway through a colour fade
    // this one replaces.
    fade_ = Fade{true, ignoreTimeScale, true, false, tint_, goal, duration, 0};
    scene().GetSystem<UISystem>().AddFading(*this);
}

void Graphic::AdvanceFade(float deltaTime, float unscaledDeltaTime) {
    if (!fade_.active) return;
    fade_.elapsed += fade_.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    // The duration is above zero here, as shorter fades were applied at once. Fading alpha from 1
    // to 0 over 0.5 s gives t = 0.25 and alpha 0.75 after 0.125 s.
    const float t = math::Clamp01(fade_.elapsed / fade_.duration);
    const Color& a = fade_.from;
    const Color& b = fade_.to;
    if (fade_.useRgb) {
        tint_.r = math::LerpUnclamped(a.r, b.r, t);
        tint_.g = math::LerpUnclamped(a.g, b.g, t);
        tint_.b = math::LerpUnclamped(a.b, b.b, t);
    }
    if (fade_.useAlpha) tint_.a = math::LerpUnclamped(a.a, b.a, t);
    if (t >= 1.0f) fade_.active = false;
}

bool Graphic::Raycast(const Vector2& screenPoint, const Component* eventCamera) const {
    if (!isActiveAndEnabled()) return false;
    bool ignoreParentGroups = false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        bool stopHere = false;
        for (const auto& component : t->gameObject().components()) {
            // A canvas with its own sorting ends the walk, but only after the other components on
            // its object have been asked.
            if (auto* nested = dynamic_cast<const Canvas*>(component.get()); nested && nested->overrideSorting) {
                stopHere = true;
            }
            const auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(component.get());
            if (!filter) continue;
            if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get())) {
                if (!group->enabled() || ignoreParentGroups) continue;
                // The group that sets this is still asked itself; only groups met later are passed
                // over, while other filters keep their say.
                if (group->ignoreParentGroups) ignoreParentGroups = true;
            }
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        if (stopHere) break;
    }
    return true;
}

void Graphic::OnEnable() { SetAllDirty(); }

void Graphic::OnDisable() { SetLayoutDirty(); }

}  // namespace engine

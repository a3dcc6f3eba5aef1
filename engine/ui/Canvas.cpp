/*
 * Finds the root of a canvas tree by walking up the parents, and answers scale, size and
 * coordinate questions from that root, so nested canvases share its values. Enabling a canvas adds
 * it to the scene's UISystem and disabling removes it.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <cassert>

namespace engine {

RectTransform& Canvas::rectTransform() const {
    auto* rect = RectTransform::Of(gameObject());
    assert(rect && "a canvas needs a RectTransform");
    return *rect;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        const Canvas* above = t->gameObject().GetComponent<Canvas>();
        // Canvases that are switched off do not count, so a nested canvas becomes a root while
        // those above it are inactive.
        if (above && above->isActiveAndEnabled()) return false;
    }
    return true;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        Canvas* above = t->gameObject().GetComponent<Canvas>();
        // The walk goes on after a match, so the topmost active canvas wins, not the nearest.
        if (above && above->isActiveAndEnabled()) root = above;
    }
    return *root;
}

float Canvas::scaleFactor() const {
    if (isRootCanvas()) return scaleFactor_;
    return const_cast<Canvas*>(this)->rootCanvas().scaleFactor_;
}

void Canvas::SetScaleFactor(float value) {
    // A scale must stay positive, because pointer deltas are divided by it.
    if (value <= 0) return;
    scaleFactor_ = value;
    if (auto* ui = scene().FindSystem<UISystem>()) ui->ApplyScreen(*this);
}

Vector2 Canvas::CanvasToScreenPoint(const Vector2& canvasPoint) const {
    const RectTransform& root = const_cast<Canvas*>(this)->rootCanvas().rectTransform();
    // Canvas points count from the rect's minimum corner: if that is (-360, -640), the point (360,
    // 640) is local (0, 0).
    const Vector2 local = root.rect().min() + canvasPoint;
    const Vector3 world = root.TransformPoint({local.x, local.y, 0});
    return {world.x, world.y};
}

Vector2 Canvas::ScreenToCanvasPoint(const Vector2& screenPoint) const {
    const RectTransform& root = const_cast<Canvas*>(this)->rootCanvas().rectTransform();
    const Vector3 local = root.InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    return Vector2(local.x, local.y) - root.rect().min();
}

Vector2 Canvas::size() const { return const_cast<Canvas*>(this)->rootCanvas().rectTransform().size(); }

void Canvas::ForceUpdateCanvases() {
    if (Scene* scene = Scene::Current()) scene->GetSystem<UISystem>().Update();
}

void Canvas::OnEnable() { scene().GetSystem<UISystem>().AddCanvas(*this); }

void Canvas::OnDisable() {
    // The system may be missing here, and then there is nothing to leave.
    if (auto* ui = scene().FindSystem<UISystem>()) ui->RemoveCanvas(*this);
}

}  // namespace engine

/*
 * Turns anchors, pivot, offset and size delta into a local rectangle and a local position. The
 * setters store their values and then call Recalculate, which writes the position and goes on to
 * the child rects if the rectangle changed. In the other direction, OnTransformChanged turns an
 * outside move back into an anchored position. Size and parent changes also mark layouts for
 * rebuild.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

RectTransform& RectTransform::Create(const std::string& name, Transform* parent) {
    GameObject& object = GameObject::CreateWith<RectTransform>(name, parent);
    const int uiLayer = Layers::NameToLayer("UI");
    // A negative result from NameToLayer falls back to layer 5.
    object.SetLayer(uiLayer >= 0 ? uiLayer : 5);
    return static_cast<RectTransform&>(object.transform());
}

RectTransform* RectTransform::Of(const GameObject& object) { return dynamic_cast<RectTransform*>(&object.transform()); }
RectTransform* RectTransform::Of(const Component& component) { return Of(component.gameObject()); }

RectTransform* RectTransform::parentRect() const { return dynamic_cast<RectTransform*>(parent()); }

// Without a parent rect the parent counts as zero-sized at the origin, so anchors have no effect
// and the size equals sizeDelta_.
Rect RectTransform::ParentRectValue() const {
    if (const RectTransform* p = parentRect()) return p->rect();
    return {};
}

// The pivot picks the point between the anchors: with anchors 0 and 1 and pivot 0.25, it lies a
// quarter of the way across the parent.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    const Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parent.min() + parent.size() * anchor;
}

// For a centred 200x100 parent, anchors 0 to 1, sizeDelta (-20, -10) and pivot 0.5, the size is
// 180x90 and the rect starts at (-90, -45).
void RectTransform::Recalculate() {
    const Rect parent = ParentRectValue();
    const Vector2 size = parent.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    const Rect newRect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
    const Vector2 local = AnchorReference(parent) + anchoredPosition_;
    const bool sizeChanged = newRect.size() != rect_.size();
    const bool rectChanged = newRect != rect_;
    rect_ = newRect;
    appliedLocal_ = local;
    const Vector3& current = localPosition();
    if (current.x != local.x || current.y != local.y) {
        // The flag makes OnTransformChanged ignore this write, which would otherwise count as an
        // outside move. The z value is kept because placement covers only x and y.
        applying_ = true;
        SetLocalPosition({local.x, local.y, current.z});
        applying_ = false;
    }
    // Children depend on this rect and not on its position, so a pure move ends here. A pivot
    // change alters the rect's origin and reaches the children, but does not mark the layout
    // because the size is the same.
    if (!rectChanged) return;
    ++rectVersion_;
    if (sizeChanged) SizeChanged();
    for (Transform* child : children()) {
        if (auto* rect = dynamic_cast<RectTransform*>(child)) rect->Recalculate();
    }
}

void RectTransform::SizeChanged() { LayoutRebuilder::MarkLayoutForRebuild(*this); }

void RectTransform::OnTransformChanged() {
    if (applying_) return;
    const Vector3& local = localPosition();
    // A change of z, rotation or scale alone leaves the anchored position as it is.
    if (local.x == appliedLocal_.x && local.y == appliedLocal_.y) return;
    // Moved through the plain Transform operations: keep the new place.
    anchoredPosition_ = Vector2(local.x, local.y) - AnchorReference(ParentRectValue());
    appliedLocal_ = {local.x, local.y};
}

void RectTransform::OnParentChanged() {
    Transform* previous = lastParent_.Get();
    if (previous != parent()) {
        // The old parent's layout has lost a child, so it must be marked before lastParent_ is
        // overwritten.
        if (auto* old = dynamic_cast<RectTransform*>(previous)) LayoutRebuilder::MarkLayoutForRebuild(*old);
        lastParent_ = Ref<Transform>(parent());
    }
    Recalculate();
    if (RectTransform* p = parentRect()) LayoutRebuilder::MarkLayoutForRebuild(*p);
}

void RectTransform::SetAnchorMin(const Vector2& value) {
    anchorMin_ = value;
    Recalculate();
}
void RectTransform::SetAnchorMax(const Vector2& value) {
    anchorMax_ = value;
    Recalculate();
}
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Recalculate();
}
void RectTransform::SetPivot(const Vector2& value) {
    pivot_ = value;
    Recalculate();
}
void RectTransform::SetAnchoredPosition(const Vector2& value) {
    anchoredPosition_ = value;
    Recalculate();
}
void RectTransform::SetSizeDelta(const Vector2& value) {
    sizeDelta_ = value;
    Recalculate();
}

void RectTransform::SetPlacement(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& anchoredPosition,
                                 const Vector2& sizeDelta) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    Recalculate();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2(1.0f) - pivot_); }

void RectTransform::SetOffsetMin(const Vector2& value) {
    // The opposite edge stays put. With sizeDelta 100, position 0 and pivot 0.5, changing
    // offsetMin from -50 to -30 gives sizeDelta 80 and position 10, so offsetMax is still 50.
    const Vector2 offset = value - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += offset * (Vector2(1.0f) - pivot_);
    Recalculate();
}

void RectTransform::SetOffsetMax(const Vector2& value) {
    const Vector2 offset = value - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += offset * pivot_;
    Recalculate();
}

void RectTransform::Stretch(const Vector2& insetMin, const Vector2& insetMax) {
    anchorMin_ = Vector2(0.0f);
    anchorMax_ = Vector2(1.0f);
    // offsetMin = insetMin, offsetMax = -insetMax
    sizeDelta_ = -insetMax - insetMin;
    // Uses the new sizeDelta_, so it must follow that assignment. Insets 10 and 20 with pivot 0.5
    // give sizeDelta -30 and position -5, hence offsets 10 and -20.
    anchoredPosition_ = insetMin + sizeDelta_ * pivot_;
    Recalculate();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = axis == RectAxis::Horizontal ? 0 : 1;
    const Rect parent = ParentRectValue();
    // Solves the size formula for sizeDelta: size 150 in a 200-wide parent with anchors 0 to 1
    // needs -50.
    sizeDelta_[i] = size - parent.size()[i] * (anchorMax_[i] - anchorMin_[i]);
    Recalculate();
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const int i = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    anchorMin_[i] = anchor;
    anchorMax_[i] = anchor;
    sizeDelta_[i] = size;
    // The position is that of the pivot, not the edge. From the right, inset 10, size 40 and pivot
    // 0.5 give -30, which puts the right edge at -10.
    anchoredPosition_[i] = fromEnd ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
    Recalculate();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    return {Vector3(rect_.xMin(), rect_.yMin(), 0), Vector3(rect_.xMin(), rect_.yMax(), 0),
            Vector3(rect_.xMax(), rect_.yMax(), 0), Vector3(rect_.xMax(), rect_.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& corner : corners) corner = TransformPoint(corner);
    return corners;
}

}  // namespace engine

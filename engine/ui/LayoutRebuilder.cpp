/*
 * Decides where a layout rebuild has to start, runs it, and resolves the sizes that groups ask
 * for. MarkLayoutForRebuild climbs to the topmost rect affected by a change and hands it to
 * UISystem; Rebuild then walks down from a root, calculating and applying widths before heights.
 * While applying, groups call LayoutUtility to read each child's sizes. Throughout, components
 * that are Behaviours count only while active and enabled.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace engine {

namespace {

bool IsLive(const Component& component) {
    // A component that is not a Behaviour has no enabled state to test, so it counts as live.
    const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
    return !behaviour || behaviour->isActiveAndEnabled();
}

template <class Interface>
void LiveComponents(const GameObject& object, std::vector<Interface*>& out) {
    out.clear();
    for (const auto& component : object.components()) {
        if (auto* typed = dynamic_cast<Interface*>(component.get()); typed && IsLive(*component)) out.push_back(typed);
    }
}

template <class Interface>
bool HasLive(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (dynamic_cast<Interface*>(component.get()) && IsLive(*component)) return true;
    }
    return false;
}

// Sizes are gathered children first: a parent's preferred size is made of its children's.
void Calculate(RectTransform& rect, bool horizontal) {
    if (!rect.gameObject().activeInHierarchy()) return;
    std::vector<ILayoutElement*> elements;
    LiveComponents(rect.gameObject(), elements);
    // Ends the descent: an object with neither a live element nor a live group has no size to
    // report, so its children are not calculated from here.
    if (elements.empty() && !HasLive<ILayoutGroup>(rect.gameObject())) return;
    for (Transform* child : rect.children()) {
        if (auto* childRect = dynamic_cast<RectTransform*>(child)) Calculate(*childRect, horizontal);
    }
    for (ILayoutElement* element : elements) {
        if (horizontal)
            element->CalculateLayoutInputHorizontal();
        else
            element->CalculateLayoutInputVertical();
    }
}

// Rects are set parents first: children are placed in their parent's final rect. Controllers of an object's own
// rect (fitters) run before the ones that place its children.
void Control(RectTransform& rect, bool horizontal) {
    if (!rect.gameObject().activeInHierarchy()) return;
    std::vector<ILayoutController*> controllers;
    LiveComponents(rect.gameObject(), controllers);
    // Stops at an object that controls nothing. A group further down is not reached from this
    // root; the climb in MarkLayoutForRebuild also ends at a parent without a live group, so that
    // group is marked as a root of its own.
    if (controllers.empty()) return;
    for (int pass = 0; pass < 2; ++pass) {
        for (ILayoutController* controller : controllers) {
            const bool self = dynamic_cast<ILayoutSelfController*>(controller) != nullptr;
            // Pass 0 lets through only self controllers, pass 1 only the others.
            if (self != (pass == 0)) continue;
            if (horizontal)
                controller->SetLayoutHorizontal();
            else
                controller->SetLayoutVertical();
        }
    }
    for (Transform* child : rect.children()) {
        if (auto* childRect = dynamic_cast<RectTransform*>(child)) Control(*childRect, horizontal);
    }
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    Scene& scene = rect.scene();
    if (scene.IsTemplateStore()) return;
    UISystem* ui = scene.FindSystem<UISystem>();
    // Changes made while a rebuild is running are dropped, so the placing of children does not
    // queue further rebuilds.
    if (!ui || ui->IsRebuildingLayout()) return;
    RectTransform* root = &rect;
    // A changed child can alter its parent group's size, and that the next group's, so the climb
    // goes on while the parent has a live group. For a label in a row inside a column, the column
    // becomes the root.
    for (RectTransform* parent = root->parentRect(); parent && HasLive<ILayoutGroup>(parent->gameObject());
         parent = parent->parentRect()) {
        root = parent;
    }
    // No group above and no controller on the rect itself means that nothing would be laid out.
    if (root == &rect && !HasLive<ILayoutController>(rect.gameObject())) return;
    ui->MarkLayoutRoot(*root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) { Rebuild(rect); }

void LayoutRebuilder::Rebuild(RectTransform& root) {
    // The order matters. Widths are final before heights are calculated, so an element may derive
    // its height from its width, and the horizontal calculation fills the child lists that groups
    // reuse in the vertical steps.
    Calculate(root, true);
    Control(root, true);
    Calculate(root, false);
    Control(root, false);
}

float LayoutUtility::GetLayoutProperty(const RectTransform& rect,
                                       const std::function<float(const ILayoutElement&)>& property,
                                       float defaultValue) {
    float value = defaultValue;
    int bestPriority = INT_MIN;
    for (const auto& component : rect.gameObject().components()) {
        const auto* element = dynamic_cast<const ILayoutElement*>(component.get());
        if (!element || !IsLive(*component)) continue;
        const int priority = element->GetLayoutPriority();
        if (priority < bestPriority) continue;
        const float candidate = property(*element);
        // Skipping before bestPriority is raised lets an unset value fall through to a lower
        // priority. If priority 1 answers -1 and priority 0 answers 80, the result is 80; had
        // priority 1 answered 50, it would be 50.
        if (candidate < 0) continue;
        if (priority > bestPriority) {
            value = candidate;
            bestPriority = priority;
        } else if (candidate > value) {
            value = candidate;
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.GetMinWidth(); }, 0)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.GetMinHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    if (axis == 0) {
        // Preferred is never less than min, even when the two come from different components: min
        // 120 with preferred 80 gives 120. Groups rely on this when they interpolate from min to
        // preferred.
        return std::max(GetLayoutProperty(
                            rect, [](const ILayoutElement& e) { return e.GetMinWidth(); }, 0),
                        GetLayoutProperty(
                            rect, [](const ILayoutElement& e) { return e.GetPreferredWidth(); }, 0));
    }
    return std::max(GetLayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.GetMinHeight(); }, 0),
                    GetLayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.GetPreferredHeight(); }, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.GetFlexibleWidth(); }, 0)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.GetFlexibleHeight(); }, 0);
}

bool LayoutUtility::IsIgnored(const RectTransform& rect) {
    if (!rect.gameObject().activeInHierarchy()) return true;
    for (const auto& component : rect.gameObject().components()) {
        const auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(component.get());
        // One live ignorer that says yes is enough, whatever the others answer; a disabled one has
        // no say.
        if (ignorer && IsLive(*component) && ignorer->IsIgnoringLayout()) return true;
    }
    return false;
}

}  // namespace engine

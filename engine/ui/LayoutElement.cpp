/*
 * Reports edits to the element's fields by handing all eight to UpdateSnapshot together with
 * seen_, and marks the object's layout for rebuild when the component is switched on or off,
 * provided the object has a RectTransform.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool LayoutElement::ConsumeSettingsChange() {
    return UpdateSnapshot(seen_, std::tuple(ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight,
                                            flexibleWidth, flexibleHeight, layoutPriority));
}

void LayoutElement::OnEnable() {
    if (auto* rect = RectTransform::Of(*this)) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutElement::OnDisable() {
    if (auto* rect = RectTransform::Of(*this)) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace engine

/*
 * Holds plain sizes that LayoutUtility reads through the getters; nothing is calculated here, so a
 * field's current value is what the next layout pass sees.
 */
#pragma once
// Overrides the sizes a layout group reads for its object (-1 = not set), or takes the object out of the layout.

#include "engine/core/Component.h"
#include "engine/ui/ILayout.h"

#include <optional>
#include <tuple>

namespace engine {

class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer, public ILayoutSettings {
public:
    bool ignoreLayout = false;
    // Each size is resolved separately: GetLayoutProperty skips a negative value and takes another
    // component's, so setting only minWidth leaves the other sizes to them.
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    // The highest priority with a non-negative value wins; on a tie the larger value does.
    int layoutPriority = 1;

    [[nodiscard]] bool IsIgnoringLayout() const override { return ignoreLayout; }
    [[nodiscard]] float GetMinWidth() const override { return minWidth; }
    [[nodiscard]] float GetMinHeight() const override { return minHeight; }
    [[nodiscard]] float GetPreferredWidth() const override { return preferredWidth; }
    [[nodiscard]] float GetPreferredHeight() const override { return preferredHeight; }
    [[nodiscard]] float GetFlexibleWidth() const override { return flexibleWidth; }
    [[nodiscard]] float GetFlexibleHeight() const override { return flexibleHeight; }
    [[nodiscard]] int GetLayoutPriority() const override { return layoutPriority; }

    [[nodiscard]] bool ConsumeSettingsChange() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Element order and types must match the tuple built in ConsumeSettingsChange.
    std::optional<std::tuple<bool, float, float, float, float, float, float, int>> seen_;
};

}  // namespace engine

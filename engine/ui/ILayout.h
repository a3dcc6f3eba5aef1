#pragma once
// The layout protocol. Elements report minimum, preferred and flexible sizes (-1 = no opinion); controllers set
// sizes and positions. A rebuild runs per axis: sizes are gathered children first, then controllers set rects
// parents first; horizontal before vertical, so heights may depend on widths (wrapped text).

#include <optional>
#include <tuple>
#include <utility>

namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    [[nodiscard]] virtual float GetMinWidth() const { return -1; }
    [[nodiscard]] virtual float GetPreferredWidth() const { return -1; }
    [[nodiscard]] virtual float GetFlexibleWidth() const { return -1; }
    [[nodiscard]] virtual float GetMinHeight() const { return -1; }
    [[nodiscard]] virtual float GetPreferredHeight() const { return -1; }
    [[nodiscard]] virtual float GetFlexibleHeight() const { return -1; }
    // The element with the highest priority on an object decides each value.
    [[nodiscard]] virtual int GetLayoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Controls its children (layout groups).
class ILayoutGroup : public ILayoutController {};
// Controls its own rect (content size fitter); runs before the object's groups.
class ILayoutSelfController : public ILayoutController {};

// An object whose layout element says so is skipped by its parent's layout group.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    [[nodiscard]] virtual bool IsIgnoringLayout() const = 0;
};

// Layout components keep their settings in plain fields; the UI system asks each frame whether they changed since
// the last ask, and marks the layout when they did.
class ILayoutSettings {
public:
    virtual ~ILayoutSettings() = default;
    [[nodiscard]] virtual bool ConsumeSettingsChange() = 0;
};

// Helper for ConsumeSettingsChange: compares the settings with the last seen ones and keeps the new ones.
template <class Tuple, class Now>
[[nodiscard]] bool UpdateSnapshot(std::optional<Tuple>& seen, Now&& now) {
    Tuple value(std::forward<Now>(now));
    if (seen && *seen == value) return false;
    seen = std::move(value);
    return true;
}

}  // namespace engine

#pragma once
#include "engine/core/Component.h"
#include "engine/ui/ILayout.h"

#include <optional>
#include <tuple>

namespace engine {

// Sizes its own rect to the min or preferred size of its layout elements (a text that grows with its content, a
// list whose content grows with its rows).
class ContentSizeFitter : public Behaviour, public ILayoutSelfController, public ILayoutSettings {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    [[nodiscard]] bool ConsumeSettingsChange() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
    std::optional<std::tuple<FitMode, FitMode>> seen_;
};

}  // namespace engine

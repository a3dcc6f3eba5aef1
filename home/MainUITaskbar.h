#pragma once
// The taskbar under the home pager: one button per page, in page order, the current one wide (240) and the others
// narrow (120); a highlight slides under them with the pager's position; each button shows a lock icon while its
// page is locked.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

class MainScrollRect;
namespace engine {
class Animation;
class RectTransform;
}  // namespace engine

class MainUITaskbar : public engine::Behaviour {
public:
    std::string buttonDisableAnim = "TaskbarButton_Disable";
    std::string buttonActivedAnim = "TaskbarButton_Actived";
    int currentPage = 2;
    std::vector<engine::Ref<engine::RectTransform>> listButtonRect;  // by page
    std::vector<engine::Ref<engine::Animation>> listButtonAnimation;
    engine::Ref<engine::RectTransform> slider;   // the moving highlight
    engine::Ref<engine::RectTransform> content;  // its children are the buttons
    engine::Ref<MainScrollRect> mainScrollRect;

    static constexpr float narrowWidth = 120;
    static constexpr float wideWidth = 240;
    // How far the highlight travels from the first page to the last: four steps of a narrow button.
    static constexpr float sliderTravel = 480;

    void Init();
    // Lock icons: entry i true shows button i's "IconLock", false its "Icon".
    void UpdateButtonLock(const std::vector<bool>& listState);

private:
    void OnPageChanged(int page);
    void OnValueChanged(engine::Vector2 position);
    void SetButtonWidth(int index, float width);
    void PlayOn(int index, const std::string& clip);
};

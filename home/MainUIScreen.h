#pragma once
// The home screen: five pages side by side in a pager (0 shop, 1 talents, 2 battle and the start page, 3
// equipment, 4 the hero page), the taskbar under them and a side bar of shortcut buttons. Pages 1 and 3 stay locked
// until the tutorial opens them. The screen is never on the popup stack: Open and Close show and hide it (when a
// run ends and starts) with the home music.

#include "core/ui/PopupBehaviour.h"

#include <functional>

class MainScrollRect;
class MainUITaskbar;
class UIButton;
namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class MainUIScreen : public PopupBehaviour {
public:
    static constexpr int pageCount = 5;
    static constexpr int shopPage = 0;
    static constexpr int talentPage = 1;
    static constexpr int battlePage = 2;
    static constexpr int equipmentPage = 3;
    static constexpr int heroPage = 4;
    static constexpr float taskbarHeight = 136;

    engine::Ref<engine::GameObject> sideBar;
    engine::Ref<UIButton> buttonDailyGift;
    engine::Ref<UIButton> buttonMonetization;
    engine::Ref<UIButton> buttonDailyReward;
    engine::Ref<MainUITaskbar> mainUITaskbar;
    engine::Ref<MainScrollRect> mainScrollRect;

    // The side bar's calendar and supply-pack screens, filled by those screens when they join the scene; a tap on
    // a button whose screen is missing does nothing.
    static inline std::function<void()> openDailyReward;
    static inline std::function<void()> openMonetization;

    // The screen (shown) under `layer`, each page holding a placeholder until AttachPage gives it its content.
    static MainUIScreen& Create(engine::Transform& layer);
    // Makes `content` the page's content (its first child), in place of the placeholder; it is shown only while
    // its page is the current one.
    void AttachPage(int page, engine::Transform& content);
    [[nodiscard]] engine::Transform* PageContent(int page) const;

    void UpdateLocked(int index, bool state);
    void ScrollToPage(int page);
    void SidebarEnable(bool state);
    void Open() override;
    void Close() override;

protected:
    void Awake() override;
    void Start() override;
};

/*
 * Builds the home screen's object tree and connects the pager, the taskbar and the side bar.
 * Create assembles everything under an inactive root and activates it last; AttachPage then swaps
 * a page's placeholder for real content. Start initialises the taskbar and pager, jumps to the
 * battle page, applies the tutorial's locks and hooks up the side buttons. The lock list lives in
 * the pager, and the taskbar is handed that list after a change made through this class. Opening
 * and closing switch only the inner Home object and the music.
 */
#include "home/MainUIScreen.h"

#include "core/AudioManager.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "core/GameHooks.h"
#include "core/GameResource.h"
#include "core/LanguageKey.h"
#include "core/NoticeNode.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UIText.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "home/MainScrollRect.h"
#include "home/MainUITaskbar.h"
#include "progression/ProgressionUI.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>

namespace {

// Indexed by page number, so the order must match the page constants. The names serve both the
// placeholder cards and the taskbar captions.
constexpr std::array<std::string_view, MainUIScreen::pageCount> pageKeys{
    "home_page_shop"_key, "home_page_talent"_key, "home_page_battle"_key, "home_page_equipment"_key,
    "home_page_hero"_key};

// The taskbar buttons' two clips: the icon rises and grows on the current page's button and sinks back on the
// button it leaves.
std::shared_ptr<const engine::AnimationClip> TaskbarClip(const char* name, float from, float to, float scaleFrom,
                                                         float scaleTo) {
    // Both tracks address a child named Icon, the name BuildTaskbar gives the button's picture;
    // the two must stay the same. Keys are pairs of time and value, and x and y share the same
    // scale so the icon keeps its proportions.
    const nlohmann::json clip = {{"name", name},
                                 {"length", 0.2},
                                 {"loop", false},
                                 {"tracks",
                                  {{{"path", "Icon"}, {"property", "position"}, {"y", {{0, from}, {0.2, to}}}},
                                   {{"path", "Icon"},
                                    {"property", "scale"},
                                    {"x", {{0, scaleFrom}, {0.2, scaleTo}}},
                                    {"y", {{0, scaleFrom}, {0.2, scaleTo}}}}}}};
    return engine::AnimationClip::FromJson(clip);
}

engine::Image& Art(const std::string& name, engine::Transform& parent, const Placement& placement,
                   std::string_view sprite) {
    engine::Image& image = ProgressionUI::Icon(name, parent, placement);
    image.sprite = ProgressionUI::Art("CommonUI", sprite);
    return image;
}

// A page until its owner gives it content: the page's name on a card.
void Placeholder(engine::Transform& page, int index) {
    // AttachPage finds the placeholder by this name in order to remove it.
    engine::RectTransform& holder = UIFactory::Rect("Placeholder", page, Placement::Fill());
    UIFactory::Dialog("Card", holder, Placement::Centre({0, 40}, {560, 360}), 0);
    UIText& title = UIFactory::Label<UIText>("Title", holder, "", 48, UIStyle::gold, engine::TextAnchor::MiddleCenter,
                                             Placement::Centre({0, 40}, {500, 120}));
    title.Text(pageKeys[static_cast<std::size_t>(index)]);
    title.fontStyle = engine::FontStyle::Bold;
}

void BuildTaskbar(MainUIScreen& screen, engine::Transform& root, MainScrollRect& pager) {
    // Anchored to the bottom edge with its centre at half its height: at 136 tall the centre is at
    // 68, so the bar starts exactly at the screen's edge.
    engine::Image& bar = UIFactory::Panel(
        "MainUITaskbar", root, {{0, 0}, {1, 0}, {0, MainUIScreen::taskbarHeight / 2}, {0, MainUIScreen::taskbarHeight}},
        UIStyle::well);
    MainUITaskbar& taskbar = bar.gameObject().AddComponent<MainUITaskbar>();
    // the highlight under the current button: as wide as a wide button, moved from the left edge
    engine::Image& slider =
        UIFactory::Panel("Slider", bar.transform(), {{0, 0}, {0, 1}, {0, 0}, {MainUITaskbar::wideWidth, -16}},
                         UIStyle::header, UIStyle::buttonRadius);
    // With the pivot on the left, the slider's x position is its left edge, whatever its width.
    slider.rectTransform().SetPivot({0, 0.5f});
    engine::RectTransform& buttons = UIFactory::Rect("Buttons", bar.transform(), Placement::Fill());
    auto& layout = buttons.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    // The group places the buttons in a row but leaves their widths alone, so buttons of different
    // widths can stand side by side.
    layout.childControlWidth = false;
    layout.childForceExpandWidth = false;
    layout.childAlignment = engine::TextAnchor::MiddleLeft;
    // The two clips mirror each other: one ends at height 14 and scale 1.25, where the other
    // begins. All the buttons share the same two clip objects.
    const auto actived = TaskbarClip("TaskbarButton_Actived", 0, 14, 1, 1.25f);
    const auto disable = TaskbarClip("TaskbarButton_Disable", 14, 0, 1.25f, 1);
    for (int i = 0; i < MainUIScreen::pageCount; ++i) {
        UIButton& button = UIFactory::Button(
            "Button" + std::to_string(i), buttons,
            Placement::Centre({0, 0}, {MainUITaskbar::narrowWidth, MainUIScreen::taskbarHeight}), {0, 0, 0, 0});
        // The sprite's name ends in the page number, so page 2 uses IconTaskbarUI_2.
        Art("Icon", button.transform(), Placement::Centre({0, 10}, {76, 76}), "IconTaskbarUI_" + std::to_string(i));
        // The lock picture sits on the same centre as the icon and starts hidden.
        Art("IconLock", button.transform(), Placement::Centre({0, 10}, {64, 64}), "IconTaskbarUI_Lock")
            .gameObject()
            .SetActive(false);
        UIText& caption =
            UIFactory::Label<UIText>("Caption", button.transform(), "", 22, UIStyle::textSoft,
                                     engine::TextAnchor::MiddleCenter, {{0, 0}, {1, 0}, {0, 20}, {-8, 30}});
        caption.Text(pageKeys[static_cast<std::size_t>(i)]);
        UIFactory::FitToBox(caption);
        if (i == MainUIScreen::shopPage) {
            // the shop's badge: something free or a key to spend
            engine::Image& badge = UIFactory::Panel("Notice", button.transform(), Placement::Centre({34, 44}, {26, 26}),
                                                    UIStyle::close, 13);
            // The badge lies over the button, so it must not catch the taps meant for it.
            badge.raycastTarget = false;
            badge.gameObject().AddComponent<NoticeNode>().listKeyNode = {"Shop"};
        }
        auto& animation = button.gameObject().AddComponent<engine::Animation>();
        // Otherwise clips could start by themselves when the buttons appear, without any change of
        // page.
        animation.playAutomatically = false;
        // Each clip is registered under its own name, so the names given to TaskbarClip above are
        // the ones to play it by.
        animation.AddClip(actived, actived->name);
        animation.AddClip(disable, disable->name);
    }
    // The taskbar needs these three before its Init runs in Start.
    taskbar.slider = &slider.rectTransform();
    taskbar.content = &buttons;
    taskbar.mainScrollRect = &pager;
    screen.mainUITaskbar = &taskbar;
}

void BuildSideBar(MainUIScreen& screen, engine::Transform& root) {
    // Anchored to the top left corner, centred 70 from the left edge and 330 below the top.
    engine::RectTransform& side = UIFactory::Rect("SideBar", root, {{0, 1}, {0, 1}, {70, -330}, {120, 400}});
    const std::array<std::pair<const char*, const char*>, 3> buttons{{{"ButtonDailyGift", "IconSideBarUI_Gift"},
                                                                      {"ButtonDailyReward", "IconSideBarUI_Calendar"},
                                                                      {"ButtonMonetization", "IconSideBarUI_Supply"}}};
    std::array<UIButton*, 3> made{};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // The buttons stand at heights 130, 0 and -130; at 104 tall that leaves 26 between them.
        UIButton& button =
            UIFactory::Button(buttons[i].first, side,
                              Placement::Centre({0, 130 - 130 * static_cast<float>(i)}, {104, 104}), UIStyle::header);
        Art("Icon", button.transform(), Placement::Fill(12), buttons[i].second);
        made[i] = &button;
    }
    // These positions follow the order of the table above; reordering one means reordering the
    // other.
    screen.buttonDailyGift = made[0];
    screen.buttonDailyReward = made[1];
    screen.buttonMonetization = made[2];
    // Keeping the holder lets SidebarEnable show or hide the three buttons together.
    screen.sideBar = &side.gameObject();
}

}  // namespace

MainUIScreen& MainUIScreen::Create(engine::Transform& layer) {
    engine::RectTransform& root = UIFactory::Rect("MainUIScreen", layer, Placement::Fill());
    // Stays inactive until the components added below have their references.
    root.gameObject().SetActive(false);
    // Everything visible hangs under this child. Open and Close switch it and not the root, so the
    // screen component itself stays active while the home screen is hidden.
    engine::RectTransform& shown = UIFactory::Rect("Home", root, Placement::Fill());

    // the pager over the whole screen; the taskbar covers its bottom band
    engine::RectTransform& view = UIFactory::Rect("MainScrollRect", shown, Placement::Fill());
    // Created before the pages, so it lies beneath them and their widgets get the touches first.
    UIFactory::Panel("Touch", view, Placement::Fill(), {0, 0, 0, 0});  // takes drags between the pages' widgets
    engine::RectTransform& pages = UIFactory::Rect("Pages", view, Placement::Fill());
    for (int i = 0; i < pageCount; ++i) {
        engine::RectTransform& page = UIFactory::Rect("Page" + std::to_string(i), pages, Placement::Fill());
        Placeholder(page, i);
    }
    MainScrollRect& pager = view.gameObject().AddComponent<MainScrollRect>();
    pager.content = &pages;

    MainUIScreen& screen = root.gameObject().AddComponent<MainUIScreen>();
    screen.popup = &shown.gameObject();
    screen.mainScrollRect = &pager;
    BuildTaskbar(screen, shown, pager);
    BuildSideBar(screen, shown);
    // Comes last because Start relies on both the pager and the taskbar being set.
    root.gameObject().SetActive(true);
    return screen;
}

void MainUIScreen::Awake() {
    PopupBehaviour::Awake();
    blockOnEnable = false;
}

// Can be called before or after Start. With no pager or a page out of range it does nothing, and
// the content stays under its old parent.
void MainUIScreen::AttachPage(int page, engine::Transform& content) {
    MainScrollRect* pager = mainScrollRect.Get();
    engine::RectTransform* pages = pager ? pager->content.Get() : nullptr;
    if (!pages || page < 0 || page >= pages->childCount()) return;
    engine::Transform& holder = *pages->GetChild(page);
    if (engine::Transform* placeholder = holder.Find("Placeholder")) {
        placeholder->SetParent(nullptr);  // out of the page now; destroyed at the end of the frame
        gameObject().scene().Destroy(placeholder->gameObject());
    }
    content.SetParent(&holder, false);
    // It has to be the first child: the pager switches only child 0 of each page, and PageContent
    // returns that child.
    content.SetSiblingIndex(0);
    // Before Start the pager hides nothing yet, so the content keeps its state here, and Init
    // later hides the pages that are not current. Afterwards new content must follow the current
    // page at once.
    if (pager->hiddenOutsight) content.gameObject().SetActive(page == pager->currentPage());
}

// Until AttachPage has run for a page this returns its placeholder. A missing pager, a page out of
// range or an empty page gives null.
engine::Transform* MainUIScreen::PageContent(int page) const {
    const MainScrollRect* pager = mainScrollRect.Get();
    const engine::RectTransform* pages = pager ? pager->content.Get() : nullptr;
    if (!pages || page < 0 || page >= pages->childCount()) return nullptr;
    const engine::Transform* holder = pages->GetChild(page);
    return holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
}

// The order matters: the pager must be initialised before SetPage, which does nothing while the
// page count is 0. The taskbar is set up first, so it is ready when SetPage raises onPageChanged.
void MainUIScreen::Start() {
    MainUITaskbar* taskbar = mainUITaskbar.Get();
    MainScrollRect* pager = mainScrollRect.Get();
    if (!taskbar || !pager) return;
    taskbar->Init();
    pager->Init(true, true);
    // The pager starts on page 0, so this is a real change of page, made without animation.
    pager->SetPage(battlePage);

    const Data::Tutorial* tutorial = GameData::Load<Data::Tutorial>();
    // Without saved tutorial data neither page is locked.
    if (tutorial && !tutorial->unlockTalent) pager->UpdateLocked(talentPage, true);
    if (tutorial && !tutorial->unlockEquip) pager->UpdateLocked(equipmentPage, true);
    // The list exists because Init was asked for locks above; the taskbar gets it once, after both
    // possible changes.
    if (pager->locked()) taskbar->UpdateButtonLock(*pager->locked());
    // All three tutorial parts must be done; without saved data the side bar stays hidden.
    SidebarEnable(tutorial && tutorial->tutorialChest && tutorial->tutorialEquip && tutorial->tutorialTalent);

    if (UIButton* button = buttonDailyGift.Get()) {
        button->AddListener(UIButton::Callback([] { (void)GameHooks::OpenDailyGift(); }));
    }
    if (UIButton* button = buttonDailyReward.Get()) {
        button->AddListener(UIButton::Callback([] {
            // The function is looked up at the tap, so a screen that registers after Start still
            // opens. The local copy keeps it alive during the call even if the static is replaced
            // meanwhile.
            if (const auto open = openDailyReward) open();
        }));
    }
    if (UIButton* button = buttonMonetization.Get()) {
        button->AddListener(UIButton::Callback([] {
            if (const auto open = openMonetization) open();
        }));
    }
}

// Changes the pager's list first and then passes the whole list to the taskbar, so both agree.
// Locking the page now shown does not leave it; a lock only bars moving to that page.
void MainUIScreen::UpdateLocked(int index, bool state) {
    MainScrollRect* pager = mainScrollRect.Get();
    if (!pager) return;
    pager->UpdateLocked(index, state);
    if (MainUITaskbar* taskbar = mainUITaskbar.Get(); taskbar && pager->locked()) {
        taskbar->UpdateButtonLock(*pager->locked());
    }
}

// The pager's rules apply: the index is clamped, and a locked or already current page changes
// nothing.
void MainUIScreen::ScrollToPage(int page) {
    if (MainScrollRect* pager = mainScrollRect.Get()) pager->ScrollToPage(page);
}

void MainUIScreen::SidebarEnable(bool state) {
    if (engine::GameObject* side = sideBar.Get()) side->SetActive(state);
}

// Replaces the base behaviour without calling it, as Close does, which keeps the screen off the
// popup stack. Each does no more than handle the music and switch the Home object.
void MainUIScreen::Open() {
    AudioManager::Instance().PlayMusic("music_1", true);
    if (engine::GameObject* shown = popup.Get()) shown->SetActive(true);
}

void MainUIScreen::Close() {
    AudioManager::Instance().StopMusic(0.5f);
    if (engine::GameObject* shown = popup.Get()) shown->SetActive(false);
}

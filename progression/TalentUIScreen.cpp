/*
 * Builds the talent page and keeps its cards in step with the talent table. Create makes the tabs
 * and their grids, InitUI later adds the cards, and UpdateTalentUI redraws them after a purchase
 * or an account level-up. Cards are matched to rows by position alone, so listTalentUICardCtrl
 * must keep the table's order and have an entry for every row, even one without a card.
 */
#include "progression/TalentUIScreen.h"

#include "core/Config.h"
#include "core/GameConfig.h"
#include "core/LanguageKey.h"
#include "core/ui/TabUICtrl.h"
#include "core/ui/TabUIMain.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "progression/ProgressionUI.h"
#include "progression/TalentUICardCtrl.h"

#include <array>
#include <string>

namespace {

// Entry i captions the tab of quality i + 1. If tabCount is raised, a key must be added here, or
// the new entry is an empty view.
constexpr std::array<std::string_view, TalentUIScreen::tabCount> tabKeys = {
    "label_talent_tab_1"_key, "label_talent_tab_2"_key, "label_talent_tab_3"_key};

}  // namespace

TalentUIScreen& TalentUIScreen::Create(engine::Transform& parent) {
    engine::RectTransform& page = UIFactory::Rect("TalentUIScreen", parent, Placement::Fill());
    page.gameObject().SetActive(false);
    UIText& title =
        ProgressionUI::Caption("Title", page, "title_talent"_key, 44, Placement::TopBand(160, 64, 40), UIStyle::gold);
    title.fontStyle = engine::FontStyle::Bold;

    // a tab per quality; each shows its own scrolling grid of cards
    engine::RectTransform& tabs = UIFactory::Rect("Tabs", page, Placement::Fill());
    constexpr float tabWidth = 216;
    std::vector<engine::Ref<engine::Transform>> grids;
    for (int i = 0; i < tabCount; ++i) {
        // Subtracting 1, the middle index of three tabs, centres the row: the tabs stand at x =
        // -226, 0 and 226.
        const float x = (static_cast<float>(i) - 1) * (tabWidth + 10);
        UIButton& tab = UIFactory::Button("Tab" + std::to_string(i), tabs,
                                          Placement{{0.5f, 1}, {0.5f, 1}, {x, -250}, {tabWidth, 76}}, UIStyle::header);
        UIText& caption = ProgressionUI::Caption("Caption", tab.transform(), tabKeys[static_cast<std::size_t>(i)], 30,
                                                 Placement::Fill(10));
        caption.fontStyle = engine::FontStyle::Bold;
        engine::Image& dim = UIFactory::Panel("Disable", tab.transform(), Placement::Fill(),
                                              {0.03f, 0.04f, 0.1f, 0.55f}, UIStyle::buttonRadius);
        dim.raycastTarget = false;
        engine::RectTransform& grid = ProgressionUI::ScrollGrid("Talents" + std::to_string(i), tabs,
                                                                Placement{{0, 0}, {1, 1}, {0, -75}, {-20, -450}},
                                                                TalentUICardCtrl::size, 2, {16, 20});
        // The tab switches the grid's parent, so the whole scrolling view goes on and off, while
        // the cards are placed in the grid itself.
        engine::GameObject& view = grid.transform().parent()->gameObject();
        auto& ctrl = tab.gameObject().AddComponent<TabUICtrl>();
        ctrl.content = &view;
        ctrl.panelDisable = &dim.gameObject();
        view.SetActive(false);
        grids.emplace_back(&grid);
    }
    TabUIMain& main = tabs.gameObject().AddComponent<TabUIMain>();

    TalentUIScreen& screen = page.gameObject().AddComponent<TalentUIScreen>();
    screen.tabUIMain = &main;
    screen.listTabContent = std::move(grids);
    return screen;
}

void TalentUIScreen::InitUI() {
    // The list must start empty so that its first entry belongs to row 0. CreateTalentUI makes
    // blank cards, and the update after it fills them in.
    listTalentUICardCtrl.clear();
    CreateTalentUI();
    UpdateTalentUI(-1);
}

void TalentUIScreen::CreateTalentUI() {
    const auto* table = GameConfig::Get<Config::Talent>();
    if (!table) return;
    for (const Config::TalentBase& row : table->listData) {
        // Quality 1 goes to tab 0 and quality 3 to tab 2. Quality 0 wraps to a huge unsigned
        // index, but the range test below rejects it before the list is read, as it does quality
        // 4.
        const std::size_t tab = static_cast<std::size_t>(row.quality - 1);
        engine::Transform* content =
            row.quality >= 1 && tab < listTabContent.size() ? listTabContent[tab].Get() : nullptr;
        if (!content) {
            listTalentUICardCtrl.emplace_back();  // no tab for that quality: no card, the positions stay aligned
            continue;
        }
        TalentUICardCtrl& card = TalentUICardCtrl::Create(*content);
        card.transform().SetLocalScale({1, 1, 1});
        listTalentUICardCtrl.emplace_back(&card);
    }
}

void TalentUIScreen::UpdateTalentUI(int id) {
    const auto* table = GameConfig::Get<Config::Talent>();
    if (!table) return;
    // Bounded by both lists, so a call before the cards exist does nothing. Rows without a card
    // hold an empty reference and are skipped.
    for (std::size_t i = 0; i < table->listData.size() && i < listTalentUICardCtrl.size(); ++i) {
        TalentUICardCtrl* card = listTalentUICardCtrl[i].Get();
        if (!card) continue;
        const Config::TalentBase& row = table->listData[i];
        if (row.id == id) card->UpgradeAnimation();
        card->InitUI(row);
    }
}

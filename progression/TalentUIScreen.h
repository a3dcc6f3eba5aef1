#pragma once
// The talent page: one card per talent of the talent table, in table order, under the tab of its quality. A page of
// the home screen (a plain component); built and redrawn by TalentManager.

#include "engine/core/Component.h"

#include <vector>

class TabUIMain;
class TalentUICardCtrl;
namespace engine {
class Transform;
}

class TalentUIScreen : public engine::Behaviour {
public:
    static constexpr int tabCount = 3;

    std::vector<engine::Ref<TalentUICardCtrl>> listTalentUICardCtrl;  // in table order
    engine::Ref<TabUIMain> tabUIMain;
    // The grid of each tab, by tab index (the tab group collects its tabs only once the page is shown).
    std::vector<engine::Ref<engine::Transform>> listTabContent;

    // The page (inactive) under `parent`.
    static TalentUIScreen& Create(engine::Transform& parent);

    void InitUI();
    void CreateTalentUI();
    // Redraws every card; the card of talent `id` plays its upgrade animation first (-1: none).
    void UpdateTalentUI(int id);
};

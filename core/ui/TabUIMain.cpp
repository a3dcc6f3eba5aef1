/*
 * Gathers the tabs once, gives each a callback carrying its index, and shows one tab's content at
 * a time.
 */
#include "core/ui/TabUIMain.h"

#include "core/ui/ActiveState.h"
#include "core/ui/TabUICtrl.h"
#include "engine/core/GameObject.h"

void TabUIMain::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    std::vector<TabUICtrl*> tabs;
    gameObject().GetComponentsInChildren(tabs, true);
    for (TabUICtrl* tab : tabs) {
        // Skipped tabs take no index: if the second of three is skipped, the third becomes 1.
        if (!ActiveThroughParents(tab->gameObject())) continue;
        const int index = static_cast<int>(listTabUICtrl.size());
        listTabUICtrl.emplace_back(tab);
        tab->Init([this, index] { Select(index); });
    }
}

void TabUIMain::OnEnable() {
    Initialize();
    Select(0);
}

void TabUIMain::Select(int index) {
    for (std::size_t i = 0; i < listTabUICtrl.size(); ++i) {
        // An index without a tab deselects all of them, and is still reported.
        if (TabUICtrl* tab = listTabUICtrl[i].Get()) tab->SetActive(static_cast<int>(i) == index);
    }
    if (onTabSelected) onTabSelected(index);
}

engine::Transform* TabUIMain::GetContent(int index) {
    // Lets callers ask for content before the group is first enabled.
    Initialize();
    if (index < 0 || static_cast<std::size_t>(index) >= listTabUICtrl.size()) return nullptr;
    TabUICtrl* tab = listTabUICtrl[static_cast<std::size_t>(index)].Get();
    return tab ? tab->GetContent() : nullptr;
}

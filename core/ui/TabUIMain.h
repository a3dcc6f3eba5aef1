#pragma once
// A tab group over the TabUICtrl components among its active children (hierarchy order, collected once): tapping
// tab i selects it; being enabled selects tab 0.

#include "engine/core/Component.h"

#include <functional>
#include <vector>

class TabUICtrl;

class TabUIMain : public engine::Behaviour {
public:
    bool isInitialized = false;
    std::function<void(int index)> onTabSelected;
    std::vector<engine::Ref<TabUICtrl>> listTabUICtrl;

    void Select(int index);
    // The content of tab `index`; null for an index without a tab.
    [[nodiscard]] engine::Transform* GetContent(int index);

protected:
    void OnEnable() override;

private:
    void Initialize();
};

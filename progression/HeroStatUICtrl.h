#pragma once
// One stat of the hero page that a hero level unlocks: checked once unlocked, dimmed with its unlock level before.

#include "core/GameUtil.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

class UIText;
namespace engine {
class Transform;
}

class HeroStatUICtrl : public engine::Behaviour {
public:
    engine::Ref<UIText> labelLevel;  // its key, formatted with the unlock level
    engine::Ref<UIText> labelStat;
    engine::Ref<engine::GameObject> iconChecked;
    engine::Ref<engine::GameObject> panelDisable;

    // The line template under `parent`.
    static HeroStatUICtrl& Create(engine::Transform& parent);

    void InitUI(int level, bool isUnlock, const std::string& name, std::vector<FormatArg> args);
};

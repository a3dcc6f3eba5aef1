#pragma once
// One hero portrait of the hero page; id 0 is the locked placeholder that ends the row.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class UIButton;
namespace engine {
class Image;
class Transform;
}  // namespace engine

class HeroUICtrl : public engine::Behaviour {
public:
    static constexpr float size = 140;

    engine::Ref<engine::Image> iconHero;
    engine::Ref<engine::GameObject> panelDisable;
    engine::Ref<engine::GameObject> panelSelected;
    engine::Ref<UIButton> buttonHero;

    static HeroUICtrl& Create(engine::Transform& parent);

    [[nodiscard]] int idHero() const { return idHero_; }
    void InitUI(int id);
    void PanelDisable(bool value);
    void PanelSelected(bool value);
    void HeroButtonCallback() {}

private:
    int idHero_ = 0;
};

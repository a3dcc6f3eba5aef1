#pragma once
// A material card: the material's art and its count; a tap opens the material's information. Pooled; the screens
// make copies of the template from Create.

#include "core/Data.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class UIButton;
namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class MaterialUICtrl : public engine::Behaviour {
public:
    static constexpr float size = 100;

    Data::MaterialBase materialBase;  // the stack shown; id 0 = none
    engine::Ref<UIButton> buttonUI;
    engine::Ref<engine::Image> materialIcon;
    engine::Ref<engine::Text> labelQuantify;
    engine::Ref<engine::GameObject> itemBorder;

    // The card template under `parent`.
    static MaterialUICtrl& Create(engine::Transform& parent);

    void InitUI(const Data::MaterialBase& stack);
    void BorderEnable(bool value);
    void OnClickCallback();

protected:
    void Start() override;
};

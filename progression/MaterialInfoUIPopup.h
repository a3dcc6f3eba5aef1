#pragma once
// The material information dialog: a material's art, name, description and the quantity owned. Built inactive:
// the close button is set before its creation step wires it.

#include "core/ui/PopupBehaviour.h"

class UIButton;
class UIText;
namespace engine {
class Image;
class Transform;
}  // namespace engine

class MaterialInfoUIPopup : public PopupBehaviour {
public:
    engine::Ref<UIButton> buttonClose;
    engine::Ref<engine::Image> iconMaterial;
    engine::Ref<UIText> labelName;
    engine::Ref<UIText> labelDescription;
    engine::Ref<UIText> labelQuantity;  // its key, formatted with the quantity

    static MaterialInfoUIPopup& Create(engine::Transform& layer);

    void InitUI(int id, int quantity);

protected:
    void Awake() override;

private:
    void OnClose() { Close(); }
};

#pragma once
// The look of a price button: its price text, its face and its currency mark in an enabled or a disabled set, and a
// warning colour for the price (too little of the currency).

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <string>

class UIButton;
namespace engine {
class Image;
class Text;
}  // namespace engine

class ButtonUpgradeCtrl : public engine::Behaviour {
public:
    engine::Ref<engine::Text> labelPrice;
    engine::Color colorWarning{0.95f, 0.35f, 0.30f, 1};
    engine::Color colorEnabled{1, 1, 1, 1};
    engine::Color colorDisable{0.6f, 0.6f, 0.65f, 1};
    engine::Ref<engine::Image> buttonImage;
    engine::SpriteRef buttonSpriteEnabled;
    engine::SpriteRef buttonSpriteDisable;
    engine::Ref<engine::Image> iconCurrency;
    engine::SpriteRef iconCurrencyEnabled;
    engine::SpriteRef iconCurrencyDisable;

    void Enabled(bool value);
    void Warning(bool value);
    void Price(const std::string& price);
    // Adds a listener to the button on this object.
    void AddListener(std::function<void()> listener);
};

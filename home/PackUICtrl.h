#pragma once
// One coin card of the shop: the coins it pays, its art and one button, either with a gem price or free for a
// rewarded video. Pooled; the shop copies it from its template.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

#include <functional>

class UIButton;
namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class PackUICtrl : public engine::Behaviour {
public:
    engine::Ref<engine::Text> labelValue;  // the coins paid
    engine::Ref<engine::Text> labelPrice;  // the gems asked
    engine::Ref<engine::Image> iconPackage;
    engine::Ref<UIButton> buttonBuy;
    engine::Ref<engine::GameObject> iconGem;
    engine::Ref<engine::GameObject> iconAds;
    engine::Ref<engine::GameObject> labelFree;

    // The card template under `parent`.
    static PackUICtrl& Create(engine::Transform& parent);

    // Shows or hides the button's four parts.
    void UpdateButton(bool gem, bool ads, bool free, bool price);
    // The art, the coins, and `callback` as the button's only listener.
    void UpdatePackUI(int value, const engine::SpriteRef& icon, std::function<void()> callback);
    // The free look (video icon, "free").
    void InitUI(int value, const engine::SpriteRef& icon, std::function<void()> callback);
    // The gem look with its price.
    void InitUI(int value, int price, const engine::SpriteRef& icon, std::function<void()> callback);
};

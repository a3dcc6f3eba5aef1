#pragma once
// One card of the daily gift popup: the gift's art and quantity, or a cover once the gift has been taken today.
// Pooled; the popup copies it from its template.

#include "core/GoodsType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class DailyGiftItemUICtrl : public engine::Behaviour {
public:
    static constexpr float size = 150;

    engine::Ref<engine::Image> rewardCard;
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::Text> labelQuantity;
    engine::Ref<engine::GameObject> panelQuantity;
    engine::Ref<engine::GameObject> panelDisabled;  // the cover of a gift taken

    // The card template under `parent`.
    static DailyGiftItemUICtrl& Create(engine::Transform& parent);

    // Gems, coins or a silver key with their quantity; shown as not taken.
    void InitUI(GoodsType goodsType, int quantity);
    // Covered (taken) or not.
    void Disable(bool value);
};

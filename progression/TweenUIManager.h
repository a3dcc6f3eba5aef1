#pragma once
// The currency fly-in: a granted amount of gems or coins flies as up to fifteen icons from a screen point into its
// counter (coins of the run into the run's coin counter), crediting the displayed counter icon by icon as they land;
// the icons add up to exactly the amount. The stored wallet was already changed by the caller: only the shown
// numbers move here. Icons start 0.05 s of real time apart and fly on during the game pause.

#include "core/GoodsType.h"
#include "core/Singleton.h"
#include "engine/core/Coroutine.h"
#include "engine/math/Math.h"

class TweenUICtrl;

class TweenUIManager : public Singleton<TweenUIManager> {
public:
    static constexpr int maxIcons = 15;
    static constexpr float iconSpacingSeconds = 0.05f;

    engine::Ref<TweenUICtrl> tweenUICtrl;  // the icon template

    // The manager with its icon template under `layer` (drawn above the screens).
    static TweenUIManager& Create(engine::Transform& layer);

    // Flies `quantify` of Gem, Coin or InGameCoin from the world point `startPos`; nothing for 0 or less or another
    // kind.
    void Tween(GoodsType goodsType, int quantify, engine::Vector3 startPos);

    // How `quantify` splits over the icons: their number and the worth of each but the last, which also carries
    // the remainder.
    struct Split {
        int icons = 0;
        int each = 0;
        int last = 0;
    };
    [[nodiscard]] static Split SplitQuantity(int quantify);

private:
    engine::Coroutine Fly(GoodsType goodsType, int quantify, engine::Vector3 startPos);
};

/*
 * Turns an amount of currency into a stream of flying icons that credit it as they land. Tween
 * filters the request and starts the Fly coroutine, which spawns the icons one after another and
 * gives each its target and its share from SplitQuantity. The counters change in the landing
 * actions, not when Tween is called.
 */
#include "progression/TweenUIManager.h"

#include "core/ObjectPool.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIFactory.h"
#include "engine/core/GameObject.h"
#include "progression/CurrencyUIPanel.h"
#include "progression/ProgressionHooks.h"
#include "progression/ProgressionUI.h"
#include "progression/TweenUICtrl.h"
#include "progression/UserManager.h"

#include <algorithm>
#include <functional>

TweenUIManager& TweenUIManager::Create(engine::Transform& layer) {
    engine::RectTransform& root = UIFactory::Rect("TweenUIManager", layer, Placement::Fill());
    TweenUIManager& manager = root.gameObject().AddComponent<TweenUIManager>();
    manager.tweenUICtrl = &TweenUICtrl::Create(ProgressionUI::TemplateHolder(root));
    return manager;
}

// The last icon takes the remainder, so the shares add up exactly: with a cap of 4 icons, 10
// splits into 2, 2, 2 and 4. The early return also prevents a division by zero icons.
TweenUIManager::Split TweenUIManager::SplitQuantity(int quantify) {
    if (quantify <= 0) return {};
    const int icons = std::min(quantify, maxIcons);
    const int each = quantify / icons;
    return {icons, each, quantify - (icons - 1) * each};
}

void TweenUIManager::Tween(GoodsType goodsType, int quantify, engine::Vector3 startPos) {
    if (goodsType != GoodsType::Gem && goodsType != GoodsType::Coin && goodsType != GoodsType::InGameCoin) return;
    if (quantify <= 0 || !tweenUICtrl.Get()) return;
    StartCoroutine(Fly(goodsType, quantify, startPos));
}

engine::Coroutine TweenUIManager::Fly(GoodsType goodsType, int quantify, engine::Vector3 startPos) {
    const Split split = SplitQuantity(quantify);
    for (int i = 0; i < split.icons; ++i) {
        const int value = i + 1 == split.icons ? split.last : split.each;
        // Read again for every icon, since the template may have gone while the coroutine was
        // waiting.
        TweenUICtrl* original = tweenUICtrl.Get();
        if (!original) co_return;
        engine::GameObject& copy = ObjectPool::Spawn(original->gameObject(), &transform());
        const float z = transform().position().z;
        // Must come before Init, which takes the start of the flight from here. The depth is the
        // manager's own, and the scale is reset because a flight leaves its last scale on the
        // copy.
        copy.transform().SetPosition({startPos.x, startPos.y, z});
        copy.transform().SetLocalScale({1, 1, 1});

        // where it lands and what it credits
        engine::Vector3 landing = startPos;
        std::function<void()> credit;
        GoodsType art = goodsType;
        // Without the panel, the icon bursts and returns to its starting point, and the credit is
        // still paid.
        CurrencyUIPanel* bar = PopupManager::Get<CurrencyUIPanel>();
        if (goodsType == GoodsType::InGameCoin) {
            art = GoodsType::Coin;
            landing = ProgressionHooks::InGameCoinPosition().value_or(startPos);
            credit = [value] { ProgressionHooks::UpdateInGameCoinText(value); };
        } else if (goodsType == GoodsType::Coin) {
            if (bar && bar->iconCoinPos.Get()) landing = bar->iconCoinPos.Get()->position();
            // Captures just the amount and looks the manager up on landing, so an icon that
            // outlives it does nothing.
            credit = [value] {
                if (UserManager* user = UserManager::Existing()) user->CoinModifier(value);
            };
        } else {
            if (bar && bar->iconGemPos.Get()) landing = bar->iconGemPos.Get()->position();
            credit = [value] {
                if (UserManager* user = UserManager::Existing()) user->GemModifier(value);
            };
        }
        if (auto* icon = copy.GetComponent<TweenUICtrl>()) icon->Init(art, landing, std::move(credit));
        // Real time, like the flight itself, so the stream keeps its spacing during a game pause.
        const engine::WaitForSecondsRealtime spacing{iconSpacingSeconds};
        co_await spacing;
    }
}

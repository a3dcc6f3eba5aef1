#pragma once
// Pays a coin price with gems: shows the gems asked (at the coin-pack rate, rounded up) and, on confirm, takes them
// and runs the purchase; with too few gems it sends the player to the shop instead. A price that comes to no gems
// (refused) buys nothing. Every close forgets the price and the purchase. Built inactive: the buttons are set
// before its creation step wires them.

#include "core/ui/PopupBehaviour.h"

#include <functional>

class UIButton;
namespace engine {
class Text;
class Transform;
}  // namespace engine

class ConfirmUIPopup : public PopupBehaviour {
public:
    int gemRequire = 0;
    std::function<void()> confirmCallback;
    engine::Ref<engine::Text> labelPrice;
    engine::Ref<UIButton> buttonClose;
    engine::Ref<UIButton> buttonConfirm;

    // The dialog in the game's look under `layer`.
    static ConfirmUIPopup& Create(engine::Transform& layer);

    // Asks for the gems worth `coin` coins; `callback` is the purchase.
    void InitUI(int coin, std::function<void()> callback);
    void Close() override;

    void OnConfirm();

protected:
    void Awake() override;

private:
    void OnClose() { Close(); }
};

#pragma once
// The store-rating prompt. "Later" (or a tap outside) closes it and continues the home tutorial; "5 stars" records
// that the player went to the store page, closes it and opens that page, and the next return to the game thanks
// the player with a short message whose end continues the tutorial.

#include "core/ui/PopupBehaviour.h"

#include <string>

class UIButton;
namespace engine {
class Transform;
}

class RatingUIPopup : public PopupBehaviour {
public:
    // The setting that holds the store page's address; without it, the store's page of this app.
    static constexpr const char* storeUrlKey = "storeUrl";

    engine::Ref<UIButton> buttonLater;
    engine::Ref<UIButton> button5Star;

    // The prompt (closed) under `layer`.
    static RatingUIPopup& Create(engine::Transform& layer);

    void Close() override;
    void ButtonLaterCallback();
    void Rate();
    // The launcher's pause event while a thanks is due: a resume thanks the player (once).
    void OnApplicationPauseHandler(bool pause);

    [[nodiscard]] static std::string StoreUrl();

protected:
    void Awake() override;

private:
    bool rated_ = false;  // this close came from "5 stars": the thanks continues the tutorial instead
};

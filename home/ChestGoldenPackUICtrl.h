#pragma once
// The golden chest pack card: gems only (no keys, countdown or discount); its draw leaves out the last
// `staticItemCount` qualities of the ratio and adds one fixed item of `staticItemQuality`. It never asks for a
// rating.

#include "home/ChestUICtrl.h"

class ChestGoldenPackUICtrl : public ChestUICtrl {
public:
    engine::Ref<UIText> labelSub;

    void OnInit() override {}
    void UpdateUI() override;
    void ButtonBuyCallback() override;
    void BuySuccessHandler() override;
};

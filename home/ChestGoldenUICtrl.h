#pragma once
// The golden chest card: as the silver one, with golden keys and its own countdown, but free outright (no video)
// when the countdown has run out, even with keys owned. Every `uniqueItemCondition`-th golden chest, however it was
// opened, holds one guaranteed item of `uniqueItemQuality` instead of its draw.

#include "home/ChestSilverUICtrl.h"

class ChestGoldenUICtrl : public ChestSilverUICtrl {
public:
    engine::Ref<UIText> labelSub;

    void OnInit() override;
    void UpdateUI() override;
    void ButtonBuyCallback() override;
    void BuySuccessHandler() override;

protected:
    [[nodiscard]] int& Remain() const override;
    [[nodiscard]] int Keys() const override;
    [[nodiscard]] const Config::ChestSilverBase* Row() const override;
    void ShowItems(std::vector<Data::ItemBase> items) override;
};

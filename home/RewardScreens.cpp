/*
 * Puts the reward popup and its card into the game. Registration hands over a scene builder, the
 * card's fields and a preview entry; the builder then creates the popup in the popups layer of the
 * scene it is given. The preview looks the popup up when it is chosen, so it does nothing while
 * there is none.
 */
#include "home/RewardScreens.h"

#include "core/GameScene.h"
#include "core/ui/DeveloperView.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIRoot.h"
#include "engine/animation/Animation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/RewardUICtrl.h"
#include "home/RewardUIPopup.h"

void BuildRewardScreens(engine::Scene& scene) {
    // UIRoot::Layer takes no scene, so the target scene is made current before the layer is asked
    // for.
    engine::Scene::SetCurrent(&scene);
    if (engine::RectTransform* layer = UIRoot::Layer(UILayer::Popups)) RewardUIPopup::Create(*layer);
}

void RegisterRewardScreens() {
    using engine::ComponentRegistry;
    // Cards are cloned through these fields, so a new reference in RewardUICtrl that copies need
    // belongs here too.
    ComponentRegistry::Register<RewardUICtrl>("RewardUICtrl")
        .Field("iconCard", &RewardUICtrl::iconCard)
        .Field("iconReward", &RewardUICtrl::iconReward)
        .Field("labelQuantify", &RewardUICtrl::labelQuantify)
        .Field("border", &RewardUICtrl::border)
        .Field("panelQuantify", &RewardUICtrl::panelQuantify)
        .Field("itemUIEffect", &RewardUICtrl::itemUIEffect)
        .Field("animComponent", &RewardUICtrl::animComponent);
    AddSceneBuilder(BuildRewardScreens);
    DeveloperView::Add("RewardUIPopup", [] {
        RewardUIPopup* popup = PopupManager::Get<RewardUIPopup>();
        if (!popup) return;
        // Six lines fill one grid row of four and start a second; the last has quantity 0 and
        // shows no quantity pill.
        popup->InitUI({{GoodsType::Gem, 0, 50},
                       {GoodsType::Coin, 0, 1200},
                       {GoodsType::Equip, 4, 1},
                       {GoodsType::Material, 1, 5},
                       {GoodsType::SilverKey, 0, 2},
                       {GoodsType::RandEquip3, 0, 0}},
                      nullptr);
    });
}

/*
 * Turns one line of goods into a card. Create builds the object tree and stores references to its
 * parts; InitUI then fills those parts from a RewardData, with ArtOf choosing the sprite names.
 * PlayFadeInAnim comes after InitUI, because it hides the background that InitUI switches on and
 * leaves FadeIn to bring it back when the delay is over. The parts are reached through references
 * that are tested before use, so a card lacking one of them still shows the rest.
 */
#include "home/RewardUICtrl.h"

#include "core/Config.h"
#include "core/GameConfig.h"
#include "core/GameResource.h"
#include "core/GameUtil.h"
#include "core/MonoUtil.h"
#include "core/ui/UIFactory.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace {

// In over a quarter of a second: from transparent and large to its size.
constexpr const char* fadeInJson = R"({
    "name": "RewardUICtrlFadeIn", "length": 0.25,
    "tracks": [
        {"path": "", "property": "CanvasGroup.alpha", "value": [[0, 0], [0.25, 1]]},
        {"path": "", "property": "scale", "x": [[0, 1.3], [0.25, 1]], "y": [[0, 1.3], [0.25, 1]]}
    ]})";

constexpr const char* commonList = "CommonUI";
constexpr const char* equipList = "EquipIcon";

// An unset reference is skipped, so callers need no test of their own.
void Show(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* shown = object.Get()) shown->SetActive(value);
}

}  // namespace

RewardUICtrl& RewardUICtrl::Create(engine::Transform& parent) {
    engine::RectTransform& root = UIFactory::Rect("RewardUICtrl", parent, Placement::Centre({0, 0}, {size, size}));
    // The group lets the whole card fade through one alpha, which the clip animates, and keeps the
    // card from catching taps meant for what lies behind it.
    root.gameObject().AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    // Siblings draw in the order they are made: the glow comes first, so the card covers it and
    // just its outer 12 units show around the edge.
    engine::Image& glow = UIFactory::Panel("Effect", root, Placement::Fill(-12), {1.0f, 0.85f, 0.3f, 0.55f}, 28);
    glow.raycastTarget = false;
    engine::Image& card = UIFactory::Panel("Card", root, Placement::Fill(), {1, 1, 1, 1});
    card.type = engine::Image::Type::Sliced;
    card.raycastTarget = false;
    // The 96 by 96 size holds until InitUI sets a sprite, whose native size then replaces it.
    engine::Image& icon = UIFactory::Panel("Icon", root, Placement::Centre({0, 6}, {96, 96}), {1, 1, 1, 1});
    icon.raycastTarget = false;
    // the border: four bars just outside the card
    engine::RectTransform& frame = UIFactory::Rect("Border", root, Placement::Fill(-3));
    constexpr float bar = 5;
    // The bars are top, bottom, left and right. Each is moved inwards by half its thickness, 2.5,
    // so its outer side lines up with the frame's edge.
    for (const Placement& edge :
         {Placement{{0, 1}, {1, 1}, {0, -bar / 2}, {0, bar}}, Placement{{0, 0}, {1, 0}, {0, bar / 2}, {0, bar}},
          Placement{{0, 0}, {0, 1}, {bar / 2, 0}, {bar, 0}}, Placement{{1, 0}, {1, 1}, {-bar / 2, 0}, {bar, 0}}}) {
        UIFactory::Panel("Edge", frame, edge, {1, 0.92f, 0.45f, 1}).raycastTarget = false;
    }
    engine::Image& pill = UIFactory::Panel("PanelQuantify", root, Placement{{0, 0}, {1, 0}, {0, 14}, {-20, 32}},
                                           {0.04f, 0.05f, 0.10f, 0.75f}, 16);
    pill.raycastTarget = false;
    engine::Text& quantity = UIFactory::Label("Quantify", pill.transform(), "", 24);
    quantity.fontStyle = engine::FontStyle::Bold;
    UIFactory::FitToBox(quantity);

    auto& player = root.gameObject().AddComponent<engine::Animation>();
    player.playAutomatically = false;
    player.defaultClip = fadeInClip;

    RewardUICtrl& ctrl = root.gameObject().AddComponent<RewardUICtrl>();
    ctrl.iconCard = &card;
    ctrl.iconReward = &icon;
    ctrl.labelQuantify = &quantity;
    ctrl.border = &frame.gameObject();
    ctrl.panelQuantify = &pill.gameObject();
    ctrl.itemUIEffect = &glow.gameObject();
    ctrl.animComponent = &player;
    ctrl.EffectEnable(false);
    return ctrl;
}

void RewardUICtrl::Awake() {
    // The JSON is parsed once, at the first Awake, and the clip is shared by the cards after that.
    // The GetState test keeps a player that already has the clip from getting it twice.
    static const std::shared_ptr<const engine::AnimationClip> clip =
        engine::AnimationClip::FromJson(nlohmann::json::parse(fadeInJson));
    if (engine::Animation* player = animComponent.Get(); player && !player->GetState(fadeInClip)) {
        player->AddClip(clip, fadeInClip);
    }
}

// Starts from the plain material background with no icon and lets the type override parts of it. A
// type or id that finds no match keeps that default, so the caller still gets a valid background
// name.
RewardUICtrl::Art RewardUICtrl::ArtOf(const RewardData& rewardData) {
    Art art{commonList, "MaterialCardUI", commonList, ""};
    const std::string name(GoodsTypeName(rewardData.type));
    switch (rewardData.type) {
        case GoodsType::Exp:
        case GoodsType::Gem:
        case GoodsType::Coin:
        case GoodsType::Energy:
        case GoodsType::SilverKey:
        case GoodsType::GoldenKey:
        case GoodsType::RandMaterial:
            art.icon = "IconCurrencyUI_" + name;
            break;
        case GoodsType::Equip: {
            const auto* items = GameConfig::Get<Config::Item>();
            // Quality picks the background and idUnique the icon: a row with quality 3 and
            // idUnique 12 gives "ItemCardUI_3" and "ItemIcon_12". Without the table or the row the
            // default stays, with no icon.
            if (const Config::ItemBase* row = items ? items->GetData(rewardData.idGoods) : nullptr) {
                art.card = "ItemCardUI_" + std::to_string(row->quality);
                art.iconList = equipList;
                art.icon = "ItemIcon_" + std::to_string(row->idUnique);
            }
            break;
        }
        case GoodsType::Material:
            // Materials keep the default background and take their icon from the equipment list,
            // by goods id and without a table lookup.
            art.iconList = equipList;
            art.icon = "MaterialIcon_" + std::to_string(rewardData.idGoods);
            break;
        case GoodsType::Skill:
        case GoodsType::InGameCoin:
        case GoodsType::AdRemoved:
            break;
        default:
            // the random item and weapon kinds: the frame of their quality, the kind's own mark
            if (const int quality = RandomGoodsQuality(rewardData.type); quality >= 0) {
                art.card = "ItemCardUI_" + std::to_string(quality);
                art.icon = "IconCurrencyUI_" + name;
            }
            break;
    }
    return art;
}

// Runs on pooled cards that may still carry an earlier line, so the icon, border, pill and glow
// are set or switched off here whatever the new line holds.
void RewardUICtrl::InitUI(const RewardData& rewardData, bool showBorder) {
    const Art art = ArtOf(rewardData);
    if (engine::Image* card = iconCard.Get()) {
        // An earlier PlayFadeInAnim may have left the background hidden.
        card->gameObject().SetActive(true);
        card->sprite = GameResource::GetSprite(art.cardList, art.card);
    }
    EffectEnable(false);
    if (engine::Image* icon = iconReward.Get()) {
        icon->sprite = art.icon.empty() ? nullptr : GameResource::GetSprite(art.iconList, art.icon);
        // An icon without a sprite is switched off, as an Image with none would draw a plain
        // rectangle.
        icon->gameObject().SetActive(icon->sprite != nullptr);
        if (icon->sprite) icon->SetNativeSize();
    }
    Show(border, showBorder);
    Show(panelQuantify, rewardData.quantity > 0);
    // With quantity 0 the old text stays in the label, unseen, because the label is a child of the
    // hidden pill.
    if (engine::Text* label = labelQuantify.Get(); label && rewardData.quantity > 0) {
        label->text = GameUtil::CreateString("x{0}", rewardData.quantity);
    }
}

void RewardUICtrl::PlayFadeInAnim(float delay) {
    // A delay of 0 or less leaves the card as InitUI showed it, with no animation.
    if (delay <= 0) return;
    if (engine::Image* card = iconCard.Get()) card->gameObject().SetActive(false);
    // Alpha 0 hides the icon, border and pill as well during the wait; the clip's alpha track
    // brings them back.
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->alpha = 0;
    (void)MonoUtil::Schedule(*this, delay, [this] { FadeIn(); });
}

void RewardUICtrl::FadeIn() {
    if (engine::Image* card = iconCard.Get()) card->gameObject().SetActive(true);
    // Play without a name runs the default clip, which Create set to fadeInClip and Awake added to
    // the player.
    if (engine::Animation* player = animComponent.Get()) player->Play();
}

void RewardUICtrl::EffectEnable(bool value) { Show(itemUIEffect, value); }

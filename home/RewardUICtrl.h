#pragma once
// The card of one line of goods, wherever rewards are listed (the reward popup, chests, the calendar, milestones,
// the supply pack, the run's result screen, the dismantle screen): the goods' art on its background, its quantity
// when above 0, an optional border and glow, and a fade-in. Pooled; screens copy the template from Create.

#include "core/RewardData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Animation;
class Image;
class Text;
class Transform;
}  // namespace engine

class RewardUICtrl : public engine::Behaviour {
public:
    static constexpr float size = 128;
    static constexpr const char* fadeInClip = "RewardUICtrlFadeIn";

    engine::Ref<engine::Image> iconCard;  // the background
    engine::Ref<engine::Image> iconReward;
    engine::Ref<engine::Text> labelQuantify;
    engine::Ref<engine::GameObject> border;
    engine::Ref<engine::GameObject> panelQuantify;
    engine::Ref<engine::GameObject> itemUIEffect;
    engine::Ref<engine::Animation> animComponent;  // its default clip shows and fades the card in

    // The card template under `parent`.
    static RewardUICtrl& Create(engine::Transform& parent);

    void InitUI(const RewardData& rewardData, bool showBorder);
    // With a delay above 0: the background hides now and the fade-in plays after `delay` seconds of game time.
    void PlayFadeInAnim(float delay);
    void EffectEnable(bool value);

    // The art a line shows: background and icon as list and sprite names (an empty icon name: none).
    struct Art {
        std::string cardList;
        std::string card;
        std::string iconList;
        std::string icon;
    };
    [[nodiscard]] static Art ArtOf(const RewardData& rewardData);

protected:
    // Copies of the template get the fade-in clip too (clips made in code are not copied with the player).
    void Awake() override;

private:
    void FadeIn();
};

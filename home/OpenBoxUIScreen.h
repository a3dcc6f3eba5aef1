#pragma once
// The chest opening screen: the chest fades in and opens, the cards of the items it held (already in the
// inventory) fly one by one from it to their places, the chest shrinks, and the screen offers the back button and
// a rebuy priced for the next chest of the same kind. One item is shown large with its name and quality; several
// in rows. While cards are still flying the screen cannot be closed from outside; closing stops the sequence.

#include "core/Data.h"
#include "core/ui/PopupBehaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/math/Math.h"

#include <functional>
#include <vector>

class AnimatedChestUICtrl;
class RewardUICtrl;
class UIButton;
class UIText;
namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class OpenBoxUIScreen : public PopupBehaviour {
public:
    using Action = std::function<void()>;

    struct Sequence {
        engine::Vector3 scale{1, 1, 1};     // target local scale of the card
        engine::Vector3 position{0, 0, 0};  // target world position
        engine::Ref<engine::Transform> target;
        bool arrived = false;
    };

    static constexpr float spawnInterval = 0.15f;  // seconds of game time between two cards
    static constexpr float moveRate = 15;          // share of the way a card moves per second
    static constexpr int placesPerRow = 5;

    std::vector<Data::ItemBase> listItemData;
    std::vector<Sequence> listSequence;
    std::vector<engine::Ref<engine::Transform>> listTargetPos;
    Action onRebuy;
    Action onClose;
    Action onEnded;
    int targetCount = 0;
    int currentCount = 0;

    engine::Ref<UIText> labelName;
    engine::Ref<UIText> labelQuality;
    engine::Ref<engine::Text> labelPrice;
    engine::Ref<engine::Text> labelKey;
    engine::Ref<engine::Text> labelDiscount;
    engine::Ref<engine::Image> iconKey;
    engine::Ref<UIButton> buttonBack;
    engine::Ref<UIButton> buttonRebuy;
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<engine::GameObject> layoutKey;
    engine::Ref<engine::GameObject> layoutBase;
    engine::Ref<engine::GameObject> panelDiscount;
    engine::Ref<engine::GameObject> layoutSingleChest;
    engine::Ref<RewardUICtrl> rewardTemplate;
    engine::Ref<engine::RectTransform> comboRewardParent;
    engine::Ref<engine::Transform> singleRewardParent;
    engine::Ref<engine::Transform> rewardContent;
    engine::Ref<AnimatedChestUICtrl> chestUI;

    // After closing: the equipment step of the tutorial when it is due (filled by the tutorial).
    static inline std::function<void()> onClosedTutorial;

    // The screen (closed) under `layer`.
    static OpenBoxUIScreen& Create(engine::Transform& layer);

    // Shows `items` coming out of a silver (0) or golden (1) chest; `onClose` may be empty.
    void InitUI(std::vector<Data::ItemBase> items, int type, Action rebuy, Action close);
    // The rebuy button for the next chest: keys when owned, else the price less the discount.
    void UpdateButtonBuyChestSilver(int discount);
    void UpdateButtonBuyChestGolden(int discount);
    void UpdateButtonBuyChestGoldenPack();
    void Close() override;

    // Whether the sequence runs (cards spawning or flying, or the chest shrinking).
    [[nodiscard]] bool IsPlaying() const { return playing_; }

protected:
    void Awake() override;

private:
    void StartOpenChest();
    engine::Coroutine SpawnItem();
    void MoveCards(float dt);
    void OnEnded(const Data::ItemBase& item);
    void OnEndedPack();
    void ShowResult();
    void ClearCards();
    void StopSequence();
    // A grid place per item (more rows when there are more items than places).
    void EnsurePlaces(int count);
    void UpdateRebuyButton(int keys, int price, int discount, const char* keySprite);

    bool playing_ = false;
    engine::CoroutineHandle spawner_;
};

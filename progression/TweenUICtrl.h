#pragma once
// One flying currency icon: bursts out to a random point around its start and converges on its landing point over
// one second of real time (it flies on during the game pause), then runs its landing action once and parks in its
// pool.

#include "core/GoodsType.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <functional>

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class TweenUICtrl : public engine::Behaviour {
public:
    // Seconds of one flight.
    static constexpr float flightSeconds = 1;
    // UI units around the start that the burst spreads over.
    static constexpr float burstRadius = 150;

    std::function<void()> onFinish;
    float deltaTime = 0;  // seconds flown
    engine::Vector3 startWorldPos{0};
    engine::Vector3 endedWorldPos{0};
    engine::Vector3 startLocalPos{0};  // the inner icon's starting offset
    engine::Ref<engine::Image> icon;
    engine::AnimationCurve posCurve;    // share of the way at a share of the time, 0..1
    engine::AnimationCurve scaleCurve;  // size over the flight, 0..1

    // The icon template under `parent`, with its curves.
    static TweenUICtrl& Create(engine::Transform& parent);

    // Starts the flight from where the object stands to `endedPos` with the art of `goodsType` (Gem or Coin).
    void Init(GoodsType goodsType, engine::Vector3 endedPos, std::function<void()> finish);
    void OnUpdateIgnore(float unscaledDeltaTime);
    // A point uniform over a disc of `radius` around the origin.
    [[nodiscard]] static engine::Vector2 RandomInsideCircleUniform(float radius);

protected:
    void OnDisable() override;
};

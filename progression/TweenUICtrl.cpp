/*
 * Flies a pooled icon to its target and then runs a landing action. The root object travels along
 * the path while the inner icon carries the burst offset, so the two movements add up. Init starts
 * the per-frame callback; landing or being disabled ends it, and both take the action out of
 * onFinish before running it.
 */
#include "progression/TweenUICtrl.h"

#include "core/GameUpdate.h"
#include "core/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "progression/ProgressionUI.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

TweenUICtrl& TweenUICtrl::Create(engine::Transform& parent) {
    engine::RectTransform& root = UIFactory::Rect("TweenUICtrl", parent, Placement::Centre({0, 0}, {64, 64}));
    engine::Image& inner = ProgressionUI::Icon("Icon", root, Placement::Centre({0, 0}, {64, 64}));
    TweenUICtrl& ctrl = root.gameObject().AddComponent<TweenUICtrl>();
    ctrl.icon = &inner;
    // slow out of the burst, fast into the counter; a little swell at the start
    ctrl.posCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    ctrl.scaleCurve = engine::AnimationCurve({{0, 0.6f, 0, 4}, {0.25f, 1.2f, 0, 0}, {1, 0.8f, -0.5f, 0}});
    return ctrl;
}

// The square root evens out the spread, because area grows with the square of the distance. A
// random value of 0.25 gives half the radius, and the inner half-radius disc does hold a quarter
// of the area.
engine::Vector2 TweenUICtrl::RandomInsideCircleUniform(float radius) {
    const float angle = 2 * std::numbers::pi_v<float> * engine::Random::value();
    const float distance = radius * std::sqrt(engine::Random::value());
    return {distance * std::cos(angle), distance * std::sin(angle)};
}

void TweenUICtrl::Init(GoodsType goodsType, engine::Vector3 endedPos, std::function<void()> finish) {
    onFinish = std::move(finish);
    deltaTime = 0;
    // The flight starts from the current position, so the caller must place the object before
    // calling Init.
    startWorldPos = transform().position();
    const engine::Vector2 burst = RandomInsideCircleUniform(burstRadius);
    startLocalPos = {burst.x, burst.y, 0};
    endedWorldPos = endedPos;
    if (engine::Image* image = icon.Get()) {
        image->transform().SetLocalPosition(startLocalPos);
        ProgressionUI::SetArt(*image, "CommonUI", "IconCurrencyUI_" + std::string(GoodsTypeName(goodsType)));
    }
    GameUpdate::AddUpdateIgnore(GameUpdate::FrameCallback(this, &TweenUICtrl::OnUpdateIgnore));
}

void TweenUICtrl::OnUpdateIgnore(float unscaledDeltaTime) {
    deltaTime += unscaledDeltaTime;
    const float t = std::clamp(deltaTime / flightSeconds, 0.0f, 1.0f);
    // Multiplying by t delays the approach further: halfway through the time the curve gives 0.5,
    // so a quarter of the way is covered. At t = 1 the product is 1 and the icon is exactly on
    // target.
    transform().SetPosition(startWorldPos + (endedWorldPos - startWorldPos) * (t * posCurve.Evaluate(t)));
    const float scale = scaleCurve.Evaluate(t);
    transform().SetLocalScale({scale, scale, 1});
    if (engine::Image* image = icon.Get()) image->transform().SetLocalPosition(startLocalPos * (1 - t));
    if (t < 1) return;
    GameUpdate::RemoveUpdateIgnore(GameUpdate::FrameCallback(this, &TweenUICtrl::OnUpdateIgnore));
    // The action is taken out and the member cleared before the call, so if parking the object
    // triggers OnDisable, it finds nothing left and the credit is not paid twice.
    const auto landed = std::move(onFinish);
    onFinish = nullptr;
    if (landed) landed();
    ObjectPool::Despawn(gameObject());
}

void TweenUICtrl::OnDisable() {
    // parked or hidden mid-flight: the icon stops, and the credit it carries is paid at once
    GameUpdate::RemoveUpdateIgnore(GameUpdate::FrameCallback(this, &TweenUICtrl::OnUpdateIgnore));
    const auto landed = std::move(onFinish);
    onFinish = nullptr;
    if (landed) landed();
}

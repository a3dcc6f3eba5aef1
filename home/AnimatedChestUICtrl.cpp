/*
 * Builds a chest that plays a skeleton animation and can scale its parent over time. Create wires
 * up the skeleton and the parent, Init stores the callback, and the animation started by Open
 * fires it through an event. ScalingTo registers OnUpdate, which stays registered until the target
 * is reached or StopScaling is called; only the first of these runs the end callback.
 */
#include "home/AnimatedChestUICtrl.h"

#include "core/GameUpdate.h"
#include "engine/animation/SkeletonGraphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

AnimatedChestUICtrl& AnimatedChestUICtrl::Create(engine::RectTransform& parent) {
    engine::RectTransform& rect = engine::RectTransform::Create("AnimatedChest", &parent);
    rect.SetSizeDelta({300, 300});
    auto& skeleton = rect.gameObject().AddComponent<engine::SkeletonGraphic>();
    skeleton.skeletonDataAsset = "Skeletons/Chest";
    skeleton.initialSkinName = "SilverChest";
    auto& chest = rect.gameObject().AddComponent<AnimatedChestUICtrl>();
    chest.animator = &skeleton;
    chest.parent = &parent;
    return chest;
}

void AnimatedChestUICtrl::Init(Action openingCallback) { callback = std::move(openingCallback); }

void AnimatedChestUICtrl::Open(int skinType) {
    if (engine::RectTransform* scaled = parent.Get()) scaled->SetLocalScale({1, 1, 1});
    engine::SkeletonGraphic* skeleton = animator.Get();
    if (!skeleton) return;
    // Any other skinType keeps the current skin.
    if (skinType == 0) (void)skeleton->SetSkin("SilverChest");
    if (skinType == 1) (void)skeleton->SetSkin("GoldenChest");
    // Old tracks and slot changes go first, so a reopened chest does not start from its last pose.
    skeleton->ClearTracks();
    skeleton->SetSlotsToSetupPose();
    (void)skeleton->SetAnimation(0, fadeInState, false);
    skeleton->Refresh();
}

void AnimatedChestUICtrl::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == openingEvent) Callback();
}

void AnimatedChestUICtrl::Callback() {
    // Calls a copy, so the callback may itself call Init.
    if (const Action opening = callback) opening();
}

void AnimatedChestUICtrl::ScalingTo(engine::Vector3 scale, float seconds, Action onEnd) {
    duration = seconds;
    elapsed = 0;
    onEndScale = std::move(onEnd);
    targetScale = scale;
    if (const engine::RectTransform* scaled = parent.Get()) cachedScale = scaled->localScale();
    GameUpdate::AddUpdate(GameUpdate::FrameCallback(this, &AnimatedChestUICtrl::OnUpdate));
}

void AnimatedChestUICtrl::StopScaling() {
    GameUpdate::RemoveUpdate(GameUpdate::FrameCallback(this, &AnimatedChestUICtrl::OnUpdate));
    onEndScale = nullptr;
}

void AnimatedChestUICtrl::OnUpdate(float dt) {
    // With duration 2 and elapsed 0.5, t is 0.25, so a scale going from 1 to 3 stands at 1.5. A
    // duration of zero or less jumps straight to the target.
    const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    if (engine::RectTransform* scaled = parent.Get())
        scaled->SetLocalScale(cachedScale + (targetScale - cachedScale) * t);
    if (t >= 1) {
        // Unregistering and emptying the member come before the call, so the callback can start a
        // new ScalingTo without losing it.
        GameUpdate::RemoveUpdate(GameUpdate::FrameCallback(this, &AnimatedChestUICtrl::OnUpdate));
        const Action done = std::move(onEndScale);
        onEndScale = nullptr;
        if (done) done();
        return;
    }
    elapsed += dt;
}

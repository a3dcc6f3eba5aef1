#pragma once
// Registers the animation components with the component registry (templates and cloning). Idempotent; the
// executable and tests call it once at start.
//
//   Animator: controller (resource path "Animators/Hero"), speed, updateMode (0 game time, 1 unscaled)
//   Animation: clipAssets, defaultClip, playAutomatically, ignoreTimeScale
//   SkeletonGraphic: skeletonDataAsset, initialSkinName, startingAnimation, startingLoop, color, timeScale,
//                    ignoreTimeScale
// Curves in templates: fields of type AnimationCurve (see AnimationCurve.h).

namespace engine {

void RegisterAnimationComponents();

}  // namespace engine

/*
 * Registers Animator, Animation and SkeletonGraphic under the names templates use for them and
 * their fields; the same names let AnimationBinding find the target of a track such as
 * "SkeletonGraphic.timeScale".
 */
#include "engine/animation/AnimationComponents.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonGraphic.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void RegisterAnimationComponents() {
    // The controller is set through SetControllerPath rather than stored straight into a member,
    // so the setter's own work runs when a template is read; the other entries name plain members.
    ComponentRegistry::Register<Animator>("Animator")
        .Property("controller", &Animator::controllerPath, &Animator::SetControllerPath)
        .Field("speed", &Animator::speed)
        .Field("updateMode", &Animator::updateMode);
    ComponentRegistry::Register<Animation>("Animation")
        .Field("clipAssets", &Animation::clipAssets)
        .Field("defaultClip", &Animation::defaultClip)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("ignoreTimeScale", &Animation::ignoreTimeScale);
    ComponentRegistry::Register<SkeletonGraphic>("SkeletonGraphic")
        .Field("skeletonDataAsset", &SkeletonGraphic::skeletonDataAsset)
        .Field("initialSkinName", &SkeletonGraphic::initialSkinName)
        .Field("startingAnimation", &SkeletonGraphic::startingAnimation)
        .Field("startingLoop", &SkeletonGraphic::startingLoop)
        .Field("color", &SkeletonGraphic::color)
        .Field("timeScale", &SkeletonGraphic::timeScale)
        .Field("ignoreTimeScale", &SkeletonGraphic::ignoreTimeScale);
}

}  // namespace engine

#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonGraphic.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
// Leaving clears the slot (a hook may disable others during the walk); holes close after the walk.
template <class T>
void AddTo(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
template <class T>
void RemoveFrom(std::vector<T*>& list, T& item) {
    auto it = std::find(list.begin(), list.end(), &item);
    if (it != list.end()) *it = nullptr;
}
template <class T, class Fn>
void Walk(std::vector<T*>& list, Fn&& step) {
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (T* item = list[i]) step(*item);
    }
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}
}  // namespace

AnimationSystem::AnimationSystem(Scene&) {
    // Before the renderer (particles follow animated objects) and the UI layout.
    order = 50;
}

void AnimationSystem::AfterUpdate() {
    Walk(animators_, [](Animator& a) {
        a.Step(a.updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    });
    Walk(animations_, [](Animation& a) { a.Step(a.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); });
    Walk(skeletons_,
         [](SkeletonGraphic& s) { s.Step(s.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); });
}

void AnimationSystem::Add(Animator& animator) { AddTo(animators_, animator); }
void AnimationSystem::Remove(Animator& animator) { RemoveFrom(animators_, animator); }
void AnimationSystem::Add(Animation& animation) { AddTo(animations_, animation); }
void AnimationSystem::Remove(Animation& animation) { RemoveFrom(animations_, animation); }
void AnimationSystem::Add(SkeletonGraphic& skeleton) { AddTo(skeletons_, skeleton); }
void AnimationSystem::Remove(SkeletonGraphic& skeleton) { RemoveFrom(skeletons_, skeleton); }

}  // namespace engine

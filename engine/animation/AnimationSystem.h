#pragma once
// Steps the scene's animators, clip players and 2D skeletons once per frame, after Update and the routines and
// before LateUpdate (scene.GetSystem<AnimationSystem>()). Components join and leave it when enabled and disabled.

#include "engine/core/Scene.h"

#include <vector>

namespace engine {

class Animator;
class Animation;
class SkeletonGraphic;

class AnimationSystem final : public SceneSystem {
public:
    explicit AnimationSystem(Scene& scene);
    void AfterUpdate() override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(Animation& animation);
    void Remove(Animation& animation);
    void Add(SkeletonGraphic& skeleton);
    void Remove(SkeletonGraphic& skeleton);

private:
    std::vector<Animator*> animators_;
    std::vector<Animation*> animations_;
    std::vector<SkeletonGraphic*> skeletons_;
};

}  // namespace engine

#pragma once
// A shot that bursts: it flies straight ahead and, `timeDelayBeforeSplit` seconds after it was fired, the shooter's
// gun fires `count` waves of one fragment per angle of `angleSplit` from where it is, and it goes back to its pool.
// One that hits something first never splits.

#include "combat/EnemyBullet.h"
#include "engine/core/Coroutine.h"
#include "engine/core/TemplateRef.h"

#include <memory>
#include <vector>

class WeaponControl;

class SplitBullet : public EnemyBullet {
public:
    SplitBullet();
    ~SplitBullet() override;

    // Template.
    int count = 1;
    float timeDelayBeforeSplit = 1;  // seconds
    std::vector<int> angleSplit;     // degrees against the shooter's facing (90 ahead)
    engine::TemplateRef fragment;    // the fragments' template ("BulletPrefab/...")

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Coroutine Split();

    // The gun that fires the last split's fragments; its waves end with the shooter or the next split.
    std::unique_ptr<WeaponControl> splitter;
};

#pragma once
// One chapter milestone card of the milestone screen: the chapter to clear, a lock while it cannot be claimed, and
// the enlarged look of the milestone shown.

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class RewardChapterUICtrl : public engine::Behaviour {
public:
    static constexpr float activeScale = 1.3f;

    engine::Ref<engine::Text> labelChapter;
    engine::Ref<engine::GameObject> iconLocked;
    engine::Ref<engine::RectTransform> main;  // the part that is enlarged

    // The card template under `parent` (inactive there).
    static RewardChapterUICtrl& Create(engine::Transform& parent);

    void InitUI(int chapter);
    void Active(bool locked, bool active);
};

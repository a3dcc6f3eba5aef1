#pragma once
// The battle page's logic: prepares the page at launch and offers to resume an unfinished run, starts a run for
// energy, changes the selected chapter, and pays a finished run's rewards into the account. Lives on the page's
// object (BattleUIScreen is its view). The chapter picker and the milestone reward screen sit above the run: they
// fill the slots below when they join the scene; an empty slot does nothing.

#include "core/Singleton.h"

#include <functional>

class BattleUIScreen;
namespace engine {
class Transform;
}

class BattleManager : public Singleton<BattleManager> {
public:
    engine::Ref<BattleUIScreen> battleUIScreen;

    // The chapter screens: build their contents (at Init), open the picker, open the milestone rewards.
    static inline std::function<void()> initChapterScreens;
    static inline std::function<void()> openChapterPicker;
    static inline std::function<void()> openChapterRewards;

    // The page with its manager under `parent`.
    static BattleManager& Create(engine::Transform& parent);

    // At launch, when the splash ends: draws the page; a saved run is offered for resuming, else the record is
    // reset to its chapter progress.
    void Init();
    // Play: a run for energy, or the energy popup when it is short.
    void PlayGame();
    void SelectChapter(int idChapter);
    // The finished run's experience, coins, items and materials into the account, and the run record reset, in one
    // store transaction: a crash keeps both or neither. Ids without a table row are left out (logged).
    void ApplyReward();
    void TutorialPointerEnable();

protected:
    void Awake() override;
    void Start() override;

private:
    void Redraw();
    void OpenPicker();
    void OpenRewards();
};

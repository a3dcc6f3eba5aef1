#pragma once
// A slot-machine reel: its children are the symbols, stacked one reel-height apart from the bottom. A spin moves
// every symbol down at `spinSpeed` (reel units per second of real time, so it turns during the game pause); a
// symbol that leaves the bottom jumps to the top and counts one wrap. After spinCount wraps of every symbol the
// reel comes to rest in its starting arrangement and reports it. A new spin may be started from the report.

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <vector>

class SlotGroup : public engine::Behaviour {
public:
    std::function<void()> onSpinDone;
    int totalSpinCount = 0;  // wraps left in the running spin
    float slotHeight = 0;    // one symbol's height: the reel's own height
    float spinSpeed = 0;
    std::vector<engine::Ref<engine::RectTransform>> listChildRect;

    void Init(int spinCount, float spinSpeed, std::function<void()> onSpinDone);
    // The symbols back in place, no spin running.
    void ResetSlot();

    [[nodiscard]] bool IsSpinning() const { return totalSpinCount > 0; }

protected:
    void Awake() override;
    void Update() override;
};

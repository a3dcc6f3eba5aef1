/*
 * Runs a reel from Update: Init sets the number of wraps to go, each frame moves the symbols and
 * counts wraps down, and at zero the layout is restored before the callback runs.
 */
#include "core/ui/SlotGroup.h"

#include "engine/core/Time.h"

void SlotGroup::Awake() {
    engine::RectTransform* own = engine::RectTransform::Of(*this);
    listChildRect.clear();
    for (int i = 0; i < transform().childCount(); ++i) {
        if (auto* child = engine::RectTransform::Of(transform().GetChild(i)->gameObject()))
            listChildRect.emplace_back(child);
    }
    slotHeight = own ? own->size().y : 0.0f;
    ResetSlot();
}

void SlotGroup::ResetSlot() {
    for (std::size_t i = 0; i < listChildRect.size(); ++i) {
        if (auto* child = listChildRect[i].Get()) child->SetAnchoredPosition({0, slotHeight * static_cast<float>(i)});
    }
    onSpinDone = nullptr;
    totalSpinCount = 0;
}

void SlotGroup::Init(int spinCount, float speed, std::function<void()> done) {
    spinSpeed = speed;
    onSpinDone = std::move(done);
    // Wraps are counted over all symbols: 3 turns of 5 symbols make 15.
    totalSpinCount = spinCount * static_cast<int>(listChildRect.size());
}

void SlotGroup::Update() {
    if (totalSpinCount <= 0) return;
    const float step = spinSpeed * engine::Time::unscaledDeltaTime();
    const float reelHeight = slotHeight * static_cast<float>(listChildRect.size());
    for (const auto& entry : listChildRect) {
        engine::RectTransform* child = entry.Get();
        if (!child) continue;
        engine::Vector2 position = child->anchoredPosition();
        position.y -= step;
        // A symbol more than one slot below the bottom is out of view. With 5 slots of 100, one at
        // -104 moves to 396, keeping the overshoot so the spacing of 100 to its neighbour at 296
        // holds.
        if (position.y < -slotHeight) {
            position.y += reelHeight;
            --totalSpinCount;
        }
        child->SetAnchoredPosition(position);
    }
    if (totalSpinCount > 0) return;
    // The reel rests first, so that a spin started from the report runs on.
    auto done = std::move(onSpinDone);
    // Also clears onSpinDone, so the callback had to be moved out first.
    ResetSlot();
    if (done) done();
}

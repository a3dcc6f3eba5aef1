/*
 * Changes baseValue before notifying, so the callback reads the new total: 50 percent on 5 adds 2
 * and leaves 7.
 */
#include "combat/ValueBase.h"

#include "core/Rounding.h"

void ValueBase::Add(int value) {
    baseValue += value;
    if (onValueChanged) onValueChanged();
}

void ValueBase::AddPercent(int value) {
    const float share = static_cast<float>(value) / 100.0f * static_cast<float>(baseValue);
    baseValue += Rounding::RoundToInt(share);
    if (onValueChanged) onValueChanged();
}

#pragma once
// A button: onClick runs when a press is released over the same button while it is interactable.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Click from code, with the same checks as a tap.
    void Click();
};

}  // namespace engine

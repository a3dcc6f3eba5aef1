#pragma once
// Base of the widgets the player presses (button, toggle, slider). A selectable is Normal, Highlighted (pointer
// over it), Pressed (pointer down on it and over it) or Disabled (not interactable, itself or through a canvas
// group above), and shows that state by tinting its target graphic.

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // seconds of real time

    bool operator==(const ColorBlock&) const = default;
    static constexpr auto Fields() {
        return std::make_tuple(FieldDef{"normalColor", &ColorBlock::normalColor},
                               FieldDef{"highlightedColor", &ColorBlock::highlightedColor},
                               FieldDef{"pressedColor", &ColorBlock::pressedColor},
                               FieldDef{"selectedColor", &ColorBlock::selectedColor},
                               FieldDef{"disabledColor", &ColorBlock::disabledColor},
                               FieldDef{"colorMultiplier", &ColorBlock::colorMultiplier},
                               FieldDef{"fadeDuration", &ColorBlock::fadeDuration});
    }
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic tinted by the state (the graphic on the same object when not set).
    Ref<Graphic> targetGraphic;

    [[nodiscard]] bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Its own flag and every canvas group above it allow interaction.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] SelectionState currentSelectionState() const { return state_; }
    [[nodiscard]] bool IsPressed() const;
    [[nodiscard]] bool IsHighlighted() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    // Follow canvas-group changes (the UI system calls it each frame).
    void RefreshInteractable();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransitionToSelectionState(bool instant = false);

private:
    [[nodiscard]] SelectionState ComputeState() const;
    bool interactable_ = true;
    bool groupsAllow_ = true;
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    SelectionState state_ = SelectionState::Normal;
};

}  // namespace engine

#pragma once
// Base of every popup and stacked screen. The component's own object stays active; `popup`, its content, is shown
// by Open and hidden by Close. Screens register with the PopupManager when they are created (never undone), so any
// code can find them by type. Open pushes the screen on the manager's open stack (once), Close takes it off.
// Subclasses that extend Awake, Open or Close call the base operation (screens that never join the stack replace
// Open and Close entirely).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class PopupBehaviour : public engine::Behaviour {
public:
    // While open, the shared tap-outside blocker sits behind this screen.
    bool blockOnEnable = true;
    // A tap on the blocker does not close this screen (dialogs that must be answered).
    bool internalClose = false;
    // The content shown while open.
    engine::Ref<engine::GameObject> popup;

    virtual void Open();
    virtual void Close();

    // On the open stack.
    [[nodiscard]] bool IsOpen() const;

protected:
    void Awake() override;
};

#pragma once
// A button with its own listener list and a click sound. A click with no listener does nothing (no sound either);
// otherwise the sound plays once and the listeners run from the last added to the first. Listeners are kept once
// each (same receiver and operation); only those present when the click began run, and one removed by an earlier
// listener of the same click does not.

#include "engine/core/Delegate.h"
#include "engine/ui/Button.h"

#include <string>
#include <vector>

class UIButton : public engine::Button {
public:
    using Callback = engine::Delegate<void()>;

    std::vector<Callback> listCallback;
    // The effect played on a click; empty or blank is silent.
    std::string soundName = "sfx_24";

    void AddListener(Callback callback);
    void RemoveListener(const Callback& callback);
    void RemoveAllListeners();
    [[nodiscard]] bool HasListener(const Callback& callback) const;

    // The click handling (the button's own click event runs it).
    void OnClicked();

protected:
    void Start() override;
};

/*
 * Hooks one handler to the engine button's click and passes it on to a separate listener list.
 */
#include "core/ui/UIButton.h"

#include "core/GameHooks.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsBlank(const std::string& text) {
    // An empty string counts as blank. The unsigned char matters: isspace is undefined for
    // negative values.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void UIButton::Start() { onClick.AddUnique(Callback(this, &UIButton::OnClicked)); }

void UIButton::AddListener(Callback callback) {
    if (!HasListener(callback)) listCallback.push_back(std::move(callback));
}

void UIButton::RemoveListener(const Callback& callback) {
    const auto found = std::find(listCallback.begin(), listCallback.end(), callback);
    if (found != listCallback.end()) listCallback.erase(found);
}

void UIButton::RemoveAllListeners() { listCallback.clear(); }

bool UIButton::HasListener(const Callback& callback) const {
    return std::find(listCallback.begin(), listCallback.end(), callback) != listCallback.end();
}

void UIButton::OnClicked() {
    if (listCallback.empty()) return;
    if (!IsBlank(soundName)) GameHooks::PlaySound(soundName);
    // Listeners may add or remove others while running, so the loop uses a copy and checks the
    // live list before each call.
    const std::vector<Callback> snapshot = listCallback;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (HasListener(*it)) (*it)();
    }
}

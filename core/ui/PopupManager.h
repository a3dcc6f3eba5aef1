#pragma once
// The registry of every screen (PopupBehaviour), the stack of the open ones and the shared full-screen blocker.
// The blocker sits behind the topmost open screen that blocks (blockOnEnable) and is hidden when none does; a tap
// on it closes the top of the whole stack, unless that screen is closed only from inside (internalClose).
// Screens are found by their exact type: Get<InGameWinScreen>() never answers with a subclass of it.
// Destroyed screens drop out of both lists.

#include "core/Singleton.h"
#include "core/ui/PopupBehaviour.h"

#include <string_view>
#include <typeinfo>
#include <vector>

class PopupManager : public Singleton<PopupManager> {
public:
    // The full-screen blocker; it gets a button that closes the top screen when the manager starts.
    engine::Ref<engine::GameObject> blockRaycastPanel;

    // Registration, once per screen, in registration order.
    static void Install(PopupBehaviour& screen);
    // The first registered screen whose class is exactly T; null when the scene has none.
    template <class T>
    [[nodiscard]] static T* Get() {
        PopupBehaviour* found = Find(typeid(T));
        return found ? static_cast<T*>(found) : nullptr;
    }
    [[nodiscard]] static PopupBehaviour* Find(const std::type_info& type);
    // The first registered screen whose class has this name ("InGamePauseScreen"), for callers built before the
    // screen's own code; null when the scene has none.
    [[nodiscard]] static PopupBehaviour* FindByName(std::string_view className);

    // The open stack, oldest first; each screen once. Both update the blocker.
    static void Subscribe(PopupBehaviour& screen);
    static void Unsubscribe(PopupBehaviour& screen);
    [[nodiscard]] static bool IsOpen(const PopupBehaviour& screen);
    [[nodiscard]] static int Count();
    [[nodiscard]] static PopupBehaviour* Top();

    // Closes the last opened screen unless it is closed only from inside.
    static void CloseTop();
    // Closes every open screen, oldest first.
    static void CloseAll();

protected:
    void Start() override;

private:
    void OnBlockerClick();
    static void Prune();
    static void UpdateBlocker();

    static inline std::vector<engine::Ref<PopupBehaviour>> listPopupBehaviour;
    static inline std::vector<engine::Ref<PopupBehaviour>> listBehaviourOpened;
};

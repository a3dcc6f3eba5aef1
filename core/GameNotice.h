#pragma once
// Notice badges by key: game logic raises or clears a key ("Shop", "Forge", "Equip{0}" with a slot number) and
// every registered badge re-evaluates itself. Static members only; main thread only.

#include "engine/core/Object.h"

#include <string>
#include <vector>

class NoticeNode;

class GameNotice {
public:
    // Register a badge once (registering again is ignored); remove it if registered.
    static void Subscribe(NoticeNode& node);
    static void Unsubscribe(NoticeNode& node);

    // Hand (keyNode, state) to every registered badge, in registration order. Badges registered by this call
    // (shown for the first time) are not reached by it.
    static void Notify(const std::string& keyNode, bool state);
    static void Notify(const std::string& keyNode, bool state, int count);

    [[nodiscard]] static std::size_t SubscriberCount();

private:
    // The registered badges, in registration order; badges destroyed without leaving are skipped and dropped.
    static inline std::vector<engine::Ref<NoticeNode>> listNodeNotice;
};

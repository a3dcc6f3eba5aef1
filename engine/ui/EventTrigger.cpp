/*
 * Keeps callbacks grouped by pointer event kind and runs those of the kind that arrives.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::AddListener(EventTriggerType type, Delegate<void(PointerEventData&)> callback) {
    for (Entry& entry : triggers) {
        if (entry.eventID == type) {
            entry.callback.Add(std::move(callback));
            return;
        }
    }
    Entry entry;
    entry.eventID = type;
    entry.callback.Add(std::move(callback));
    triggers.push_back(std::move(entry));
}

bool EventTrigger::WantsEvent(EventTriggerType type) const {
    for (const Entry& entry : triggers) {
        if (entry.eventID == type) return true;
    }
    return false;
}

void EventTrigger::Execute(EventTriggerType type, PointerEventData& data) {
    // Entries may be added by a callback; call the ones present now.
    const std::size_t count = triggers.size();
    // The second bound ends the loop early when a callback has removed entries.
    for (std::size_t i = 0; i < count && i < triggers.size(); ++i) {
        if (triggers[i].eventID != type) continue;
        // Runs a copy, because a callback that adds or removes entries can move or destroy the
        // stored one meanwhile.
        const Event<PointerEventData&> callback = triggers[i].callback;
        callback.Invoke(data);
    }
}

}  // namespace engine

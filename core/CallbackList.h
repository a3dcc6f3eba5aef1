#pragma once
// A multicast list of callbacks in registration order, where each callback is registered at most once: adding one
// that is already there (the same receiver and operation, or a copy of the same lambda) does nothing, and removing
// works with a freshly made callback. A call runs the list as it stood when the call began, so callbacks added or
// removed meanwhile take effect from the next call. A callback whose receiver object has died is skipped, and a new
// receiver that happens to reuse the dead one's address can still register.

#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

template <class... Args>
class CallbackList {
public:
    using Callback = engine::Delegate<void(Args...)>;

    // Registration; each returns whether the list changed.
    bool Add(Callback callback) {
        const auto found = Find(callback);
        if (found && found->IsAlive()) return false;
        auto next = Copy();
        if (found) next->erase(std::find(next->begin(), next->end(), callback));
        next->push_back(std::move(callback));
        callbacks = std::move(next);
        return true;
    }
    bool Remove(const Callback& callback) {
        if (!Find(callback)) return false;
        auto next = Copy();
        next->erase(std::find(next->begin(), next->end(), callback));
        callbacks = std::move(next);
        return true;
    }
    [[nodiscard]] bool Contains(const Callback& callback) const { return Find(callback) != nullptr; }
    void Clear() { callbacks.reset(); }
    [[nodiscard]] std::size_t Count() const { return callbacks ? callbacks->size() : 0; }

    // Calls every callback; a callback that throws ends the call.
    void Invoke(Args... args) const {
        const auto snapshot = callbacks;
        if (!snapshot) return;
        for (const auto& callback : *snapshot) callback(args...);
    }

    // Calls every callback even when some throw: each failure is logged as one line naming `listName`, and the
    // next callback runs.
    void InvokeEach(std::string_view listName, Args... args) const {
        const auto snapshot = callbacks;
        if (!snapshot) return;
        for (const auto& callback : *snapshot) {
            try {
                callback(args...);
            } catch (const std::exception& error) {
                engine::Debug::LogError(std::string(listName) + ": a handler failed: " + error.what());
            } catch (...) {
                engine::Debug::LogError(std::string(listName) + ": a handler failed");
            }
        }
    }

private:
    [[nodiscard]] const Callback* Find(const Callback& callback) const {
        if (!callbacks) return nullptr;
        const auto it = std::find(callbacks->begin(), callbacks->end(), callback);
        return it == callbacks->end() ? nullptr : &*it;
    }
    [[nodiscard]] std::shared_ptr<std::vector<Callback>> Copy() const {
        return callbacks ? std::make_shared<std::vector<Callback>>(*callbacks)
                         : std::make_shared<std::vector<Callback>>();
    }

    std::shared_ptr<const std::vector<Callback>> callbacks;
};

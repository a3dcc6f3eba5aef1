#pragma once
// The multicast callback list. Handlers run in registration order; a call runs the set as it stood when the call
// began (adding or removing during a call takes effect from the next call). Cheap to call: the list is shared
// copy-on-write. A handler whose receiver is parked is skipped until its next life; one whose lifetime is over (its
// receiver destroyed, its scope or life ended) is skipped and dropped from the list at the next change or call.
//
// A callback is registered at most once, by identity (the same receiver and operation, or a copy of the same
// lambda): adding it again is ignored and a freshly made one removes it. An equal handler whose lifetime is over
// does not count, so a receiver that comes back (a pooled copy in its next life, or a new receiver at a dead one's
// address) registers again.

#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    // Registration; Add and AddUnique are one operation (returns whether the handler was added).
    bool Add(Handler handler) {
        if (Contains(handler)) return false;
        auto next = Copy();  // drops an equal handler that is over
        next->push_back(std::move(handler));
        handlers_ = std::move(next);
        return true;
    }
    bool AddUnique(Handler handler) { return Add(std::move(handler)); }
    // Returns whether one was removed.
    bool Remove(const Handler& handler) {
        if (!handlers_) return false;
        const auto& list = *handlers_;
        for (std::size_t i = list.size(); i-- > 0;) {
            if (list[i] == handler) {
                auto next = std::make_shared<std::vector<Handler>>(list);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                handlers_ = std::move(next);
                return true;
            }
        }
        return false;
    }
    // Whether an equal handler is registered and its lifetime not over.
    [[nodiscard]] bool Contains(const Handler& handler) const {
        if (!handlers_) return false;
        return std::any_of(handlers_->begin(), handlers_->end(),
                           [&](const Handler& h) { return h == handler && !h.IsOver(); });
    }
    void Clear() { handlers_.reset(); }
    [[nodiscard]] bool IsEmpty() const { return Count() == 0; }
    // Handlers whose lifetime is not over (those of parked receivers included).
    [[nodiscard]] std::size_t Count() const {
        if (!handlers_) return 0;
        return static_cast<std::size_t>(
            std::count_if(handlers_->begin(), handlers_->end(), [](const Handler& h) { return !h.IsOver(); }));
    }

    // Calls every handler; a handler that throws ends the call.
    void Invoke(Args... args) const {
        ForEachLive([&](const Handler& handler) { handler(args...); });
    }
    void operator()(Args... args) const { Invoke(args...); }

    // Calls every handler even when some throw: each failure is logged as one line naming `listName`, and the
    // next handler runs.
    void InvokeEach(std::string_view listName, Args... args) const {
        ForEachLive([&](const Handler& handler) {
            try {
                handler(args...);
            } catch (const std::exception& error) {
                Debug::LogError(std::string(listName) + ": a handler failed: " + error.what());
            } catch (...) {
                Debug::LogError(std::string(listName) + ": a handler failed");
            }
        });
    }

    Event& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    Event& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

private:
    // Runs `call` on the set as it stood when the call began, skipping handlers that may not run now and dropping
    // those that are over.
    template <class Call>
    void ForEachLive(Call&& call) const {
        const auto snapshot = handlers_;
        if (!snapshot) return;
        bool sawOver = false;
        for (const auto& handler : *snapshot) {
            if (!handler.IsAlive()) {
                sawOver = sawOver || handler.IsOver();
                continue;
            }
            call(handler);
        }
        if (sawOver) DropOver();
    }
    // The list without the handlers that are over, to change.
    std::shared_ptr<std::vector<Handler>> Copy() const {
        auto next = std::make_shared<std::vector<Handler>>();
        if (!handlers_) return next;
        next->reserve(handlers_->size() + 1);
        for (const auto& handler : *handlers_) {
            if (!handler.IsOver()) next->push_back(handler);
        }
        return next;
    }
    // Lists are shared with running calls, so dropping makes a new one (the running calls keep theirs).
    void DropOver() const {
        if (handlers_) handlers_ = Copy();
    }

    mutable std::shared_ptr<const std::vector<Handler>> handlers_;
};

}  // namespace engine

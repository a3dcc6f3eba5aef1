#pragma once
// A multicast callback list. Handlers run in registration order; a call runs the set as it stood when the call
// began (adding or removing during a call takes effect from the next call). Cheap to call: the list is shared
// copy-on-write.

#include "engine/core/Delegate.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    // Append a handler (duplicates allowed, like a plain multicast).
    void Add(Handler handler) {
        auto next = Copy();
        next->push_back(std::move(handler));
        handlers_ = std::move(next);
    }
    // Append unless an equal handler is already registered. Returns whether it was added.
    bool AddUnique(Handler handler) {
        if (Contains(handler)) return false;
        Add(std::move(handler));
        return true;
    }
    // Remove the last handler equal to this one. Returns whether one was removed.
    bool Remove(const Handler& handler) {
        if (!handlers_) return false;
        const auto& list = *handlers_;
        for (std::size_t i = list.size(); i-- > 0;) {
            if (list[i] == handler) {
                auto next = Copy();
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                handlers_ = std::move(next);
                return true;
            }
        }
        return false;
    }
    [[nodiscard]] bool Contains(const Handler& handler) const {
        return handlers_ && std::find(handlers_->begin(), handlers_->end(), handler) != handlers_->end();
    }
    void Clear() { handlers_.reset(); }
    [[nodiscard]] bool IsEmpty() const { return !handlers_ || handlers_->empty(); }
    [[nodiscard]] std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }

    void Invoke(Args... args) const {
        const auto snapshot = handlers_;
        if (!snapshot) return;
        for (const auto& handler : *snapshot) handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    Event& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    Event& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

private:
    std::shared_ptr<std::vector<Handler>> Copy() const {
        return handlers_ ? std::make_shared<std::vector<Handler>>(*handlers_)
                         : std::make_shared<std::vector<Handler>>();
    }

    std::shared_ptr<const std::vector<Handler>> handlers_;
};

}  // namespace engine

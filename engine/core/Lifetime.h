#pragma once
// What owner-bound work (a callback, an event subscription, a routine, a delay) is bound to: one life of an object,
// every life of an object (skipped while it is parked between two), one visit of a scope (see Scope), or several of
// these at once. The work is over as soon as any of them has ended, and runs only while all are current; an
// unbound lifetime is never over.

#include "engine/core/Object.h"

#include <array>
#include <cassert>
#include <cstddef>

namespace engine {

class Lifetime {
public:
    Lifetime() = default;
    // The current life of an object only.
    [[nodiscard]] static Lifetime Of(const Object& owner) { return Stamped(owner.CurrentLife()); }
    // Every life of an object until it is destroyed; not current while it is parked.
    [[nodiscard]] static Lifetime Following(const Object& owner) { return Stamped(owner.EveryLife()); }

    // Over: never current again (drop the work). Current: the work may run now.
    [[nodiscard]] bool IsOver() const {
        for (std::size_t i = 0; i < count_; ++i) {
            if (stamps_[i].IsOver()) return true;
        }
        return false;
    }
    [[nodiscard]] bool IsCurrent() const {
        for (std::size_t i = 0; i < count_; ++i) {
            if (!stamps_[i].IsCurrent()) return false;
        }
        return true;
    }
    [[nodiscard]] bool IsBound() const { return count_ > 0; }

    // Over when either is over.
    [[nodiscard]] Lifetime And(const Lifetime& other) const {
        Lifetime both = *this;
        for (std::size_t i = 0; i < other.count_; ++i) both.Add(other.stamps_[i]);
        return both;
    }

    // Whether this lifetime includes this life record (routine bookkeeping: the routines of an owner).
    [[nodiscard]] bool Watches(const std::shared_ptr<const ObjectLife>& record) const {
        for (std::size_t i = 0; i < count_; ++i) {
            if (stamps_[i].record == record) return true;
        }
        return false;
    }

    // At most this many stamps at once: a receiver's lives, its scope owner's life and the scope's visit.
    static constexpr std::size_t maxStamps = 3;

private:
    friend class Scope;
    [[nodiscard]] static Lifetime Stamped(const detail::LifeStamp& stamp) {
        Lifetime lifetime;
        lifetime.Add(stamp);
        return lifetime;
    }
    void Add(const detail::LifeStamp& stamp) {
        if (!stamp.record) return;
        for (std::size_t i = 0; i < count_; ++i) {
            if (stamps_[i] == stamp) return;
        }
        assert(count_ < maxStamps && "bound to more lives than a lifetime holds");
        if (count_ == maxStamps) return;
        stamps_[count_++] = stamp;
    }

    std::array<detail::LifeStamp, maxStamps> stamps_{};
    std::size_t count_ = 0;
};

}  // namespace engine

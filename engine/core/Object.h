#pragma once
// Base of everything that lives in a scene. An object is alive from construction until it is destroyed, and it
// lives one life after another: a pooled copy ends a life when its pool parks it and starts the next when the pool
// hands it out again (objects that are never pooled keep their first life).
//
// Two handles to keep across frames:
//   Ref<T>      follows the object until it is destroyed, through all its lives: for the object's own parts (a
//               template's references, the animator of one's own model) and for objects that are never pooled.
//   LifeRef<T>  answers only during the life in which it was taken: for every other object a fight keeps (a
//               target, a victim or ricochet list, a shooter, a drop flying to the hero), so nothing ever follows a
//               pooled copy into its next life.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

// The shared record of an object's (or a scope's) lives: handles keep it, so they can still ask after the object
// is gone.
struct ObjectLife {
    bool alive = true;       // false once destroyed (a scope: once ended)
    std::uint32_t life = 0;  // counts the lives that have ended
};

namespace detail {
// One life of a life record: current while the record is alive and still counts that life. Empty: always current.
struct LifeStamp {
    std::shared_ptr<const ObjectLife> record;
    std::uint32_t number = 0;
    [[nodiscard]] bool IsCurrent() const { return !record || (record->alive && record->life == number); }
    bool operator==(const LifeStamp& other) const { return record == other.record && number == other.number; }
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] std::uint64_t GetInstanceID() const { return instanceId_; }
    [[nodiscard]] bool IsAlive() const { return life_->alive; }
    [[nodiscard]] const std::shared_ptr<const ObjectLife>& LifeToken() const { return lifeConst_; }

    // Lives: the number of the current life (0 for the first) and a stamp of it for handles and owner-bound work.
    [[nodiscard]] std::uint32_t Life() const { return life_->life; }
    [[nodiscard]] detail::LifeStamp CurrentLife() const { return {lifeConst_, life_->life}; }
    // Ends the current life and begins the next: every LifeRef and owner-bound callback, routine or delay of the
    // ended life goes silent. Object pools call it when they park a copy and when they hand it out again.
    void AdvanceLife() { ++life_->life; }

    virtual const std::string& GetName() const = 0;

    // Called by the owner when the object stops being alive (before its memory goes).
    void MarkDeadFor() { life_->alive = false; }

private:
    std::uint64_t instanceId_;
    std::shared_ptr<ObjectLife> life_;
    std::shared_ptr<const ObjectLife> lifeConst_;
};

namespace detail {
// What every handle offers on top of its Get().
template <class Handle, class T>
class HandleAccess {
public:
    [[nodiscard]] bool IsAlive() const { return Self().Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Self().Get(); }
    T& operator*() const { return *Self().Get(); }
    bool operator==(const T* other) const { return Self().Get() == other; }

private:
    [[nodiscard]] const Handle& Self() const { return static_cast<const Handle&>(*this); }
};
}  // namespace detail

// A liveness-checked handle that follows its object through every life. Get() is null once it is destroyed.
template <class T>
class Ref : public detail::HandleAccess<Ref<T>, T> {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object) {
        if (object) life_ = static_cast<const Object*>(object)->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    [[nodiscard]] T* Get() const { return life_ && life_->alive ? object_ : nullptr; }
    void Reset() {
        object_ = nullptr;
        life_.reset();
    }

    // Identity comparison: two handles of one object are equal even after it died.
    bool operator==(const Ref& other) const { return life_ == other.life_; }
    using detail::HandleAccess<Ref<T>, T>::operator==;
    // The raw address for keys in maps; never dereference it.
    [[nodiscard]] const T* Address() const { return object_; }

private:
    T* object_ = nullptr;
    std::shared_ptr<const ObjectLife> life_;
};

// A handle to one life of an object: Get() is null once that life has ended (the copy was parked, or handed out
// again) or the object is destroyed. Taken from a pointer or a Ref, it remembers the life the object is in now.
template <class T>
class LifeRef : public detail::HandleAccess<LifeRef<T>, T> {
public:
    LifeRef() = default;
    LifeRef(std::nullptr_t) {}
    LifeRef(T* object) : object_(object) {
        if (object) stamp_ = static_cast<const Object*>(object)->CurrentLife();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    LifeRef(const Ref<U>& other) : LifeRef(other.Get()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    LifeRef(const LifeRef<U>& other) : object_(other.Get()), stamp_(object_ ? other.stamp_ : detail::LifeStamp{}) {}

    [[nodiscard]] T* Get() const { return stamp_.record && stamp_.IsCurrent() ? object_ : nullptr; }
    void Reset() {
        object_ = nullptr;
        stamp_ = {};
    }

    // Identity comparison: the same object in the same life (also after that life ended). A copy in its next
    // life is another one.
    bool operator==(const LifeRef& other) const { return stamp_ == other.stamp_; }
    using detail::HandleAccess<LifeRef<T>, T>::operator==;
    // The raw address for keys in maps; never dereference it.
    [[nodiscard]] const T* Address() const { return object_; }

private:
    template <class U>
    friend class LifeRef;
    T* object_ = nullptr;
    detail::LifeStamp stamp_;
};

}  // namespace engine

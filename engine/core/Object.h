#pragma once
// Base of everything that lives in a scene. An object is alive from construction until it is destroyed, and it
// lives one life after another: a pooled copy ends a life when its pool parks it and starts the next when the pool
// hands it out again (objects that are never pooled keep their first life). Between two lives it is parked.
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
    bool parked = false;     // between two lives
    std::uint32_t life = 0;  // counts every end and beginning of a life
};

namespace detail {
// What a handle or owner-bound work remembers of a life record. One life (`everyLife` false): over once the record
// counts another life or is dead. Every life: over only when the record is dead, and not current while parked.
// Empty: never over.
struct LifeStamp {
    std::shared_ptr<const ObjectLife> record;
    std::uint32_t number = 0;
    bool everyLife = false;
    [[nodiscard]] bool IsOver() const { return record && (!record->alive || (!everyLife && record->life != number)); }
    [[nodiscard]] bool IsCurrent() const { return !IsOver() && !(everyLife && record && record->parked); }
    bool operator==(const LifeStamp& other) const {
        return record == other.record && number == other.number && everyLife == other.everyLife;
    }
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

    // Lives: a number that changes whenever a life ends or begins, and stamps for handles and owner-bound work of
    // this life only or of every life.
    [[nodiscard]] std::uint32_t Life() const { return life_->life; }
    [[nodiscard]] detail::LifeStamp CurrentLife() const { return {lifeConst_, life_->life, false}; }
    [[nodiscard]] detail::LifeStamp EveryLife() const { return {lifeConst_, 0, true}; }
    // Object pools: EndLife parks the object (every LifeRef and this-life work of it ends; work of every life is
    // skipped while it is parked), BeginLife starts its next life. Each does nothing when already so.
    void EndLife();
    void BeginLife();
    [[nodiscard]] bool IsParked() const { return life_->parked; }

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

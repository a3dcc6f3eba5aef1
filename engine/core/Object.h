#pragma once
// Base of everything that lives in a scene. An object is alive from construction until it is destroyed;
// Ref<T> is the handle to keep across frames: it reads as empty once its object has been destroyed.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct ObjectLife {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] std::uint64_t GetInstanceID() const { return instanceId_; }
    [[nodiscard]] bool IsAlive() const { return life_->alive; }
    [[nodiscard]] const std::shared_ptr<const ObjectLife>& LifeToken() const { return lifeConst_; }

    virtual const std::string& GetName() const = 0;

    // Called by the owner when the object stops being alive (before its memory goes).
    void MarkDeadFor() { life_->alive = false; }

private:
    std::uint64_t instanceId_;
    std::shared_ptr<ObjectLife> life_;
    std::shared_ptr<const ObjectLife> lifeConst_;
};

// A liveness-checked handle. Get() is null once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object) {
        if (object) life_ = static_cast<const Object*>(object)->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    [[nodiscard]] T* Get() const { return life_ && life_->alive ? object_ : nullptr; }
    [[nodiscard]] bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() {
        object_ = nullptr;
        life_.reset();
    }

    // Identity comparison: two handles of one object are equal even after it died.
    bool operator==(const Ref& other) const { return life_ == other.life_; }
    bool operator==(const T* other) const { return Get() == other; }
    // The raw address for keys in maps; never dereference it.
    [[nodiscard]] const T* Address() const { return object_; }

private:
    T* object_ = nullptr;
    std::shared_ptr<const ObjectLife> life_;
};

}  // namespace engine

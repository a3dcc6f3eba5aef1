#pragma once
// Callbacks with identity. A delegate bound to (receiver, member function) compares equal to any other delegate
// bound to the same pair, so registering a pair twice can be detected and a freshly made delegate removes it.
// A lambda gets an identity token of its own (copies share it). A delegate whose receiver is an engine Object
// does nothing once that object is destroyed.

#include "engine/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
std::uint64_t NextDelegateToken();

// The bytes of a member function pointer, used only for identity comparison.
struct MethodKey {
    alignas(std::max_align_t) unsigned char bytes[2 * sizeof(void*)] = {};
    std::size_t size = 0;
    bool operator==(const MethodKey& other) const {
        return size == other.size && std::memcmp(bytes, other.bytes, size) == 0;
    }
};

template <class M>
MethodKey MakeMethodKey(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey::bytes));
    MethodKey key;
    std::memcpy(key.bytes, &method, sizeof(M));
    key.size = sizeof(M);
    return key;
}
}  // namespace detail

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;

    // Bind a member function of a receiver.
    template <class T, class Base>
    Delegate(T* receiver, R (Base::*method)(Args...)) : receiver_(receiver), method_(detail::MakeMethodKey(method)) {
        BindLife(receiver);
        function_ = [receiver, method](Args... args) -> R { return (receiver->*method)(std::forward<Args>(args)...); };
    }
    template <class T, class Base>
    Delegate(const T* receiver, R (Base::*method)(Args...) const)
        : receiver_(receiver), method_(detail::MakeMethodKey(method)) {
        BindLife(receiver);
        function_ = [receiver, method](Args... args) -> R { return (receiver->*method)(std::forward<Args>(args)...); };
    }

    // Bind any callable; it gets a fresh identity.
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, Delegate>>>
    Delegate(F&& function) : token_(detail::NextDelegateToken()), function_(std::forward<F>(function)) {}

    // Bind a callable owned by an engine object: it stops being called when the object is destroyed.
    template <class F>
    static Delegate Owned(const Object* owner, F&& function) {
        Delegate d(std::forward<F>(function));
        d.BindLife(owner);
        return d;
    }

    [[nodiscard]] bool IsBound() const { return static_cast<bool>(function_); }
    explicit operator bool() const { return IsBound(); }

    // False once the receiver object is destroyed.
    [[nodiscard]] bool IsAlive() const { return function_ && (!life_ || life_->alive); }

    R operator()(Args... args) const {
        if (!IsAlive()) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return function_(std::forward<Args>(args)...);
    }

    bool operator==(const Delegate& other) const {
        if (token_ != 0 || other.token_ != 0) return token_ == other.token_;
        return receiver_ == other.receiver_ && method_ == other.method_;
    }

private:
    template <class T>
    void BindLife(const T* receiver) {
        if constexpr (std::is_base_of_v<Object, T>) {
            if (receiver) life_ = static_cast<const Object*>(receiver)->LifeToken();
        }
    }

    const void* receiver_ = nullptr;
    detail::MethodKey method_;
    std::uint64_t token_ = 0;
    std::shared_ptr<const ObjectLife> life_;
    std::function<R(Args...)> function_;
};

}  // namespace engine

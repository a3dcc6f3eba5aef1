#pragma once
// Callbacks with identity. A delegate bound to (receiver, member function) compares equal to any other delegate
// bound to the same pair, so registering a pair twice can be detected and a freshly made delegate removes it.
// A lambda gets an identity token of its own (copies share it). A delegate whose receiver is an engine Object
// follows it like a Ref: it does nothing while the object is parked by its pool and ends when it is destroyed
// (registrations made once, in Awake or Start, keep working in a pooled copy's later lives). One bound to a Scope
// or another Lifetime (Lifetime::Of(*this): this life only) does nothing once that is over.

#include "engine/core/Lifetime.h"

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

    // Bind a member function of a receiver; a receiver that is an engine object binds the delegate to its lives
    // (Lifetime::Following). `within` binds it to a scope (or any lifetime) as well.
    template <class T, class Base>
    Delegate(T* receiver, R (Base::*method)(Args...), const Lifetime& within = {})
        : receiver_(receiver), method_(detail::MakeMethodKey(method)) {
        BindLife(receiver, within);
        function_ = [receiver, method](Args... args) -> R { return (receiver->*method)(std::forward<Args>(args)...); };
    }
    template <class T, class Base>
    Delegate(const T* receiver, R (Base::*method)(Args...) const, const Lifetime& within = {})
        : receiver_(receiver), method_(detail::MakeMethodKey(method)) {
        BindLife(receiver, within);
        function_ = [receiver, method](Args... args) -> R { return (receiver->*method)(std::forward<Args>(args)...); };
    }

    // Bind any callable; it gets a fresh identity. `within`: it stops being called when that lifetime is over.
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, Delegate>>>
    Delegate(F&& function, const Lifetime& within = {})
        : token_(detail::NextDelegateToken()), lifetime_(within), function_(std::forward<F>(function)) {}

    // Bind a callable owned by an engine object, as a member function of it is bound.
    template <class F>
    static Delegate Owned(const Object& owner, F&& function) {
        return Delegate(std::forward<F>(function), Lifetime::Following(owner));
    }

    // The same callback, also bound to `lifetime` (keeps its identity).
    [[nodiscard]] Delegate Within(const Lifetime& lifetime) const {
        Delegate bound = *this;
        bound.lifetime_ = lifetime_.And(lifetime);
        return bound;
    }

    [[nodiscard]] bool IsBound() const { return static_cast<bool>(function_); }
    explicit operator bool() const { return IsBound(); }

    // Whether a call runs now: false while the receiver is parked, and for good once the lifetime is over.
    [[nodiscard]] bool IsAlive() const { return function_ && lifetime_.IsCurrent(); }
    // Never called again (the receiver destroyed, the scope or life it was bound to ended): lists drop it.
    [[nodiscard]] bool IsOver() const { return !function_ || lifetime_.IsOver(); }
    [[nodiscard]] const Lifetime& lifetime() const { return lifetime_; }

    R operator()(Args... args) const {
        if (!IsAlive()) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return function_(std::forward<Args>(args)...);
    }

    // Identity only: the lifetime a callback is bound to plays no part.
    bool operator==(const Delegate& other) const {
        if (token_ != 0 || other.token_ != 0) return token_ == other.token_;
        return receiver_ == other.receiver_ && method_ == other.method_;
    }

private:
    template <class T>
    void BindLife(const T* receiver, const Lifetime& within) {
        if constexpr (std::is_base_of_v<Object, T>) {
            if (receiver) lifetime_ = Lifetime::Following(*static_cast<const Object*>(receiver));
        }
        lifetime_ = lifetime_.And(within);
    }

    const void* receiver_ = nullptr;
    detail::MethodKey method_;
    std::uint64_t token_ = 0;
    Lifetime lifetime_;
    std::function<R(Args...)> function_;
};

}  // namespace engine

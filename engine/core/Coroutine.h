#pragma once
// Timed routines as C++20 coroutines. A routine is a function returning Coroutine that co_awaits:
//   co_await NextFrame{};                      // resume next frame
//   co_await WaitForSeconds{0.5f};             // game time (stands still while the time scale is 0)
//   co_await WaitForSecondsRealtime{0.5f};     // real time (runs on during the pause)
//   co_await DelayMs{250};                     // real-time milliseconds
//   co_await WaitUntil{ready};                 // checked once per frame; `ready` a named callable
// (GCC 12 destroys temporaries of a co_await expression twice: never write a lambda that captures by value
// - a shared_ptr, a std::string - inside the co_await expression itself; name it first. The coawait_lambda_check
// test rejects one anywhere in the tree.)
//   co_await OtherRoutine();                   // run a nested routine to its end
// Behaviour::StartCoroutine runs it at once up to its first wait; it then resumes in the frame's routine phase,
// after the per-frame hooks. It stops when its owner is disabled, deactivated or destroyed; StartAsync routines
// stop only when their owner is destroyed. Every routine also ends with its owner's current life (a pooled copy
// parked) and with the Scope it was started in, if any. A routine never resumes on a dead owner.

#include "engine/core/Lifetime.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <utility>

namespace engine {

class Scene;
class Behaviour;

namespace detail {
struct RoutineState;
}

class Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    [[nodiscard]] bool IsValid() const { return static_cast<bool>(handle_); }
    // Hands the frame over (to the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Identifies a started routine; empty when nothing was started.
struct CoroutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const CoroutineHandle&) const = default;
};

// Awaitables.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

struct DelayMs {
    int milliseconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the condition holds, checked once per frame (and once at once).
// GCC 12 may destroy the temporary of a co_await expression twice; this awaiter therefore owns its condition
// manually: await_suspend hands it to the routine and the destructor does nothing.
class WaitUntil {
public:
    template <class F>
    explicit WaitUntil(F&& condition) {
        new (&storage_.predicate) std::function<bool()>(std::forward<F>(condition));
    }
    WaitUntil(const WaitUntil&) = delete;
    WaitUntil& operator=(const WaitUntil&) = delete;
    ~WaitUntil() {}

    bool await_ready() const noexcept { return false; }
    bool await_suspend(Coroutine::Handle h);  // false: the condition already holds, go on at once
    void await_resume() const noexcept {}

private:
    union Storage {
        Storage() {}
        ~Storage() {}
        std::function<bool()> predicate;
    } storage_;
};

namespace detail {

enum class WaitKind { None, Frame, GameTime, RealTime, Until };

struct RoutineState {
    std::uint64_t id = 0;
    std::shared_ptr<const ObjectLife> ownerLife;  // who started it (StopRoutinesOf); null for a scope of its own
    Lifetime lifetime;                            // it ends when this is over
    const Behaviour* activeOwner = nullptr;       // set when the routine stops on deactivation
    Coroutine::Handle root;
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    std::int64_t waitFrame = 0;  // frame in which the wait began
    double until = 0;            // game or real time at which the wait ends
    std::function<bool()> predicate;
    bool done = false;
    bool stopped = false;
    bool running = false;

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState() {
        if (root) root.destroy();
    }
};

}  // namespace detail
}  // namespace engine

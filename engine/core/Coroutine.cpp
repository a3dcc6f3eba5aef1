/*
 * Records, in one RoutineState shared by a chain of nested frames, which frame waits and for what.
 * The awaitables note the kind of wait and the current frame, and the timed ones add an end time.
 * A nested routine borrows its parent's state and resumes the parent when it ends.
 */
#include "engine/core/Coroutine.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

#include <exception>
#include <string>

namespace engine {

std::coroutine_handle<> Coroutine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& promise = h.promise();
    // A nested frame resumes its awaiting parent; only the outermost frame, which has no
    // continuation, marks the routine done.
    if (promise.continuation) return promise.continuation;
    if (promise.state) promise.state->done = true;
    return std::noop_coroutine();
}

void Coroutine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("routine failed: ") + e.what());
    } catch (...) {
        Debug::LogError("routine failed with an unknown exception");
    }
    if (state) state->stopped = true;
}

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Coroutine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    // Set before the child runs, or its waits would find no state and record nothing.
    child.state = parent.promise().state;
    child.continuation = parent;
    if (child.state) child.state->leaf = handle_;
    return handle_;
}

namespace {
void BeginWait(Coroutine::Handle h, detail::WaitKind kind) {
    detail::RoutineState* state = h.promise().state;
    if (!state) return;
    state->leaf = h;
    state->wait = kind;
    state->waitFrame = Time::frameCount();
}
}  // namespace

void NextFrame::await_suspend(Coroutine::Handle h) const { BeginWait(h, detail::WaitKind::Frame); }

void WaitForSeconds::await_suspend(Coroutine::Handle h) const {
    BeginWait(h, detail::WaitKind::GameTime);
    if (auto* state = h.promise().state) state->until = Time::timeAsDouble() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const {
    BeginWait(h, detail::WaitKind::RealTime);
    if (auto* state = h.promise().state) state->until = Time::realtimeAsDouble() + seconds;
}

void DelayMs::await_suspend(Coroutine::Handle h) const {
    BeginWait(h, detail::WaitKind::RealTime);
    // Dividing by 1000.0 keeps fractions: 250 gives 0.25, where integer division would give 0.
    if (auto* state = h.promise().state) state->until = Time::realtimeAsDouble() + milliseconds / 1000.0;
}

bool WaitUntil::await_suspend(Coroutine::Handle h) {
    std::function<bool()> condition = std::move(storage_.predicate);
    // The destructor leaves the union member alone, so it is destroyed by hand here.
    storage_.predicate.~function();
    // An empty or already true condition records no wait, and the routine goes on without
    // suspending.
    if (!condition || condition()) return false;
    BeginWait(h, detail::WaitKind::Until);
    if (auto* state = h.promise().state) state->predicate = std::move(condition);
    return true;
}

}  // namespace engine

#pragma once
// Timed sequences: C++20 coroutines run by the scene's scheduler on the main thread.
//
//   bi::Sequence Countdown() {
//       for (int i = 3; i > 0; --i) co_await bi::wait_seconds(1);
//       co_await bi::next_frame();
//   }
//
// A sequence started on a component runs at once up to its first wait, resumes after the frame
// updates, and stops when its component's object is deactivated or destroyed, or when stopped by
// its handle. A sequence may `co_await` another sequence, which runs to its end first; an
// exception that leaves the awaited one comes out of the `co_await`, and one that leaves the
// started sequence is logged and ends it.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace bi {

enum class WaitKind { none, scaled_seconds, unscaled_seconds, next_frame, until };

// What the innermost running coroutine of one started sequence waits for.
struct SequenceState {
    std::coroutine_handle<> current;
    WaitKind wait = WaitKind::none;
    double amount = 0;            // seconds asked for, turned into `wake_at` by the scheduler
    double wake_at = 0;           // in scaled or unscaled time, by `wait`
    uint64_t wake_frame = 0;      // for next_frame
    std::function<bool()> until;  // for until
    std::exception_ptr failure;
};

class Sequence {
public:
    struct promise_type {
        SequenceState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr failure;  // of an awaited sequence, rethrown in the awaiting one

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation) {
                    if (p.state) p.state->current = p.continuation;
                    return p.continuation;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {
            if (continuation)
                failure = std::current_exception();
            else if (state)
                state->failure = std::current_exception();
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Sequence() { destroy(); }

    bool valid() const { return bool(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence runs it inside the caller's started sequence.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            child.promise().state = parent.promise().state;
            child.promise().continuation = parent;
            if (child.promise().state) child.promise().state->current = child;
            return child;
        }
        void await_resume() const {
            if (child && child.promise().failure) std::rethrow_exception(child.promise().failure);
        }
    };
    Awaiter operator co_await() & noexcept { return {handle_}; }
    Awaiter operator co_await() && noexcept { return {handle_}; }

private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// The wait awaitables. Each records what its sequence waits for in the shared state; the
// scheduler resumes the sequence when that is met.
struct SequenceWait {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> until;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};

inline SequenceWait wait_seconds(double seconds) {
    return {WaitKind::scaled_seconds, seconds, {}};
}
inline SequenceWait wait_unscaled_seconds(double seconds) {
    return {WaitKind::unscaled_seconds, seconds, {}};
}
inline SequenceWait next_frame() {
    return {WaitKind::next_frame, 0, {}};
}
inline SequenceWait wait_until(std::function<bool()> condition) {
    return {WaitKind::until, 0, std::move(condition)};
}

}  // namespace bi

#include "platform/core/Sequence.h"

namespace bi {

void SequenceWait::await_suspend(std::coroutine_handle<Sequence::promise_type> h) noexcept {
    SequenceState* state = h.promise().state;
    if (!state) return;
    state->current = h;
    state->wait = kind;
    state->amount = amount;
    if (kind == WaitKind::until)
        state->until = std::move(until);  // a moved std::function is not free
}

}  // namespace bi

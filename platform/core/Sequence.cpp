#include "platform/core/Sequence.h"

namespace bi {

void SequenceWait::await_suspend(std::coroutine_handle<Sequence::promise_type> h) noexcept {
    SequenceState* state = h.promise().state;
    if (!state) return;
    state->current = h;
    state->wait = kind;
    state->amount = amount;
    state->until = std::move(until);
}

}  // namespace bi

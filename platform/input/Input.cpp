// Pointer and key state per frame. Injected changes wait in queues until `on_input`, which first
// clears last frame's down/up flags and then applies the queue in order, so a flag raised by a
// change is seen by everything in exactly one frame, whenever the change was injected.

#include "platform/input/Input.h"

#include "platform/core/Engine.h"

namespace bi {

void Input::press_pointer(glm::vec2 position) {
    pending_pointer_.push_back({PointerEvent::Kind::press, position});
    last_injected_position_ = position;
}

void Input::move_pointer(glm::vec2 position) {
    pending_pointer_.push_back({PointerEvent::Kind::move, position});
    last_injected_position_ = position;
}

void Input::release_pointer() {
    pending_pointer_.push_back({PointerEvent::Kind::release, last_injected_position_});
}

void Input::press_key(Key key) {
    pending_keys_.push_back({key, true});
}
void Input::release_key(Key key) {
    pending_keys_.push_back({key, false});
}

void Input::on_input(Engine&) {
    pointer_down_ = pointer_up_ = false;
    keys_down_.reset();
    keys_up_.reset();
    frame_events_.clear();

    for (PointerEvent e : pending_pointer_) {
        using Kind = PointerEvent::Kind;
        if (e.kind == Kind::press && pointer_held_) e.kind = Kind::move;
        if (e.kind == Kind::release && !pointer_held_) continue;
        position_ = e.position;
        if (e.kind == Kind::press) {
            pointer_held_ = pointer_down_ = true;
            press_position_ = e.position;
        } else if (e.kind == Kind::release) {
            pointer_held_ = false;
            pointer_up_ = true;
        }
        frame_events_.push_back(e);
    }
    pending_pointer_.clear();

    for (const KeyChange& change : pending_keys_) {
        const size_t k = size_t(change.key);
        if (change.pressed == keys_held_[k]) continue;
        keys_held_[k] = change.pressed;
        (change.pressed ? keys_down_ : keys_up_)[k] = true;
    }
    pending_keys_.clear();
}

Input& install_input(Engine& engine) {
    if (Input* existing = engine.system<Input>()) return *existing;
    return engine.add_system<Input>();
}

}  // namespace bi

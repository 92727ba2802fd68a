#pragma once
// The primary pointer and the keyboard, as the game reads them during a frame. The window, tests
// and scripts inject presses, moves and releases at any time; they take effect at the next
// frame's input stage, so "down this frame" and "up this frame" hold for exactly one frame.
// Positions are screen pixels from the bottom-left corner (the window flips its own y).

#include <bitset>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/input/Key.h"

namespace bi {

class Engine;

class Input : public EngineSystem {
public:
    struct PointerEvent {
        enum class Kind { press, move, release };
        Kind kind;
        glm::vec2 position;
    };

    // A press while the pointer is held counts as a move; a release while it is up is ignored.
    void press_pointer(glm::vec2 position);
    void move_pointer(glm::vec2 position);
    void release_pointer();  // where the pointer last was
    // Presses of a held key (the window's key repeat) and releases of an unheld one are ignored.
    void press_key(Key key);
    void release_key(Key key);

    bool pointer_down() const { return pointer_down_; }
    bool pointer_held() const { return pointer_held_; }
    bool pointer_up() const { return pointer_up_; }
    glm::vec2 pointer_position() const { return position_; }
    // Where the latest press began.
    glm::vec2 pointer_press_position() const { return press_position_; }
    // This frame's presses, moves and releases in the order they came, for those that must see
    // a press and a release landing in the same frame one after the other (clicks).
    const std::vector<PointerEvent>& pointer_events() const { return frame_events_; }

    bool key_down(Key key) const { return keys_down_[size_t(key)]; }
    bool key_held(Key key) const { return keys_held_[size_t(key)]; }
    bool key_up(Key key) const { return keys_up_[size_t(key)]; }

    // The developer keys (level skip, save reset, free coins) act only when the game was started
    // with them switched on, so a stray key press never erases the save or grants coins.
    void set_dev_keys(bool enabled) { dev_keys_ = enabled; }
    bool dev_keys() const { return dev_keys_; }
    bool dev_key_down(Key key) const { return dev_keys_ && key_down(key); }

    void on_input(Engine&) override;

private:
    struct KeyChange {
        Key key;
        bool pressed;
    };

    std::vector<PointerEvent> pending_pointer_, frame_events_;
    std::vector<KeyChange> pending_keys_;
    glm::vec2 last_injected_position_{0};  // what a release reports, before the frame applies it
    glm::vec2 position_{0}, press_position_{0};
    bool pointer_down_ = false, pointer_held_ = false, pointer_up_ = false;
    bool dev_keys_ = false;
    std::bitset<key_count> keys_down_, keys_held_, keys_up_;
};

// Adds the Input system once; later calls return the one already there.
Input& install_input(Engine& engine);

}  // namespace bi

/*
 * Feeds SDL events to the engine through handle, which returns an Action for whatever the caller
 * must do itself. Mouse and touch share one pointer: whichever presses first owns it until release
 * or focus loss, and the other is ignored meanwhile. Positions go through to_screen, which relies
 * on the sizes last accepted by set_sizes. Focus and pause pass through setters that drop repeated
 * states.
 */
#include "platform/device/EventTranslator.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/SaveData.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/UiSystem.h"

namespace bi {

std::optional<Key> EventTranslator::key_for(int code) {
    // SDL's letter codes run without gaps, and this counts on the Key letters doing the same:
    // SDLK_c is 2 past SDLK_a and gives the Key 2 past Key::a. The digits work alike from digit0.
    if (code >= SDLK_a && code <= SDLK_z) return Key(int(Key::a) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return Key(int(Key::digit0) + (code - SDLK_0));
    switch (code) {
        case SDLK_SPACE:
            return Key::space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::enter;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::escape;  // a phone's back button
        case SDLK_LEFT:
            return Key::left;
        case SDLK_RIGHT:
            return Key::right;
        case SDLK_UP:
            return Key::up;
        case SDLK_DOWN:
            return Key::down;
        default:
            return std::nullopt;
    }
}

void EventTranslator::set_sizes(glm::ivec2 window, glm::ivec2 drawable) {
    // A minimised window reports no area; keep the last real size.
    if (window.x <= 0 || window.y <= 0 || drawable.x <= 0 || drawable.y <= 0) return;
    // to_screen divides by window_, so the check above also keeps zero out of the divisor.
    window_ = window;
    drawable_ = drawable;
    if (RenderWorld* world = engine_.system<RenderWorld>()) world->set_screen_size(drawable_);
    if (UiSystem* ui = engine_.system<UiSystem>()) ui->set_screen_size(drawable_);
}

glm::vec2 EventTranslator::to_screen(float x, float y) const {
    // The half unit aims at the centre, and subtracting from the height flips y. With a 540x960
    // window on a 1080x1920 drawable the scale is 2, so (0, 0) becomes (1, 1919).
    const glm::vec2 scale = drawable_ / window_;
    return {(x + 0.5f) * scale.x, (window_.y - y - 0.5f) * scale.y};
}

EventTranslator::Action EventTranslator::handle(const SDL_Event& e) {
    Input* input = engine_.system<Input>();
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:  // a phone ending the app
            flush_save();
            return Action::quit;
        case SDL_APP_WILLENTERBACKGROUND:
            set_paused(true);
            return Action::none;
        case SDL_APP_DIDENTERFOREGROUND:
            set_paused(false);
            return Action::none;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // This class holds no window to measure, so the caller reads the new sizes and
                    // passes them to set_sizes.
                    return Action::resized;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    set_focused(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    set_focused(true);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    set_paused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    set_paused(false);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    flush_save();
                    return Action::quit;
                default:
                    break;
            }
            return Action::none;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                finger_)
                break;
            mouse_held_ = true;
            if (input) input->press_pointer(to_screen(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || finger_) break;
            if (input) input->move_pointer(to_screen(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only if its press was taken: a press made while a finger held the
            // pointer, or one already ended by focus loss, leaves mouse_held_ false.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                !mouse_held_)
                break;
            mouse_held_ = false;
            if (input) {
                // The release carries no position, so the pointer moves to the final spot first.
                input->move_pointer(to_screen(float(e.button.x), float(e.button.y)));
                input->release_pointer();
            }
            break;
        case SDL_FINGERDOWN:
            if (finger_ || mouse_held_) break;
            finger_ = e.tfinger.fingerId;
            if (input)
                input->press_pointer(to_screen(e.tfinger.x * window_.x, e.tfinger.y * window_.y));
            break;
        case SDL_FINGERMOTION:
            // An empty finger_ equals no id, so a touch dropped at focus loss stays ignored until
            // it lifts, as does a second finger.
            if (finger_ != e.tfinger.fingerId) break;
            if (input)
                input->move_pointer(to_screen(e.tfinger.x * window_.x, e.tfinger.y * window_.y));
            break;
        case SDL_FINGERUP:
            if (finger_ != e.tfinger.fingerId) break;
            finger_.reset();
            if (input) {
                input->move_pointer(to_screen(e.tfinger.x * window_.x, e.tfinger.y * window_.y));
                input->release_pointer();
            }
            break;
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F1) return Action::toggle_overlay;
            if (e.key.keysym.sym == SDLK_F2) return Action::toggle_recording;
            const std::optional<Key> key = key_for(e.key.keysym.sym);
            if (!key || !input) break;
            input->press_key(*key);
            // Return and keypad Enter share one Key, as do Escape and the back button, so a press
            // can find its Key already listed. One entry is enough for focus loss to release it.
            if (std::find(held_keys_.begin(), held_keys_.end(), *key) == held_keys_.end())
                held_keys_.push_back(*key);
            break;
        }
        case SDL_KEYUP: {
            const std::optional<Key> key = key_for(e.key.keysym.sym);
            if (!key || !input) break;
            input->release_key(*key);
            std::erase(held_keys_, *key);
            break;
        }
        default:
            break;
    }
    return Action::none;
}

void EventTranslator::set_focused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    // Input gets the releases before the engine hears of the focus loss, and the held state is
    // cleared even without an Input.
    if (!focused) {
        if (Input* input = engine_.system<Input>()) {
            for (Key key : held_keys_) input->release_key(key);
            if (mouse_held_ || finger_) input->release_pointer();
        }
        held_keys_.clear();
        mouse_held_ = false;
        finger_.reset();
    }
    engine_.set_focused(focused);
    if (!focused) flush_save();
}

void EventTranslator::set_paused(bool paused) {
    // Minimising and going to the background share this flag, so when both arrive only the first
    // pauses the engine and flushes.
    if (paused == paused_) return;
    paused_ = paused;
    engine_.set_paused(paused);
    if (paused) flush_save();
}

void EventTranslator::flush_save() {
    save_store(engine_).flush();
}

}  // namespace bi

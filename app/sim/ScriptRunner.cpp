// Scripted play: each command injects its input, steps the frames it needs and checks what it
// was told to check. Input goes through the Input system as the window's would, so a tap reaches
// a button only if the interface lets it through, and a joystick hold is a real drag on the
// joystick's background.

#include "app/sim/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

#include <glm/common.hpp>

#include "app/sim/StateProbe.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/SaveData.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FixedJoystick.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace bi {

// The first error written on the engine's log since the runner started. The log keeps its sinks
// for the engine's life, so the sink holds this by a shared handle, never the runner itself.
struct ScriptRunner::FirstError {
    // Set once and never cleared, so an error logged between construction and run fails the first
    // command.
    std::optional<std::string> text;
};

namespace {

// For messages only, so quotes and backslashes inside the text are not escaped.
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string point_text(glm::vec2 p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

std::string point_text(glm::vec3 p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    return out.str();
}

// Why `path` finds nothing: an object there that is inactive reads differently from none at all.
std::string missing_control(const Scene& scene, const std::string& path) {
    return quoted(path) + (scene.object_at(path) ? " is not active" : " names no active object");
}

// hold-joystick names no control, so the first active and enabled joystick is taken, going through
// the scene's roots in order.
FixedJoystick* first_live_joystick(const Scene& scene) {
    for (const GameObject* root : scene.roots())
        for (FixedJoystick* joystick : root->get_components_in_children<FixedJoystick>())
            if (joystick->is_active_and_enabled()) return joystick;
    return nullptr;
}

}  // namespace

// The engine, the probes and the dump stream are kept by reference and must outlive the runner.
ScriptRunner::ScriptRunner(Engine& engine, const StateProbe& probes, float step,
                           std::ostream& dump_out)
    : engine_(engine),
      probes_(probes),
      step_(step),
      dump_out_(dump_out),
      first_error_(std::make_shared<FirstError>()) {
    engine_.log().add_sink([first = first_error_](const LogLine& line) {
        if (line.level == LogLevel::error && !first->text) first->text = line.text;
    });
}

std::optional<ScriptFailure> ScriptRunner::run(const Script& script) {
    for (const ScriptCommand& command : script.commands()) {
        std::string why;
        // The overload of perform is chosen by the type the variant holds, so a new alternative in
        // ScriptAction needs a perform of its own before this compiles.
        const bool done =
            std::visit([&](const auto& action) { return perform(action, why); }, command.action);
        // An error logged during the command came first, whatever else went wrong after it.
        if (first_error_->text)
            return ScriptFailure{command.line,
                                 "the engine logged an error: " + *first_error_->text};
        // A refused frame makes perform return false without a reason of its own, and wait-until
        // may still hold the text of its last check in why, so the hook's reason takes precedence.
        if (!done) return ScriptFailure{command.line, refused_.empty() ? why : refused_};
    }
    return std::nullopt;
}

// With a hook set, the engine is not stepped here: the hook plays the whole frame. A logged error
// is noticed after the frame in which it was written has run.
bool ScriptRunner::step() {
    if (!frame_)
        engine_.step(step_);
    else if (!frame_(step_, refused_))
        return false;
    return !first_error_->text;
}

// A part of a frame counts as a whole one: at a step of 0.02, 0.03 s is 1.5 frames and gives 2. As
// a float that step is slightly below 0.02, so 1 s comes to just over 50 frames; the slack brings
// it to 49.99, which rounds up to 50 and not 51. Zero seconds gives 0. ScriptRecorder picks its
// written durations with this function, so a change here alters what recordings replay as.
int64_t frames_in(double seconds, float step) {
    // A hundredth of a frame of slack absorbs float steps that should meet the time exactly.
    return std::max<int64_t>(0, int64_t(std::ceil(seconds / double(step) - 0.01)));
}

int64_t ScriptRunner::frames(double seconds) const {
    return frames_in(seconds, step_);
}

// Reads the scene and camera as they are now and keeps nothing, so a caller that follows a moving
// target has to ask again before each frame.
std::optional<glm::vec2> ScriptRunner::locate(const PointerTarget& target, std::string& why) const {
    switch (target.kind) {
        case PointerTarget::Kind::screen:
            return glm::vec2(target.point);
        case PointerTarget::Kind::control: {
            const GameObject* control = engine_.scene().find(target.control);
            if (!control) {
                why = missing_control(engine_.scene(), target.control);
                return std::nullopt;
            }
            if (!control->get_component<RectTransform>() && !control->get_component<Canvas>()) {
                why = quoted(target.control) + " has no rect (no RectTransform)";
                return std::nullopt;
            }
            const Rect rect = RectTransform::placement_of(*control).rect;
            // Written as a negated test so that a NaN size is refused along with zero and negative
            // ones.
            if (!(rect.size().x > 0 && rect.size().y > 0)) {
                why = quoted(target.control) + " has an empty rect";
                return std::nullopt;
            }
            return rect.center();
        }
        case PointerTarget::Kind::world: {
            const Camera* camera = Camera::main(engine_);
            if (!camera) {
                why = "no main camera to see " + point_text(target.point) + " through";
                return std::nullopt;
            }
            const glm::vec3 screen = camera->world_to_screen_point(target.point);
            // z is the depth in front of the camera; at zero or below, x and y would not be a
            // point the camera sees.
            if (!(screen.z > 0)) {
                why = point_text(target.point) + " is behind the main camera";
                return std::nullopt;
            }
            return glm::vec2(screen);
        }
    }
    // Each kind returns from the switch, so only a value outside the enum gets here.
    return std::nullopt;
}

// Null, with the reason in why, unless the pointer is in the state the command needs. This keeps
// presses and releases paired across commands: a second press without a release is refused before
// any input is injected.
Input* ScriptRunner::pointer(bool held, std::string_view command, std::string& why) const {
    Input* input = engine_.system<Input>();
    if (input && input->pointer_held() == held) return input;
    why = !input ? "the engine has no Input system"
                 : std::string(command) + (held ? " needs the pointer held (press first)"
                                                : " needs the pointer up (release first)");
    return nullptr;
}

// The reason is left unset because only a frame can fail here, and run takes that reason from the
// log or the hook.
bool ScriptRunner::perform(const WaitCommand& c, std::string&) {
    for (int64_t i = frames(c.seconds); i > 0; --i)
        if (!step()) return false;
    return true;
}

bool ScriptRunner::perform(const TapCommand& c, std::string& why) {
    Input* input = pointer(false, "tap", why);
    // The point is set only when input is non-null, so the one test below covers both failures.
    const auto at = input ? locate(c.at, why) : std::nullopt;
    if (!at) return false;
    input->press_pointer(*at);
    if (!step()) return false;
    // The release happens where the press was, even if the control moved during the first frame.
    input->release_pointer();
    return step();
}

// Leaves the pointer held, as drag-to and release require.
bool ScriptRunner::perform(const PressCommand& c, std::string& why) {
    Input* input = pointer(false, "press", why);
    const auto at = input ? locate(c.at, why) : std::nullopt;
    if (!at) return false;
    input->press_pointer(*at);
    return step();
}

bool ScriptRunner::perform(const ClickCommand& c, std::string& why) {
    Input* input = pointer(false, "click", why);
    const auto at = input ? locate(c.at, why) : std::nullopt;
    if (!at) return false;
    input->press_pointer(*at);
    // No frame is stepped between the two calls, so the engine sees both in the same frame.
    input->release_pointer();
    return step();
}

bool ScriptRunner::perform(const DragCommand& c, std::string& why) {
    Input* input = pointer(true, "drag-to", why);
    if (!input) return false;
    // The start stays fixed while the end is located again each frame. Over 4 frames from (0, 0)
    // to a still target at (100, 0), the pointer goes to 25, 50, 75 and 100; the last fraction is
    // exactly 1, so it ends on the target as located for that frame. A drag of zero seconds gets
    // there in its single frame.
    const glm::vec2 start = input->pointer_position();
    const int64_t count = std::max<int64_t>(1, frames(c.seconds));
    for (int64_t i = 1; i <= count; ++i) {
        const auto end = locate(c.to, why);
        if (!end) return false;
        input->move_pointer(glm::mix(start, *end, float(double(i) / double(count))));
        if (!step()) return false;
    }
    return true;
}

bool ScriptRunner::perform(const ReleaseCommand& c, std::string& why) {
    Input* input = pointer(true, "release", why);
    if (!input) return false;
    if (c.at) {
        const auto at = locate(*c.at, why);
        if (!at) return false;
        // Moved before the release with no step between, so the pointer is let go at the new point
        // in the same frame.
        input->move_pointer(*at);
    }
    input->release_pointer();
    return step();
}

bool ScriptRunner::perform(const JoystickCommand& c, std::string& why) {
    Input* input = pointer(false, "hold-joystick", why);
    if (!input) return false;
    const Ref<FixedJoystick> joystick = first_live_joystick(engine_.scene());
    if (!joystick) {
        why = "no active FixedJoystick in the scene";
        return false;
    }
    // The path and rect are read before stepping, because the failure message below needs them
    // even when the joystick is gone after the frame.
    const std::string path = joystick->game_object().path();
    const Rect rect = RectTransform::placement_of(joystick->game_object()).rect;
    if (!(rect.size().x > 0 && rect.size().y > 0)) {
        why = "the FixedJoystick on " + quoted(path) + " has an empty rect";
        return false;
    }
    // Down at the centre, where the background surely is, then out to the tilt in the same frame.
    const glm::vec2 centre = rect.center();
    input->press_pointer(centre);
    // An axis of 1 reaches the edge of the rect: on a 200 by 200 joystick centred at (150, 150),
    // axes (1, 0) put the pointer at (250, 150) and (0.5, 0) at (200, 150).
    input->move_pointer(centre + c.axes * rect.size() * 0.5f);
    if (!step()) return false;
    // The frame may have removed the joystick, or something else may have taken the press, so both
    // are tested before the hold goes on. The raycast only serves to name what is in the way.
    if (!joystick || !joystick->dragging()) {
        const UiSystem* ui = engine_.system<UiSystem>();
        const Graphic* top = ui ? ui->raycast(centre) : nullptr;
        why = "the FixedJoystick on " + quoted(path) + " did not take the press at " +
              point_text(centre) + ": " +
              (top ? quoted(top->game_object().path()) + " is on top there"
                   : "nothing there takes the pointer");
        return false;
    }
    // The first held frame was stepped above, so this adds the others: a hold of 3 frames steps 2
    // here, and the release makes 4 in all.
    for (int64_t i = std::max<int64_t>(1, frames(c.seconds)); i > 1; --i)
        if (!step()) return false;
    input->release_pointer();
    return step();
}

// Unlike pointer(), this asks nothing about what is held, so keys can be used in the middle of a
// drag.
Input* ScriptRunner::keyboard(std::string& why) const {
    Input* input = engine_.system<Input>();
    if (!input) why = "the engine has no Input system";
    return input;
}

bool ScriptRunner::perform(const KeyCommand& c, std::string& why) {
    Input* input = keyboard(why);
    if (!input) return false;
    // Down and up get a frame each, so the engine runs one whole frame with the key held.
    input->press_key(c.key);
    if (!step()) return false;
    input->release_key(c.key);
    return step();
}

bool ScriptRunner::perform(const KeyChangeCommand& c, std::string& why) {
    Input* input = keyboard(why);
    if (!input) return false;
    if (c.down)
        input->press_key(c.key);
    else
        input->release_key(c.key);
    return step();
}

// Only switches a setting on the Input system; no frame is stepped, so it holds from the next
// command's first frame.
bool ScriptRunner::perform(const DevKeysCommand& c, std::string& why) {
    Input* input = keyboard(why);
    if (input) input->set_dev_keys(c.enabled);
    return input != nullptr;
}

bool ScriptRunner::perform(const SaveKeyCommand& c, std::string& why) {
    PrefsStore& store = save_store(engine_);
    // Numbers are written from c.number, narrowed to the entry's type, and strings from c.text as
    // it stands.
    if (!c.expect) {
        const bool set = c.type == PrefType::int_value     ? store.set_int(c.key, int(c.number))
                         : c.type == PrefType::float_value ? store.set_float(c.key, float(c.number))
                                                           : store.set_string(c.key, c.text);
        if (!set) why = "the save store refused " + quoted(c.key);
        return set;
    }
    const auto entry = store.find(c.key);
    if (!entry) {
        why = quoted(c.key) + " is not in the save store";
        return false;
    }
    // Types are compared before values, so the typed getters below read only an entry of their own
    // type.
    if (entry->type != c.type) {
        why = quoted(c.key) + " holds " + std::string(to_string(entry->type)) + " " + entry->value +
              ", not " + std::string(to_string(c.type));
        return false;
    }
    // The script's number is narrowed just as set-key narrows it: 0.1 as a double differs from
    // 0.1f, so comparing without the cast would fail on a value that set-key itself wrote.
    const bool equal = c.type == PrefType::int_value     ? store.get_int(c.key) == int(c.number)
                       : c.type == PrefType::float_value ? store.get_float(c.key) == float(c.number)
                                                         : entry->value == c.text;
    if (!equal) why = quoted(c.key) + " is " + entry->value + ", expected " + c.text;
    return equal;
}

// An entry of any type fails this, whatever its value.
bool ScriptRunner::perform(const NoKeyCommand& c, std::string& why) {
    const auto entry = save_store(engine_).find(c.key);
    if (entry)
        why = quoted(c.key) + " holds " + std::string(to_string(entry->type)) + " " + entry->value;
    return !entry;
}

bool ScriptRunner::perform(const ExpectCommand& c, std::string& why) {
    // The check leaves what it found in why, which the next line wraps in the full message.
    if (c.check.holds(probes_.dump(engine_), why)) return true;
    why = "expected " + c.check.text() + ", but " + why;
    return false;
}

bool ScriptRunner::perform(const WaitUntilCommand& c, std::string& why) {
    const int64_t count = frames(c.seconds);
    // The condition is tested before the first frame and again after the last: with a count of 3
    // there are up to 4 checks and 3 steps. Each check takes a fresh state dump.
    for (int64_t i = 0;; ++i) {
        // Keeps only the latest check's reason for the timeout message.
        why.clear();
        if (c.check.holds(probes_.dump(engine_), why)) return true;
        if (i == count) break;
        if (!step()) return false;
    }
    std::ostringstream seconds;
    seconds << c.seconds;
    why = "timed out after " + seconds.str() + " s waiting for " + c.check.text() + ": " + why;
    return false;
}

bool ScriptRunner::perform(const DumpCommand&, std::string&) {
    // Serialised without indentation, so each dump command writes one line.
    dump_out_ << probes_.dump(engine_).dump() << '\n';
    return true;
}

}  // namespace bi

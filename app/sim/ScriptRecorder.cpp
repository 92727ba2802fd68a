/*
 * Condenses each frame's input into a list of timed actions and later writes that list out as a
 * play script. observe_frame has to run once for every frame, idle ones included, because its own
 * counter is the clock that stamps the actions. script then walks the list with a second clock,
 * which follows the frames the written commands will take on replay, and fills the gaps with
 * waits. Durations are checked with frames_in, the runner's own rounding, so both sides count
 * alike. script changes no members and covers the frames observed so far.
 */
#include "app/sim/ScriptRecorder.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include "app/sim/ScriptRunner.h"
#include "platform/input/Input.h"

namespace bi {

namespace {

// Absorbs float rounding, on each axis, when interpolated drag positions are compared with
// recorded ones.
constexpr float on_the_line = 1e-3f;  // pixels

// The shortest text that reads back as the same number.
template <class T>
std::string exact(T value) {
    // Given no format or precision, to_chars picks the shortest round-trip form, and 64 characters
    // are ample for that.
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The shortest number of seconds, within a hundredth of a frame, that the runner counts as
// `frames` frames of `step`.
std::string seconds(int64_t frames, float step) {
    const double exact_seconds = double(frames) * double(step);
    char buffer[64];
    // One frame at 1/60 s is about 0.016667 s: 0.02 and 0.017 are too far off, while 0.0167 is
    // within a hundredth of a frame and still counts as one frame, so it is written.
    for (int digits = 1; digits < 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, exact_seconds);
        const double written = std::strtod(buffer, nullptr);
        if (std::abs(written - exact_seconds) <= 0.01 * double(step) &&
            frames_in(written, step) == frames)
            return buffer;
    }
    return exact(exact_seconds);
}

std::string point(glm::vec2 p) {
    return exact(p.x) + " " + exact(p.y);
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Unescaped, either character would end or alter the quoted word when the script is
        // parsed.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// A state value as the condition language writes it.
std::string literal(const nlohmann::json& value) {
    if (value.is_string()) return quoted(value.get<std::string>());
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    // Integers also pass is_number, so they are tested first and never go through a double.
    if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
    if (value.is_number()) return exact(value.get<double>());
    return "null";
}

}  // namespace

ScriptRecorder::ScriptRecorder(Run run) : run_(std::move(run)) {}

void ScriptRecorder::observe_frame(const Input& input) {
    const int64_t frame = frame_count_++;
    // Kept because the events below change position_, and a release must know whether it ends away
    // from where the pointer stood before this frame.
    const glm::vec2 at_frame_start = position_;
    const auto this_frames = [&](Kind kind) {
        return !actions_.empty() && actions_.back().frame == frame && actions_.back().kind == kind;
    };
    for (const Input::PointerEvent& e : input.pointer_events()) {
        using EventKind = Input::PointerEvent::Kind;
        if (e.kind == EventKind::press) {
            actions_.push_back({frame, Kind::press, e.position});
            held_ = true;
        } else if (e.kind == EventKind::release) {
            if (!held_) continue;  // pressed before the recording began
            // A move and the release in one frame are one command: release X Y.
            if (this_frames(Kind::drag)) actions_.pop_back();
            // Press and release at one point in the same frame fit one click. Any other release
            // moves if it ends away from this frame's press, or from the frame's start when there
            // was none: from (100, 100), a move to (120, 100) and a release there leave one
            // release that moves to (120, 100).
            if (this_frames(Kind::press) && actions_.back().at == e.position)
                actions_.back().kind = Kind::click;
            else
                actions_.push_back({frame, Kind::release, e.position,
                                    e.position != (this_frames(Kind::press) ? actions_.back().at
                                                                            : at_frame_start)});
            held_ = false;
        } else if (held_ && e.position != position_) {
            // Several moves in one frame: the frame sees only where the last one ended.
            if (this_frames(Kind::drag))
                actions_.back().at = e.position;
            else
                actions_.push_back({frame, Kind::drag, e.position});
        }
        // Moves with the pointer up leave position_ alone; a press sets it, since held_ is already
        // true by then.
        if (held_ || e.kind == EventKind::release) position_ = e.position;
    }
    // Keys are added after the pointer events, so a press and a key landing in one frame replay in
    // that order. An up deferred to the next frame can stand before another key of this frame, so
    // actions_ is not strictly sorted by frame.
    for (size_t k = 0; k < key_count; ++k) {
        const Key key = Key(k);
        if (input.key_down(key)) actions_.push_back({frame, Kind::key_down, {}, false, key});
        // Down and up in one frame: the up goes to the next.
        if (input.key_up(key))
            actions_.push_back(
                {input.key_down(key) ? frame + 1 : frame, Kind::key_up, {}, false, key});
    }
}

std::string ScriptRecorder::script(const nlohmann::json& final_state) const {
    std::ostringstream out;
    out << "# Recorded in the window: replay with `blendin-sim run 0 --script FILE` or\n"
           "# `blendin --script FILE`, each from an empty save (--data-dir of a new folder).\n";
    // The step is written exactly because the waits and drags below are counted in it.
    out << "seed " << run_.seed << "\nstep " << exact(run_.step) << "\n";
    if (!run_.ads.empty()) out << "ads " << quoted(run_.ads) << "\n";
    if (run_.dev_keys) out << "dev-keys on\n";
    for (const PrefEntry& entry : run_.save)
        out << "set-key " << quoted(entry.key) << " " << to_string(entry.type) << " "
            << quoted(entry.value) << "\n";

    int64_t at = 0;  // the frame the next command lands in
    // A frame already passed needs no wait, which is how the clock catches up: a press and a
    // key-down both recorded in frame 10 replay in 10 and 11, leaving the clock at 12, so an
    // action in frame 20 waits 8 frames.
    const auto wait_until = [&](int64_t frame) {
        if (frame <= at) return;
        out << "wait " << seconds(frame - at, run_.step) << "\n";
        at = frame;
    };
    // Where the replayed pointer stands after the commands written so far, which is where the next
    // drag-to starts.
    glm::vec2 pointer{0};
    for (size_t i = 0; i < actions_.size(); ++i) {
        const Action& a = actions_[i];
        wait_until(a.frame);
        switch (a.kind) {
            case Kind::press:
                out << "press " << point(a.at) << "\n";
                pointer = a.at;
                break;
            case Kind::click:
                out << "click " << point(a.at) << "\n";
                pointer = a.at;
                break;
            case Kind::release:
                out << (a.moves ? "release " + point(a.at) : std::string("release")) << "\n";
                pointer = a.at;
                break;
            case Kind::key_down: {
                const Action* next = i + 1 < actions_.size() ? &actions_[i + 1] : nullptr;
                // The key command spends two frames, down then up, so it stands for the pair only
                // when the up is the next action, one frame later, with nothing else in that
                // frame.
                const bool up_next =
                    next && next->kind == Kind::key_up && next->key == a.key &&
                    next->frame == a.frame + 1 &&
                    (i + 2 >= actions_.size() || actions_[i + 2].frame > a.frame + 1);
                if (up_next) {
                    out << "key " << key_name(a.key) << "\n";
                    ++i;
                    ++at;  // the up's frame
                } else {
                    out << "key-down " << key_name(a.key) << "\n";
                }
                break;
            }
            case Kind::key_up:
                out << "key-up " << key_name(a.key) << "\n";
                break;
            case Kind::drag: {
                // The longest run of frame after frame on one straight line from the pointer.
                size_t end = i;
                // The runner spaces a drag evenly in time, so a longer run is accepted only if
                // each earlier point sits at its even fraction of the way. From (0, 0), steps to
                // (10, 0), (20, 0) and (30, 0) merge into one drag of three frames; (10, 0) then
                // (25, 0) do not, as the midpoint would be (12.5, 0). A frame without movement
                // also ends the run.
                for (size_t j = i + 1; j < actions_.size(); ++j) {
                    const Action& b = actions_[j];
                    if (b.kind != Kind::drag || b.frame != a.frame + int64_t(j - i)) break;
                    const float count = float(j - i + 1);
                    bool straight = true;
                    for (size_t k = i; k < j && straight; ++k)
                        straight = glm::all(glm::lessThanEqual(
                            glm::abs(glm::mix(pointer, b.at, float(k - i + 1) / count) -
                                     actions_[k].at),
                            glm::vec2(on_the_line)));
                    if (!straight) break;
                    end = j;
                }
                const int64_t count = int64_t(end - i + 1);
                out << "drag-to " << point(actions_[end].at) << " over "
                    << seconds(count, run_.step) << "\n";
                pointer = actions_[end].at;
                at += count - 1;
                i = end;
                break;
            }
        }
        // The one frame each command takes at least; key and longer drags have already added their
        // others above.
        ++at;
    }
    // Idle frames at the end are waited out too, so the expectations are checked after them.
    wait_until(frame_count_);

    out << "# How the run ended\n";
    const auto expect = [&](const std::string& path, const nlohmann::json& value) {
        out << "expect state." << path << " == " << literal(value) << "\n";
    };
    // Absent members are skipped, and contains must come first because the const operator[] of
    // nlohmann::json requires the key to exist.
    const auto expect_member = [&](const std::string& path, const nlohmann::json& object,
                                   const char* member) {
        if (object.is_object() && object.contains(member))
            expect(path + "." + member, object[member]);
    };
    if (final_state.contains("scene")) expect("scene", final_state["scene"]);
    if (final_state.contains("screen")) expect("screen", final_state["screen"]);
    if (final_state.contains("level"))
        for (const char* member : {"position", "completed", "mode"})
            expect_member("level", final_state["level"], member);
    if (final_state.contains("wallet")) expect("wallet", final_state["wallet"]);
    if (final_state.contains("stars")) expect_member("stars", final_state["stars"], "earned");
    if (final_state.contains("roster") && final_state["roster"].is_array())
        for (size_t i = 0; i < final_state["roster"].size(); ++i)
            for (const char* member : {"role", "state"})
                expect_member("roster." + std::to_string(i), final_state["roster"][i], member);
    return out.str();
}

}  // namespace bi

/*
 * Turns the words of the command line into one BlendinOptions, or into a short reason for refusing
 * them. A single pass reads the flags and their values, with two helpers for numbers and sizes;
 * rules between flags are checked after it, because flags may come in any order. The first mistake
 * ends the parse, and a repeated flag keeps its last value.
 */
#include "app/blendin/BlendinOptions.h"

#include <charconv>

#include "app/sim/Script.h"

namespace bi {

namespace {

// The whole text must be the number: "12" passes, while "12x", " 12", "+12" and an empty text
// fail, as does a number too large for T. `out` may already be overwritten when this returns
// false, so callers must drop it then.
template <class T>
bool parse_number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "540x960" splits at the first x into 540 and 960; "1x2x3" fails because "2x3" is no number.
// `out` changes only once both sides are within 1 to 8192.
bool parse_size(const std::string& text, glm::ivec2& out) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    glm::ivec2 size;
    if (!parse_number(text.substr(0, x), size.x) || !parse_number(text.substr(x + 1), size.y))
        return false;
    if (size.x < 1 || size.y < 1 || size.x > 8192 || size.y > 8192) return false;
    out = size;
    return true;
}

}  // namespace

std::optional<BlendinOptions> parse_blendin_options(const std::vector<std::string>& args,
                                                    std::string& why) {
    BlendinOptions o;
    bool after_given = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--dev-keys") {
            o.dev_keys = true;
            continue;
        }
        if (flag != "--data-dir" && flag != "--seed" && flag != "--window" &&
            flag != "--screenshot" && flag != "--after" && flag != "--frames" &&
            flag != "--script" && flag != "--record" && flag != "--ads") {
            why = "unknown option " + flag;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            why = flag + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        bool ok = true;
        if (flag == "--data-dir") {
            o.data_dir = value;
            ok = !value.empty();
        } else if (flag == "--seed") {
            ok = parse_number(value, o.seed);
            o.seed_given = true;
        } else if (flag == "--window") {
            ok = parse_size(value, o.window);
        } else if (flag == "--screenshot") {
            o.screenshot = value;
            ok = !value.empty();
        } else if (flag == "--script") {
            o.script = value;
            ok = !value.empty();
        } else if (flag == "--ads") {
            o.ads = value;
            ok = !value.empty();
        } else if (flag == "--record") {
            o.record = value;
            ok = !value.empty();
        } else if (flag == "--after") {
            after_given = true;
            // Both comparisons are false for the "nan" that from_chars can read, so it is refused
            // too.
            ok =
                parse_number(value, o.after) && o.after >= 0 && o.after <= RunSettings::max_seconds;
        } else {
            // Only --frames is left here; no limit means omitting it, not 0.
            ok = parse_number(value, o.frames) && o.frames >= 1;
        }
        if (!ok) {
            why = "bad value for " + flag + ": '" + value + "'";
            return std::nullopt;
        }
    }
    // `after_given` is needed because `--after 0` is valid and equals the default.
    if (after_given && o.screenshot.empty()) {
        why = "--after needs --screenshot";
        return std::nullopt;
    }
    if (!o.record.empty() && !o.script.empty()) {
        why = "--record and --script do not go together: a recording is of a player's own play";
        return std::nullopt;
    }
    if (after_given && !o.script.empty()) {
        why =
            "--after and --script do not go together: the screenshot is taken when the script ends";
        return std::nullopt;
    }
    return o;
}

}  // namespace bi

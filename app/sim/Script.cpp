// Reads play scripts into commands. Each command checks its own words here, so a run never
// starts with a script that would stop on a typo halfway through.

#include "app/sim/Script.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <type_traits>

namespace bi {

namespace {

// One word of a script line. `quoted` stays with the text because later checks depend on it: a
// quoted word is not accepted as a number, a keyword or a command name.
struct Word {
    std::string text;
    bool quoted = false;  // the whole word was one "..." (its text is unescaped)
};
using Words = std::vector<Word>;

// Counting '\r' as space lets scripts with CRLF line ends parse the same way. '\n' is not needed,
// as Script::parse has already cut the text into lines.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Words of one line, up to a comment. A bare word keeps any quotes inside it as written (a state
// path such as state.keys["a b"] reads them itself); a word that is wholly quoted loses them.
std::optional<Words> split(std::string_view line, std::string& why) {
    // On failure `why` holds the reason; a blank or comment-only line gives an empty list, which
    // is not a failure.
    Words words;
    size_t i = 0;
    while (true) {
        while (i < line.size() && is_space(line[i])) ++i;
        // '#' starts a comment only where a word would begin, so `a#b` stays one word. The end of
        // the line is tested first, so line[i] is not read past it.
        if (i == line.size() || line[i] == '#') return words;
        Word word;
        // The first character alone decides whether the word counts as quoted; a quote further in
        // belongs to a bare word.
        word.quoted = line[i] == '"';
        bool in_quotes = false;
        // Spaces end a word only outside quotes, which is how `state.keys["a b"]` stays in one
        // piece.
        while (i < line.size() && (in_quotes || !is_space(line[i]))) {
            const char c = line[i++];
            if (c == '"') {
                in_quotes = !in_quotes;
                if (!word.quoted) word.text += c;
                // Refuses text stuck to a closing quote, as in `"a"b`, which would otherwise run
                // together as ab.
                if (word.quoted && !in_quotes && i < line.size() && !is_space(line[i])) {
                    why = "a quoted word must end at its closing quote";
                    return std::nullopt;
                }
            } else if (c == '\\' && in_quotes && i < line.size()) {
                // A backslash inside quotes takes the next character with it, so `\"` does not
                // close the quote. A quoted word drops the backslash, while a bare word keeps both
                // characters for the state path's own reader. A backslash that ends the line falls
                // through as a plain character, and the unclosed quote is reported below.
                if (word.quoted)
                    word.text += line[i++];
                else
                    (word.text += c) += line[i++];
            } else {
                word.text += c;
            }
        }
        if (in_quotes) {
            why = "a quote is not closed";
            return std::nullopt;
        }
        words.push_back(std::move(word));
    }
}

// The whole text as a T, or nothing.
template <class T>
std::optional<T> whole(const std::string& text) {
    // from_chars must use up all of the text, so "5s" and "" both give nothing. For floating types
    // it also reads "inf" and "nan"; these are refused here, so the range checks in the callers
    // need not think of NaN.
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

// A quoted word is text even when it holds digits, so `wait "5"` is refused.
std::optional<double> number(const Word& word) {
    return word.quoted ? std::nullopt : whole<double>(word.text);
}

// Both ends of the range are allowed, so 0 is a valid time. The message writes the limit out by
// hand and must be changed together with RunSettings::max_seconds.
std::optional<double> seconds(const Word& word, std::string& why) {
    const auto value = number(word);
    if (!value || *value < 0 || *value > RunSettings::max_seconds) {
        why = "\"" + word.text + "\" is not a number of seconds (0 to 3600)";
        return std::nullopt;
    }
    return value;
}

// Matches a fixed word inside a command, such as "over" or "within". It must be bare, so a quoted
// "over" fails with the same message.
bool keyword(const Word& word, std::string_view expected, std::string& why) {
    if (!word.quoted && word.text == expected) return true;
    why = "expected \"" + std::string(expected) + "\" where \"" + word.text + "\" is";
    return false;
}

// A control path (one word) or a screen point (two numbers).
std::optional<PointerTarget> pointer_target(const Word* first, size_t count, std::string& why) {
    // The number of words alone picks the kind: `tap 5` names a control called 5, and `tap 5 8` is
    // a point. With no words or more than two, `why` stays empty so that Script::parse answers
    // with the command's usage line.
    PointerTarget target;
    if (count == 1) {
        target.kind = PointerTarget::Kind::control;
        target.control = first[0].text;
        return target;
    }
    // Testing the count first keeps first[0] and first[1] from being read when those words are not
    // there.
    const auto x = count == 2 ? number(first[0]) : std::nullopt;
    const auto y = count == 2 ? number(first[1]) : std::nullopt;
    if (!x || !y) {
        if (count == 2)
            why = "expected a control's path (in quotes if it has spaces) or a screen point X Y";
        return std::nullopt;
    }
    target.point = {float(*x), float(*y), 0};
    return target;
}

// A command of one pointer target (a control or a screen point).
template <class Command>
std::optional<ScriptAction> at_pointer(const Words& w, std::string& why) {
    // Command must be constructible from a single PointerTarget in braces. An empty result passes
    // on whatever pointer_target left in `why`.
    if (auto t = pointer_target(w.data(), w.size(), why)) return Command{*t};
    return std::nullopt;
}

// key_named decides which names exist; the list in the message is a copy for the reader and has to
// follow it. Quoting makes no difference here.
std::optional<Key> key_word(const Word& word, std::string& why) {
    if (auto key = key_named(word.text)) return key;
    why = "\"" + word.text +
          "\" is not a key (a-z, 0-9, space, return, escape, left, right, up, down)";
    return std::nullopt;
}

// Shared by set-key and expect-key, which differ only in `expect`. It reads w[0] to w[2]
// unchecked, relying on the count of 3 in the syntax table.
std::optional<ScriptAction> parse_save_key(const Words& w, bool expect, std::string& why) {
    SaveKeyCommand c{expect, w[0].text, PrefType::int_value, w[2].text, 0};
    const auto type = pref_type_from_string(w[1].text);
    if (!type) {
        why = "\"" + w[1].text + "\" is not a type (int, float or string)";
        return std::nullopt;
    }
    c.type = *type;
    // A string has no number to check, so `number` keeps its 0 and the text goes on as written.
    if (c.type == PrefType::string_value) return c;
    std::optional<double> value;
    // The text is parsed as its own type before being widened to double. An int out of range is
    // refused, and a float carries its rounded value: "0.1" becomes about 0.10000000149, the float
    // nearest to it, not the double 0.1.
    if (c.type == PrefType::int_value)
        value = whole<int>(c.text);
    else
        value = whole<float>(c.text);
    if (!value) {
        why = "\"" + c.text + "\" is not " + (c.type == PrefType::int_value ? "an int" : "a float");
        return std::nullopt;
    }
    c.number = *value;
    return c;
}

// Reads the first three words, so the caller must have at least that many; wait-until has more and
// checks the rest itself. Whether the value was quoted is passed on, so StateCheck::parse can tell
// "5" from 5.
std::optional<StateCheck> state_check(const Words& w, std::string& why) {
    return StateCheck::parse(w[0].text, w[1].text, w[2].text, w[2].quoted, why);
}

// One row per command. Script::parse finds the row by name, checks the count, then calls `parse`
// with the words after the name.
struct CommandSyntax {
    std::string_view name;
    std::string_view usage;
    // Exact number of words after the name, or -1 when the parser counts them itself.
    int words;
    // Leaves `why` empty when the words do not fit the usage at all.
    std::function<std::optional<ScriptAction>(const Words&, std::string&)> parse;
};

// Built once, on the first call. The size in the type must change along with the rows: a larger
// one would leave a row with an empty name and no function to call.
const std::array<CommandSyntax, 18>& syntax() {
    using Result = std::optional<ScriptAction>;
    static const std::array<CommandSyntax, 18> table{{
        {"wait", "wait SECONDS", 1,
         [](const Words& w, std::string& why) -> Result {
             if (auto s = seconds(w[0], why)) return WaitCommand{*s};
             return std::nullopt;
         }},
        {"tap", "tap CONTROL | tap X Y", -1, at_pointer<TapCommand>},
        {"press", "press CONTROL | press X Y", -1, at_pointer<PressCommand>},
        {"drag-to", "drag-to CONTROL over SECONDS | drag-to X Y over SECONDS", -1,
         [](const Words& w, std::string& why) -> Result {
             // The last two words are "over SECONDS", which leaves one word for a control or two
             // for a point. In `drag-to 10 20 over 2` there are four words, so the target gets
             // two, "over" is at index 2 and the time is last. The count is checked first because
             // w.size() - 2 would wrap around on a shorter list.
             if (w.size() < 3 || w.size() > 4) return std::nullopt;
             auto target = pointer_target(w.data(), w.size() - 2, why);
             if (!target || !keyword(w[w.size() - 2], "over", why)) return std::nullopt;
             if (auto s = seconds(w.back(), why)) return DragCommand{*target, *s};
             return std::nullopt;
         }},
        {"drag-to-world", "drag-to-world X Y Z over SECONDS", 5,
         [](const Words& w, std::string& why) -> Result {
             const auto x = number(w[0]), y = number(w[1]), z = number(w[2]);
             if (!x || !y || !z) {
                 why = "expected a world point X Y Z";
                 return std::nullopt;
             }
             if (!keyword(w[3], "over", why)) return std::nullopt;
             const auto s = seconds(w[4], why);
             if (!s) return std::nullopt;
             return DragCommand{{PointerTarget::Kind::world, {}, {float(*x), float(*y), float(*z)}},
                                *s};
         }},
        {"click", "click CONTROL | click X Y", -1, at_pointer<ClickCommand>},
        {"release", "release | release CONTROL | release X Y", -1,
         [](const Words& w, std::string& why) -> Result {
             // A bare `release` is complete and carries no target. It has to be caught before
             // pointer_target, which gives nothing for zero words.
             if (w.empty()) return ReleaseCommand{};
             if (auto t = pointer_target(w.data(), w.size(), why)) return ReleaseCommand{*t};
             return std::nullopt;
         }},
        {"hold-joystick", "hold-joystick HORIZONTAL VERTICAL for SECONDS", 4,
         [](const Words& w, std::string& why) -> Result {
             const auto h = number(w[0]), v = number(w[1]);
             // Each axis is limited on its own, with -1 and 1 included, so `1 1` is accepted.
             if (!h || !v || std::abs(*h) > 1 || std::abs(*v) > 1) {
                 why = "the joystick's axes are two numbers from -1 to 1";
                 return std::nullopt;
             }
             if (!keyword(w[2], "for", why)) return std::nullopt;
             const auto s = seconds(w[3], why);
             if (!s) return std::nullopt;
             return JoystickCommand{{float(*h), float(*v)}, *s};
         }},
        {"key", "key NAME", 1,
         [](const Words& w, std::string& why) -> Result {
             if (auto key = key_word(w[0], why)) return KeyCommand{*key};
             return std::nullopt;
         }},
        {"key-down", "key-down NAME", 1,
         [](const Words& w, std::string& why) -> Result {
             if (auto key = key_word(w[0], why)) return KeyChangeCommand{*key, true};
             return std::nullopt;
         }},
        {"key-up", "key-up NAME", 1,
         [](const Words& w, std::string& why) -> Result {
             if (auto key = key_word(w[0], why)) return KeyChangeCommand{*key, false};
             return std::nullopt;
         }},
        {"dev-keys", "dev-keys on|off", 1,
         [](const Words& w, std::string& why) -> Result {
             if (w[0].text == "on" || w[0].text == "off") return DevKeysCommand{w[0].text == "on"};
             why = "expected on or off";
             return std::nullopt;
         }},
        {"set-key", "set-key KEY int|float|string VALUE", 3,
         [](const Words& w, std::string& why) { return parse_save_key(w, false, why); }},
        {"expect-key", "expect-key KEY int|float|string VALUE", 3,
         [](const Words& w, std::string& why) { return parse_save_key(w, true, why); }},
        {"expect-no-key", "expect-no-key KEY", 1,
         [](const Words& w, std::string&) -> Result { return NoKeyCommand{w[0].text}; }},
        {"expect", "expect state.PATH OP VALUE", 3,
         [](const Words& w, std::string& why) -> Result {
             if (auto check = state_check(w, why)) return ExpectCommand{*check};
             return std::nullopt;
         }},
        {"wait-until", "wait-until state.PATH OP VALUE within SECONDS", 5,
         [](const Words& w, std::string& why) -> Result {
             // Words 0 to 2 are the check, 3 is "within" and 4 the time limit. They are tested in
             // that order, so `why` names the first one that is wrong.
             auto check = state_check(w, why);
             if (!check || !keyword(w[3], "within", why)) return std::nullopt;
             if (auto s = seconds(w[4], why)) return WaitUntilCommand{*check, *s};
             return std::nullopt;
         }},
        {"dump", "dump", 0, [](const Words&, std::string&) -> Result { return DumpCommand{}; }},
    }};
    return table;
}

}  // namespace

// Stops at the first bad line and reports it with its number, counted from 1 with blank and
// comment lines included. No partly read script is returned.
std::optional<Script> Script::parse(std::string_view text, ScriptFailure& failure) {
    Script script;
    int line_number = 0;
    // The last line needs no '\n': when find gives npos, min turns it into the end of the text.
    // With "dump\n" (5 characters) the first line ends at 4 and start becomes 5, which gives one
    // more, empty line; then start is 6 and the loop ends.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++line_number;

        std::string why;
        auto words = split(line, why);
        if (!words) {
            failure = {line_number, why};
            return std::nullopt;
        }
        if (words->empty()) continue;
        // Copied, not referenced, because the erase below moves the other words down into its
        // place. What is left in `words` is just the arguments.
        const Word verb = words->front();
        words->erase(words->begin());

        // The run's settings: each once, before the first command, so the whole run has one.
        if (!verb.quoted && (verb.text == "seed" || verb.text == "step" || verb.text == "ads")) {
            const bool is_seed = verb.text == "seed", is_ads = verb.text == "ads";
            const std::string usage = is_seed ? "seed N" : is_ads ? "ads PROFILE" : "step SECONDS";
            const bool given = is_seed  ? script.seed_.has_value()
                               : is_ads ? script.ads_.has_value()
                                        : script.step_.has_value();
            // This test comes before the argument is looked at, so a repeated or late setting is
            // reported as such even if its value is bad too.
            if (given || !script.commands_.empty())
                why = "goes once, before the first command";
            else if (words->size() != 1)
                why = "usage: " + usage;
            else if (is_ads) {
                // Any single word is taken as the profile name, quoted or not; it is not checked
                // against known profiles here.
                script.ads_ = words->front().text;
            } else if (is_seed) {
                // Parsed as an unsigned 64-bit integer, so "-1", "1.5" and values too large for it
                // are refused.
                if (auto seed =
                        words->front().quoted ? std::nullopt : whole<uint64_t>(words->front().text))
                    script.seed_ = *seed;
                else
                    why = "\"" + words->front().text + "\" is not a seed (a whole number)";
            } else {
                // The range is checked on the double, before the value is narrowed to float. The
                // limits in the message are written by hand and must follow min_step and max_step.
                const auto step = number(words->front());
                if (step && *step >= RunSettings::min_step && *step <= RunSettings::max_step)
                    script.step_ = float(*step);
                else
                    why =
                        "\"" + words->front().text + "\" is not a step (seconds from 0.0001 to 1)";
            }
            // `why` doubles as the error flag for the branches above; any new setting must fill it
            // in on failure.
            if (!why.empty()) {
                failure = {line_number, verb.text + ": " + why};
                return std::nullopt;
            }
            continue;
        }
        // A quoted first word matches no row, so `"dump"` is reported as an unknown command.
        const CommandSyntax* command = nullptr;
        for (const CommandSyntax& c : syntax())
            if (!verb.quoted && c.name == verb.text) command = &c;
        if (!command) {
            failure = {line_number, "unknown command \"" + verb.text + "\""};
            return std::nullopt;
        }
        std::optional<ScriptAction> action;
        // A wrong count skips the row's parser, so `why` stays empty and the usage line is
        // reported below. This check is also what lets parsers with a fixed count index their
        // words freely.
        if (command->words < 0 || words->size() == size_t(command->words))
            action = command->parse(*words, why);
        // A reason from the parser wins; without one the usage line stands in. Either way the
        // message starts with the command's name.
        if (!action) {
            if (why.empty()) why = "usage: " + std::string(command->usage);
            failure = {line_number, std::string(command->name) + ": " + why};
            return std::nullopt;
        }
        // The line number is kept with the command, so it can still be traced to its place in the
        // script after parsing.
        script.commands_.push_back({line_number, std::move(*action)});
    }
    return script;
}

// The script's settings replace defaults, but not a different value given on the command line;
// giving the same value twice is fine. Settings are stored one by one, so after a false return
// `settings` may already hold the script's seed or step and should not be used for a run.
bool take_script_settings(const Script& script, RunSettings& settings, std::string& why) {
    if (const auto seed = script.seed()) {
        if (settings.seed_given && settings.seed != *seed) {
            why = "the script runs under seed " + std::to_string(*seed) + "; --seed " +
                  std::to_string(settings.seed) + " would make another run";
            return false;
        }
        settings.seed = *seed;
    }
    if (const auto step = script.step()) {
        if (settings.step_given && settings.step != *step) {
            // A stream prints the step in short form, such as 0.02, where std::to_string would
            // give 0.020000.
            std::ostringstream out;
            out << "the script runs at a step of " << *step << " s; --step " << settings.step
                << " would make another run";
            why = out.str();
            return false;
        }
        settings.step = *step;
    }
    if (const auto ads = script.ads()) {
        if (settings.ads_given && settings.ads != *ads) {
            why = "the script runs under the ad profile \"" + *ads + "\"; --ads " + settings.ads +
                  " would make another run";
            return false;
        }
        settings.ads = *ads;
    }
    return true;
}

// Failures come back as one line in `why`: "FILE: cannot read the script", or "FILE:LINE: reason"
// for a script that does not parse. On success `why` is left as it was.
std::optional<Script> Script::read_file(const std::filesystem::path& file, std::string& why) {
    std::ifstream in(file);
    std::ostringstream text;
    // An empty file is read as it is: streaming nothing sets the fail bit.
    if (!in || (in.peek() != std::ifstream::traits_type::eof() && !(text << in.rdbuf()))) {
        why = file.string() + ": cannot read the script";
        return std::nullopt;
    }
    ScriptFailure failure;
    auto script = parse(text.str(), failure);
    if (!script) why = file.string() + ":" + std::to_string(failure.line) + ": " + failure.reason;
    return script;
}

}  // namespace bi

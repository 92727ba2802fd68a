// Comparisons of state values for `expect` and `wait-until`. A mismatch of types (a string where
// a number was expected) fails the comparison rather than reading as "not equal", so a script
// that names the wrong value says so instead of passing.

#include "app/sim/StateCheck.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace bi {

namespace {

using Json = nlohmann::json;

constexpr std::string_view path_hint =
    "paths begin with \"state\", as in state.frame or state.keys.Name";

// Matches the whole text, so "=" or "=>" gives nullopt, which parse() turns into a message.
std::optional<StateCheck::Op> op_named(std::string_view text) {
    using Op = StateCheck::Op;
    if (text == "==") return Op::equal;
    if (text == "!=") return Op::not_equal;
    if (text == "<") return Op::less;
    if (text == "<=") return Op::less_equal;
    if (text == ">") return Op::greater;
    if (text == ">=") return Op::greater_equal;
    return std::nullopt;
}

// False for empty text, which lets parse() use it to refuse "[]" as well. A sign or a point also
// fails.
bool all_digits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Trailing text such as "5s" is refused by the end test. from_chars also reads "inf" and "nan", so
// isfinite has to turn those away.
std::optional<double> finite_number(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Two numbers of the state and the script: integers exactly (frame counts must not blur), others
// to float precision, the most a float the game stored can differ from the decimal written.
bool numbers_equal(const Json& value, const Json& literal) {
    // Going through double loses nothing for integers here: parse() keeps integer literals below
    // 9e15, under the 2^53 up to which doubles hold each whole number. A larger integer in the
    // state rounds to 2^53 or more and cannot match by accident.
    const double a = value.get<double>(), b = literal.get<double>();
    if (value.is_number_integer() && literal.is_number_integer()) return a == b;
    // The margin grows with the larger value but never falls below about 1.2e-7. Near 1000 it is
    // about 1.2e-4. A stored 0.1f is off from 0.1 by about 1.5e-9, well inside it.
    const double precision = std::numeric_limits<float>::epsilon();
    return std::abs(a - b) <= precision * std::max({1.0, std::abs(a), std::abs(b)});
}

std::string kind_of(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::null:
            return "null";
        default:
            return "a number";
    }
}

// What a container offers, for the message when a step finds nothing.
std::string contents(const Json& value) {
    // The dump replaces invalid UTF-8, where the default handler would throw while a message is
    // being built.
    if (value.is_array()) return "it is a list of " + std::to_string(value.size());
    if (!value.is_object())
        return "it is " + value.dump(-1, ' ', false, Json::error_handler_t::replace) + ", " +
               kind_of(value);
    if (value.empty()) return "it is empty";
    std::string names;
    for (auto it = value.begin(); it != value.end(); ++it)
        names += (names.empty() ? "" : ", ") + it.key();
    return "it has: " + names;
}

}  // namespace

// Reads the path into steps, then the operator, then the literal, and stops at the first mistake
// with nullopt and the reason in why. The order matters at the end, where the operator is judged
// against the kind of literal.
std::optional<StateCheck> StateCheck::parse(std::string_view path, std::string_view op,
                                            std::string_view value, bool value_quoted,
                                            std::string& why) {
    StateCheck check;
    // Only the first five characters are tested here. "statement" gets past this and is refused by
    // the loop's last branch, since neither '.' nor '[' follows.
    if (path.substr(0, 5) != "state") {
        why =
            "\"" + std::string(path) + "\" is not a value of the state: " + std::string(path_hint);
        return std::nullopt;
    }
    // Each branch must leave i on the start of the next step or at the end. For
    // state.keys["Best.Score"], i goes from 5 to 10 with the step keys, then to 24, the end, with
    // Best.Score as one step, its point being inside quotes.
    for (size_t i = 5; i < path.size();) {
        Step step;
        if (path[i] == '.') {
            const size_t end = path.find_first_of(".[", i + 1);
            step.name = path.substr(
                i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1);
            i = end == std::string_view::npos ? path.size() : end;
        } else if (path[i] == '[' && i + 1 < path.size() && path[i + 1] == '"') {
            step.quoted = true;
            for (i += 2; i < path.size() && path[i] != '"'; ++i) {
                // A backslash makes the next character literal, so a name can hold a quote or a
                // backslash. It knows no other escapes: \n gives the letter n.
                if (path[i] == '\\' && i + 1 < path.size()) ++i;
                step.name += path[i];
            }
            // One test covers both a missing quote, where i has reached the end, and a missing
            // bracket after the quote.
            if (i + 1 >= path.size() || path[i + 1] != ']') {
                why = "\"" + std::string(path) + "\": a [\"name\"] is not closed";
                return std::nullopt;
            }
            i += 2;
        } else if (path[i] == '[') {
            // Without a ']' the name stays empty and all_digits refuses it, so end is a real
            // position by the time i is set from it.
            const size_t end = path.find(']', i);
            if (end != std::string_view::npos) step.name = path.substr(i + 1, end - i - 1);
            if (!all_digits(step.name)) {
                why = "\"" + std::string(path) +
                      "\": write [N] for a list item or [\"name\"] for a member";
                return std::nullopt;
            }
            i = end + 1;
        } else {
            why = "\"" + std::string(path) +
                  "\" is not a value of the state: " + std::string(path_hint);
            return std::nullopt;
        }
        // Catches "state." and "state..x". A quoted empty name is let through, as a JSON object
        // may have a member with an empty key.
        if (step.name.empty() && !step.quoted) {
            why = "\"" + std::string(path) + "\": a step of the path is empty";
            return std::nullopt;
        }
        check.steps_.push_back(std::move(step));
    }

    const auto parsed_op = op_named(op);
    if (!parsed_op) {
        why = "\"" + std::string(op) + "\" is not a comparison (==, !=, <, <=, >, >=)";
        return std::nullopt;
    }
    check.op_ = *parsed_op;

    // Quoted text is taken first, so "true" or "12" in quotes stays a string. Of the bare numbers,
    // 2 and -3 become integers, while 2.0 and 2e3 stay floating. Reading value[0] there is sound
    // because finite_number has refused empty text.
    if (value_quoted)
        check.literal_ = std::string(value);
    else if (value == "true" || value == "false")
        check.literal_ = value == "true";
    else if (value == "null")
        check.literal_ = nullptr;
    else if (const auto number = finite_number(value)) {
        // Whole numbers written without a point stay integers, for exact comparison.
        if (all_digits(value[0] == '-' ? value.substr(1) : value) && std::abs(*number) < 9e15)
            check.literal_ = int64_t(*number);
        else
            check.literal_ = *number;
    } else {
        why = "\"" + std::string(value) + "\" is not a number, a \"string\", true, false or null";
        return std::nullopt;
    }
    // Refusing an order for strings, booleans and null here lets compare() treat such literals as
    // a choice between two operators.
    if (!check.literal_.is_number() && check.op_ != Op::equal && check.op_ != Op::not_equal) {
        why = kind_of(check.literal_) + " compares only with == and !=";
        return std::nullopt;
    }
    // The text shows the literal as it was understood: 2.50 reads as 2.5, and a string gets its
    // quotes back.
    check.path_ = path;
    check.text_ = check.path_ + " " + std::string(op) + " " +
                  check.literal_.dump(-1, ' ', false, Json::error_handler_t::replace);
    return check;
}

// Walks the steps down from the root and returns a pointer into state, so it is good only while
// state lives unchanged. where is the path reached so far and here the one being tried; a failed
// step names both, along with what the container does hold.
const nlohmann::json* StateCheck::find(const Json& state, std::string& why) const {
    const Json* at = &state;
    std::string where = "state";
    for (const Step& step : steps_) {
        const std::string here =
            where +
            (step.quoted
                 ? "[" + Json(step.name).dump(-1, ' ', false, Json::error_handler_t::replace) + "]"
                 : "." + step.name);
        const Json* next = nullptr;
        // The container decides what a bare step means: "0" is a member's name in an object and an
        // index in a list. A quoted step never matches in a list.
        if (at->is_object()) {
            auto it = at->find(step.name);
            if (it != at->end()) next = &*it;
        } else if (at->is_array() && !step.quoted) {
            if (all_digits(step.name)) {
                // A number too large for strtoull comes back as its maximum, which the size test
                // then refuses.
                const size_t index = std::strtoull(step.name.c_str(), nullptr, 10);
                if (index < at->size()) next = &(*at)[index];
            }
        }
        if (!next) {
            why = "the state has no " + here + " (" + where + ": " + contents(*at) + ")";
            return nullptr;
        }
        at = next;
        where = here;
    }
    return at;
}

bool StateCheck::compare(const Json& value) const {
    if (literal_.is_number() != value.is_number() ||
        (!literal_.is_number() && literal_.type() != value.type()))
        return false;
    if (!literal_.is_number()) return op_ == Op::equal ? value == literal_ : value != literal_;
    // Equality is settled first and the order built on it, so values within the margin are never
    // also less or greater. A stored 0.1f is slightly above 0.1, yet > 0.1 is false and >= 0.1 is
    // true.
    const bool equal = numbers_equal(value, literal_);
    const bool less = !equal && value.get<double>() < literal_.get<double>();
    switch (op_) {
        case Op::equal:
            return equal;
        case Op::not_equal:
            return !equal;
        case Op::less:
            return less;
        case Op::less_equal:
            return less || equal;
        case Op::greater:
            return !less && !equal;
        case Op::greater_equal:
            return !less;
    }
    return false;
}

// why is written only on failure: by find() when the path leads nowhere, otherwise here with the
// value found.
bool StateCheck::holds(const Json& state, std::string& why) const {
    const Json* value = find(state, why);
    if (!value) return false;
    if (compare(*value)) return true;
    // Adds the kind when that is what differs: for state.level >= 2 with a string in the state,
    // the message reads: state.level is "2" (a string).
    const bool same_kind = value->is_number() == literal_.is_number() &&
                           (literal_.is_number() || value->type() == literal_.type());
    why = path_ + " is " + value->dump() + (same_kind ? "" : " (" + kind_of(*value) + ")");
    return false;
}

}  // namespace bi

/*
 * Parses a strict form of JSON in one pass into nlohmann values, telling an optional listener of
 * each string value and finished object on the way. `document` descends through `value`, which
 * picks a reader by the first character. The readers share the cursor `at_` and on success leave
 * it just past what they read. The first false travels straight up and refuses the whole text,
 * which may leave `out` partly filled. `tell_json` makes the same kinds of calls for a value that
 * already exists.
 */
#include "platform/core/PlainJson.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace bi {

namespace {

class PlainParser {
public:
    // Only pointers into `text` are kept, so it must outlive the parser.
    PlainParser(std::string_view text, int max_depth, JsonListener* listener)
        : at_(text.data()),
          end_(text.data() + text.size()),
          max_depth_(max_depth),
          listener_(listener) {}

    bool document(nlohmann::json& out) {
        skip_space();
        if (!value(out, 0)) return false;
        skip_space();
        // Anything but white space after the value refuses the text.
        return at_ == end_;
    }

private:
    bool more() const { return at_ != end_; }

    void skip_space() {
        while (more() && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }

    bool word(std::string_view w) {
        // What follows the word is not looked at: in "truex" the x is refused by the caller, which
        // wants a comma, a closing bracket or the end.
        if (size_t(end_ - at_) < w.size() || std::string_view(at_, w.size()) != w) return false;
        at_ += w.size();
        return true;
    }

    bool value(nlohmann::json& out, int depth) {
        if (!more()) return false;
        switch (*at_) {
            case '{':
                // The outermost container has depth 1, so a `max_depth` of 2 takes [[1]] and
                // refuses [[[1]]]. The limit also bounds the recursion.
                return object(out, depth + 1);
            case '[':
                return array(out, depth + 1);
            case '"': {
                std::string text;
                if (!string(text)) return false;
                out = std::move(text);
                // The listener is given the string stored in the result, as `text` has been moved
                // from and ends with this block.
                if (listener_) listener_->string_value(out.get_ref<const std::string&>());
                return true;
            }
            case 't':
                // The assignment yields a json value, so the comma puts true in its place.
                return word("true") && (out = true, true);
            case 'f':
                return word("false") && (out = false, true);
            case 'n':
                return word("null") && (out = nullptr, true);
            default:
                return number(out);
        }
    }

    bool object(nlohmann::json& out, int depth) {
        if (depth > max_depth_) return false;
        ++at_;
        out = nlohmann::json::object();
        auto& members = out.get_ref<nlohmann::json::object_t&>();
        skip_space();
        if (more() && *at_ == '}') return ++at_, read_whole(members);
        for (;;) {
            std::string key;
            // A key must follow each comma, so {"a":1,} fails here on the closing brace.
            if (!more() || *at_ != '"' || !string(key)) return false;
            skip_space();
            if (!more() || *at_ != ':') return false;
            ++at_;
            skip_space();
            // A repeated key finds the same member again and the later value replaces the earlier,
            // though the listener has by then heard the strings of both.
            if (!value(members[std::move(key)], depth)) return false;
            skip_space();
            if (!more()) return false;
            if (*at_ == '}') return ++at_, read_whole(members);
            if (*at_ != ',') return false;
            ++at_;
            skip_space();
        }
    }

    bool read_whole(const nlohmann::json::object_t& members) {
        // Runs after the closing brace, so inner objects are told before the one that holds them.
        if (listener_) listener_->object_read(members);
        return true;
    }

    bool array(nlohmann::json& out, int depth) {
        if (depth > max_depth_) return false;
        ++at_;
        out = nlohmann::json::array();
        auto& items = out.get_ref<nlohmann::json::array_t&>();
        skip_space();
        if (more() && *at_ == ']') return ++at_, true;
        for (;;) {
            // In [1,] the closing bracket reaches `number` as a value and is refused. The new
            // item's reference holds while it is read, since nested values never grow this array.
            if (!value(items.emplace_back(), depth)) return false;
            skip_space();
            if (!more()) return false;
            if (*at_ == ']') return ++at_, true;
            if (*at_ != ',') return false;
            ++at_;
            skip_space();
        }
    }

    // The continuation bytes of a UTF-8 sequence led by `lead`, the second byte's range checked
    // apart (it excludes overlong forms, surrogates and code points past U+10FFFF).
    bool utf8_sequence(unsigned char lead) {
        int continuations;
        // These bounds apply to the second byte only: E0 80 80 fails as 80 is below A0, and ED A0
        // 80, a surrogate, as A0 is above 9F.
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuations = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuations = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuations = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            // Stray continuation bytes, C0, C1 and F5 upwards cannot lead a sequence.
            return false;
        }
        ++at_;
        for (int i = 0; i < continuations; ++i, ++at_, low = 0x80, high = 0xBF) {
            if (!more()) return false;
            const auto c = static_cast<unsigned char>(*at_);
            if (c < low || c > high) return false;
        }
        return true;
    }

    bool string(std::string& out) {
        ++at_;
        // `run` marks the start of text not yet copied, so plain stretches are appended whole: for
        // ab\ncd first "ab", then the line feed, then "cd".
        const char* run = at_;
        for (;;) {
            if (!more()) return false;
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                out.append(run, at_);
                ++at_;
                return true;
            }
            // Raw control characters, line breaks among them, must be written as escapes.
            if (c < 0x20) return false;
            if (c >= 0x80) {
                if (!utf8_sequence(c)) return false;
                // The cursor is already past the sequence, whose bytes stay in the current run.
                continue;
            }
            if (c != '\\') {
                ++at_;
                continue;
            }
            out.append(run, at_);
            if (++at_ == end_) return false;
            switch (*at_) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                default:
                    return false;  // \u and anything else
            }
            // The next run starts after the escape letter, so the escape itself is never copied.
            run = ++at_;
        }
    }

    bool digits() {
        const char* first = at_;
        while (more() && *at_ >= '0' && *at_ <= '9') ++at_;
        return at_ != first;
    }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?: an integer without the fraction and the
    // exponent (signed when negative), else a double.
    bool number(nlohmann::json& out) {
        const char* first = at_;
        // `value` has made sure that a character is there. Any character that starts no other
        // value ends up here too and is refused below.
        const bool negative = *at_ == '-';
        if (negative) ++at_;
        if (!more() || *at_ < '0' || *at_ > '9') return false;
        // A leading zero stands alone: "012" reads as 0 and leaves "12", which the caller refuses.
        if (*at_ == '0')
            ++at_;
        else
            digits();
        bool integer = true;
        if (more() && *at_ == '.') {
            ++at_;
            if (!digits()) return false;
            integer = false;
        }
        if (more() && (*at_ == 'e' || *at_ == 'E')) {
            ++at_;
            if (more() && (*at_ == '+' || *at_ == '-')) ++at_;
            if (!digits()) return false;
            integer = false;
        }
        // "-5" is stored signed, "5" unsigned, and "5.0" or "5e0" as a double.
        if (integer && negative) return store<std::int64_t>(first, out);
        if (integer) return store<std::uint64_t>(first, out);
        return store<double>(first, out);
    }

    template <class T>
    bool store(const char* first, nlohmann::json& out) {
        T v{};
        const auto [end, error] = std::from_chars(first, at_, v);
        // An integer too large for its type fails instead of turning into a double:
        // 18446744073709551616 is one past the unsigned limit. 1e999 is refused likewise.
        if (error != std::errc() || end != at_) return false;
        out = v;
        return true;
    }

    const char* at_;
    const char* end_;
    int max_depth_;
    JsonListener* listener_;
};

}  // namespace

bool parse_plain_json(std::string_view text, nlohmann::json& out, int max_depth,
                      JsonListener* listener) {
    return PlainParser(text, max_depth, listener).document(out);
}

void tell_json(const nlohmann::json& j, JsonListener& listener) {
    if (j.is_string()) {
        listener.string_value(j.get_ref<const std::string&>());
    } else if (j.is_array()) {
        for (const auto& item : j) tell_json(item, listener);
    } else if (j.is_object()) {
        // Members are told before their object, as in parsing, but in the map's key order instead
        // of the text's. The keys themselves are not reported as strings.
        for (const auto& item : j) tell_json(item, listener);
        listener.object_read(j.get_ref<const nlohmann::json::object_t&>());
    }
}

}  // namespace bi

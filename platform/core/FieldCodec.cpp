/*
 * Checks one parsed JSON value for kind and range and hands it over as a plain C++ value, for the
 * codec templates to store. The integer, float, enumeration and vector codecs pass a local and
 * assign the field only on true; the bool and string codecs pass the field itself, which is left
 * alone on failure. Every refusal goes out through `ctx.fail`, whose result is returned as the
 * reader's own.
 */
#include "platform/core/FieldCodec.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace bi::field_json {

bool read_bool(const Json& j, bool& out, ReadContext& ctx) {
    if (!j.is_boolean()) return ctx.fail("expected true or false");
    out = j.get<bool>();
    return true;
}

bool read_integer(const Json& j, int64_t lowest, uint64_t highest, uint64_t& bits,
                  ReadContext& ctx) {
    if (!j.is_number_integer()) return ctx.fail("expected an integer");
    bool fits = false;
    // Non-negative values may exceed the int64_t range, so they are read and compared as unsigned.
    if (j.is_number_unsigned()) {
        bits = j.get<uint64_t>();
        fits = bits <= highest;
    } else {
        const int64_t value = j.get<int64_t>();
        // For a uint8_t field the range is -128 to 255: -1 sets all 64 bits here, and the codec's
        // cast down to the field's type gives 255.
        bits = uint64_t(value);
        // A negative value needs only the lower bound; cast to unsigned it would look huge and
        // fail against `highest`.
        fits = value >= lowest && (value < 0 || uint64_t(value) <= highest);
    }
    if (!fits)
        return ctx.fail("integer out of range (" + std::to_string(lowest) + " to " +
                        std::to_string(highest) + ")");
    return true;
}

bool read_number(const Json& j, double largest, double& out, ReadContext& ctx) {
    if (!j.is_number()) return ctx.fail("expected a number");
    const double value = j.get<double>();
    // A stored integer stays below 1.9e19, far inside float's 3.4e38, so only floating-point
    // values are checked.
    if (j.is_number_float() && !(std::isfinite(value) && std::abs(value) <= largest))
        return ctx.fail("number out of range");
    out = value;
    return true;
}

bool read_enum(const Json& j, const char* const* names, size_t count, size_t& index,
               ReadContext& ctx) {
    if (j.is_number_integer()) {
        const bool negative = !j.is_number_unsigned() && j.get<int64_t>() < 0;
        if (!negative && j.get<uint64_t>() < count) {
            index = size_t(j.get<uint64_t>());
            return true;
        }
        // `count` must be above 0 or the subtraction wraps; the enumeration codec asserts it.
        return ctx.fail("expected a name or an integer from 0 to " + std::to_string(count - 1));
    }
    if (!j.is_string()) return ctx.fail("expected a name or an integer");
    const auto& name = j.get_ref<const std::string&>();
    for (size_t i = 0; i < count; ++i) {
        if (name == names[i]) {
            index = i;
            return true;
        }
    }
    return ctx.fail("unknown value \"" + name + "\"");
}

bool read_string(const Json& j, std::string& out, ReadContext& ctx) {
    if (!j.is_string()) return ctx.fail("expected a string");
    out = j.get<std::string>();
    return true;
}

namespace {

bool read_hex(const std::string& s, float* out, ReadContext& ctx) {
    // The digits are checked first because `stoi` would accept a sign or a space and stop quietly
    // at a bad character.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return ctx.fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    // "#FF8000" has size 7, so i runs 0, 2, 4 and writes 1, 128/255 and 0; the fourth float keeps
    // what the caller put there.
    for (size_t i = 0; i + 1 < s.size(); i += 2)
        out[i / 2] = float(std::stoi(s.substr(1 + i, 2), nullptr, 16)) / 255.f;
    return true;
}

}  // namespace

bool read_floats(const Json& j, int n, float* out, ReadContext& ctx) {
    if (n == 4 && j.is_string()) return read_hex(j.get_ref<const std::string&>(), out, ctx);
    const bool colour_without_alpha = n == 4 && j.is_array() && j.size() == 3;
    if (!j.is_array() || (j.size() != size_t(n) && !colour_without_alpha))
        return ctx.fail("expected an array of " + std::to_string(n) + " numbers");
    // Three numbers for a colour leave the last entry at 1, an opaque alpha. `n` must not exceed
    // the four entries.
    float values[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return ctx.fail("expected an array of numbers");
        double value = 0;
        if (!read_number(j[i], std::numeric_limits<float>::max(), value, ctx)) return false;
        values[i] = float(value);
    }
    // Copied only once every item has passed, so a bad item leaves `out` unchanged.
    std::copy(values, values + n, out);
    return true;
}

bool read_path(const Json& j, std::string& path, bool& is_null, const char* expected,
               ReadContext& ctx) {
    is_null = j.is_null();
    if (is_null) return true;
    if (!j.is_string()) return ctx.fail(expected);
    path = j.get<std::string>();
    return true;
}

bool read_array(const Json& j, size_t& size, ReadContext& ctx) {
    if (!j.is_array()) return ctx.fail("expected an array");
    size = j.size();
    return true;
}

// The index must be below the size given by `read_array`, as the const `operator[]` does not check
// it. The reference points into `j`.
const Json& item(const Json& j, size_t i) {
    return j[i];
}

}  // namespace bi::field_json

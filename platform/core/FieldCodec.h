#pragma once
// How each kind of field value is read from a scene file and copied when a template is cloned.
// A field type is supported when FieldCodec<T> has `read` and `copy`; the component registry
// picks the codec from the member pointer's type, so the compiler checks every registration.

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/AssetCache.h"
#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace bi {

using Json = nlohmann::json;

// Names for an enumeration's values in files, in the order of their values from 0; every
// enumeration a field holds has one.
template <class E>
struct EnumNames {
    static constexpr const char* const* names = nullptr;
    static constexpr size_t count = 0;
};

template <class T, class = void>
struct FieldCodec;

// Plain values copy as they are.
template <class T>
struct ValueCopy {
    static void copy(const T& src, T& dst, const CloneMap&) { dst = src; }
};

template <>
struct FieldCodec<bool> : ValueCopy<bool> {
    static bool read(const Json& j, bool& out, ReadContext& ctx) {
        if (!j.is_boolean()) return ctx.fail("expected true or false");
        out = j.get<bool>();
        return true;
    }
};

// Whether a JSON integer fits T; a value that does not would wrap into one no code expects.
template <class T>
bool integer_fits(const Json& j) {
    return j.is_number_unsigned() ? std::in_range<T>(j.get<uint64_t>()) : std::in_range<T>(j.get<int64_t>());
}

// Masks are written as signed numbers too (-1 for every bit): an unsigned field takes its
// signed twin's range as well.
template <class T>
bool field_integer_fits(const Json& j) {
    if constexpr (std::is_unsigned_v<T>) return integer_fits<T>(j) || integer_fits<std::make_signed_t<T>>(j);
    else return integer_fits<T>(j);
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : ValueCopy<T> {
    static bool read(const Json& j, T& out, ReadContext& ctx) {
        if (!j.is_number_integer()) return ctx.fail("expected an integer");
        if (!field_integer_fits<T>(j)) {
            using Lowest = std::conditional_t<std::is_unsigned_v<T>, std::make_signed_t<T>, T>;
            return ctx.fail("integer out of range (" + std::to_string(std::numeric_limits<Lowest>::min()) + " to " +
                            std::to_string(std::numeric_limits<T>::max()) + ")");
        }
        out = j.is_number_unsigned() ? T(j.get<uint64_t>()) : T(j.get<int64_t>());
        return true;
    }
};

// A number that T holds as a finite value (a float field refuses 1e300 rather than become inf).
template <class T>
bool number_fits(const Json& j) {
    if (!j.is_number_float()) return true;
    const double d = j.get<double>();
    return std::isfinite(d) && std::abs(d) <= double(std::numeric_limits<T>::max());
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> : ValueCopy<T> {
    static bool read(const Json& j, T& out, ReadContext& ctx) {
        if (!j.is_number()) return ctx.fail("expected a number");
        if (!number_fits<T>(j)) return ctx.fail("number out of range");
        out = j.get<T>();
        return true;
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : ValueCopy<E> {
    static bool read(const Json& j, E& out, ReadContext& ctx) {
        static_assert(EnumNames<E>::count > 0, "an enumeration read from files needs its EnumNames");
        if (j.is_number_integer()) {
            // Only the named values: any other number would be a state no code expects.
            if (!integer_fits<size_t>(j) || j.get<size_t>() >= EnumNames<E>::count)
                return ctx.fail("expected a name or an integer from 0 to " + std::to_string(EnumNames<E>::count - 1));
            out = E(j.get<size_t>());
            return true;
        }
        if (j.is_string()) {
            for (size_t i = 0; i < EnumNames<E>::count; ++i) {
                if (j.get<std::string>() == EnumNames<E>::names[i]) {
                    out = E(i);
                    return true;
                }
            }
            return ctx.fail("unknown value \"" + j.get<std::string>() + "\"");
        }
        return ctx.fail("expected a name or an integer");
    }
};

template <>
struct FieldCodec<std::string> : ValueCopy<std::string> {
    static bool read(const Json& j, std::string& out, ReadContext& ctx) {
        if (!j.is_string()) return ctx.fail("expected a string");
        out = j.get<std::string>();
        return true;
    }
};

// Vectors read from arrays of numbers; colours also from "#RRGGBB" or "#RRGGBBAA".
template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> : ValueCopy<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static bool read(const Json& j, V& out, ReadContext& ctx) {
        if (N == 4 && j.is_string()) return read_hex(j.get<std::string>(), out, ctx);
        const bool colour_without_alpha = N == 4 && j.is_array() && j.size() == 3;
        if (!j.is_array() || (j.size() != size_t(N) && !colour_without_alpha))
            return ctx.fail("expected an array of " + std::to_string(N) + " numbers");
        V v(1);
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return ctx.fail("expected an array of numbers");
            if (!number_fits<float>(j[i])) return ctx.fail("number out of range");
            v[int(i)] = j[i].get<float>();
        }
        out = v;
        return true;
    }
    static bool read_hex(const std::string& s, V& out, ReadContext& ctx) {
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
            s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            return ctx.fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        V v(1);
        for (size_t i = 0; i + 1 < s.size(); i += 2)
            v[int(i / 2)] = float(std::stoi(s.substr(1 + i, 2), nullptr, 16)) / 255.f;
        out = v;
        return true;
    }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<glm::quat> : ValueCopy<glm::quat> {
    static bool read(const Json& j, glm::quat& out, ReadContext& ctx) {
        glm::vec3 degrees;
        if (!FieldCodec<glm::vec3>::read(j, degrees, ctx)) return false;
        out = euler_degrees(degrees);
        return true;
    }
};

// A reference names an object by path from the file's top ("Canvas/StartScreen/Play"); for a
// component reference the named object must carry that component. null leaves it empty.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool read(const Json& j, Ref<T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_string()) return ctx.fail("expected an object path or null");
        ctx.defer_ref(j.get<std::string>(), [&out](GameObject& target, std::string& why) {
            if constexpr (std::is_same_v<T, GameObject>) {
                out = Ref<T>(&target);
            } else {
                T* component = target.get_component<T>();
                if (!component) {
                    why = "has no component of the referenced type";
                    return false;
                }
                out = Ref<T>(component);
            }
            return true;
        });
        return true;
    }
    static void copy(const Ref<T>& src, Ref<T>& dst, const CloneMap& map) { dst = map.remap(src); }
};

// An asset names a file under the content folder; it is loaded once and shared.
template <class T>
struct FieldCodec<std::shared_ptr<T>> : ValueCopy<std::shared_ptr<T>> {
    static bool read(const Json& j, std::shared_ptr<T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_string()) return ctx.fail("expected an asset path or null");
        if (!ctx.assets()) return ctx.fail("assets cannot be loaded here");
        std::string why;
        out = ctx.assets()->load<T>(j.get<std::string>(), why);
        if (!out) return ctx.fail(why);
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool read(const Json& j, std::vector<T>& out, ReadContext& ctx) {
        if (!j.is_array()) return ctx.fail("expected an array");
        // Grow first so that deferred references bind to elements that no longer move.
        std::vector<T> values(j.size());
        out.swap(values);
        for (size_t i = 0; i < j.size(); ++i) {
            ReadContext::Scope at(ctx, i);
            if (!FieldCodec<T>::read(j[i], out[i], ctx)) return false;
        }
        return true;
    }
    static void copy(const std::vector<T>& src, std::vector<T>& dst, const CloneMap& map) {
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldCodec<T>::copy(src[i], dst[i], map);
    }
};

}  // namespace bi

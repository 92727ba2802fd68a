#pragma once
// How each kind of field value is read from a scene file and copied when a template is cloned.
// A field type is supported when FieldCodec<T> has `read` and `copy`; the component registry
// picks the codec from the member pointer's type, so the compiler checks every registration.
// The JSON values themselves are read in FieldCodec.cpp: this header, which every component's
// registration includes, sees only the JSON library's forward declarations.

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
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

// The readers behind the codecs. Each reports its failure through `ctx` and returns false.
namespace field_json {
bool read_bool(const Json& j, bool& out, ReadContext& ctx);
// An integer from `lowest` to `highest`, as the bits of its two's complement.
bool read_integer(const Json& j, int64_t lowest, uint64_t highest, uint64_t& bits,
                  ReadContext& ctx);
// A number that stays finite within +-`largest`.
bool read_number(const Json& j, double largest, double& out, ReadContext& ctx);
// A name from `names` or its index.
bool read_enum(const Json& j, const char* const* names, size_t count, size_t& index,
               ReadContext& ctx);
bool read_string(const Json& j, std::string& out, ReadContext& ctx);
// `n` floats from an array of n numbers; a colour (n == 4) also from 3 numbers or "#RRGGBB(AA)".
// Values not given stay 1.
bool read_floats(const Json& j, int n, float* out, ReadContext& ctx);
// A path string, or null (`is_null`); anything else fails with `expected`.
bool read_path(const Json& j, std::string& path, bool& is_null, const char* expected,
               ReadContext& ctx);
// The length of an array, and its items.
bool read_array(const Json& j, size_t& size, ReadContext& ctx);
const Json& item(const Json& j, size_t i);
}  // namespace field_json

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
        return field_json::read_bool(j, out, ctx);
    }
};

// Masks are written as signed numbers too (-1 for every bit): an unsigned field takes its
// signed twin's range as well. A value out of range would wrap into one no code expects.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
    : ValueCopy<T> {
    static bool read(const Json& j, T& out, ReadContext& ctx) {
        using Lowest = std::conditional_t<std::is_unsigned_v<T>, std::make_signed_t<T>, T>;
        uint64_t bits = 0;
        if (!field_json::read_integer(j, std::numeric_limits<Lowest>::min(),
                                      std::numeric_limits<T>::max(), bits, ctx))
            return false;
        out = T(bits);
        return true;
    }
};

// A float field refuses 1e300 rather than become inf.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> : ValueCopy<T> {
    static bool read(const Json& j, T& out, ReadContext& ctx) {
        double value = 0;
        if (!field_json::read_number(j, double(std::numeric_limits<T>::max()), value, ctx))
            return false;
        out = T(value);
        return true;
    }
};

// Only the named values: any other number would be a state no code expects.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : ValueCopy<E> {
    static bool read(const Json& j, E& out, ReadContext& ctx) {
        static_assert(EnumNames<E>::count > 0,
                      "an enumeration read from files needs its EnumNames");
        size_t index = 0;
        if (!field_json::read_enum(j, EnumNames<E>::names, EnumNames<E>::count, index, ctx))
            return false;
        out = E(index);
        return true;
    }
};

template <>
struct FieldCodec<std::string> : ValueCopy<std::string> {
    static bool read(const Json& j, std::string& out, ReadContext& ctx) {
        return field_json::read_string(j, out, ctx);
    }
};

// Vectors read from arrays of numbers; colours also from "#RRGGBB" or "#RRGGBBAA".
template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>>
    : ValueCopy<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static bool read(const Json& j, V& out, ReadContext& ctx) {
        V v(1);
        if (!field_json::read_floats(j, N, glm::value_ptr(v), ctx)) return false;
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
        std::string path;
        bool is_null = false;
        if (!field_json::read_path(j, path, is_null, "expected an object path or null", ctx))
            return false;
        if (is_null) {
            out.reset();
            return true;
        }
        ctx.defer_ref(std::move(path), [&out](GameObject& target, std::string& why) {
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
        std::string path;
        bool is_null = false;
        if (!field_json::read_path(j, path, is_null, "expected an asset path or null", ctx))
            return false;
        if (is_null) {
            out.reset();
            return true;
        }
        if (!ctx.assets()) return ctx.fail("assets cannot be loaded here");
        std::string why;
        out = ctx.assets()->load<T>(path, why);
        if (!out) return ctx.fail(why);
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool read(const Json& j, std::vector<T>& out, ReadContext& ctx) {
        size_t size = 0;
        if (!field_json::read_array(j, size, ctx)) return false;
        // Grow first so that deferred references bind to elements that no longer move.
        std::vector<T> values(size);
        out.swap(values);
        for (size_t i = 0; i < size; ++i) {
            ReadContext::Scope at(ctx, i);
            if (!FieldCodec<T>::read(field_json::item(j, i), out[i], ctx)) return false;
        }
        return true;
    }
    static void copy(const std::vector<T>& src, std::vector<T>& dst, const CloneMap& map) {
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldCodec<T>::copy(src[i], dst[i], map);
    }
};

}  // namespace bi

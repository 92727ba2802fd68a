#pragma once
// The table of component types: name, factory, execution order, fields (for scene files and
// cloning), and the methods and sequences that can be called by name. Each component type
// registers itself once, in a static `reflect` function next to its declaration:
//
//   void Seeker::reflect(bi::TypeBuilder<Seeker>& t) {
//       t.order(-10);
//       t.field("speed", &Seeker::speed);
//       t.method("StartHunting", &Seeker::StartHunting);
//       t.method("ToggleRadar", &Seeker::ToggleRadar);  // void ToggleRadar(bool)
//       t.sequence("Countdown", &Seeker::Countdown);
//   }
//   registry.add<Seeker>("Seeker");

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Sequence.h"

namespace bi {

// A field of some owner type (a component, or a plain record nested in one).
struct FieldInfo {
    std::string name;
    std::function<bool(void* owner, const Json&, ReadContext&)> read;
    std::function<void(const void* src, void* dst, const CloneMap&)> copy;
};

class FieldTable {
public:
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* find(std::string_view name) const;
    void add(FieldInfo f);
    // Reads every key of a JSON object into the owner; unknown keys are errors.
    bool read_object(void* owner, const Json& j, ReadContext& ctx,
                     std::initializer_list<std::string_view> skip_keys = {}) const;
    // The same for a plain record, which must be an object.
    bool read_record(void* owner, const Json& j, ReadContext& ctx) const;
    void copy_all(const void* src, void* dst, const CloneMap& map) const;

private:
    std::vector<FieldInfo> fields_;
};

template <class Owner>
class FieldBuilder {
public:
    explicit FieldBuilder(FieldTable& table) : table_(table) {}

    template <class Base, class V>
    FieldBuilder& field(std::string name, V Base::*member) {
        static_assert(std::is_base_of_v<Base, Owner>);
        table_.add({std::move(name),
                    [member](void* o, const Json& j, ReadContext& ctx) {
                        return FieldCodec<V>::read(j, static_cast<Owner*>(o)->*member, ctx);
                    },
                    [member](const void* s, void* d, const CloneMap& map) {
                        FieldCodec<V>::copy(static_cast<const Owner*>(s)->*member,
                                            static_cast<Owner*>(d)->*member, map);
                    }});
        return *this;
    }

protected:
    FieldTable& table_;
};

// The one argument a method called by name may take (a button's listener gives it in the scene
// file). An integer also fits a float parameter; nothing else converts.
using MethodArgument = std::variant<bool, int, float, std::string>;

// A method with one parameter; `parameter` is the index in MethodArgument of its type.
struct MethodWithArgument {
    size_t parameter = 0;
    // Expects an argument that fits (argument_fits).
    std::function<void(Component&, const MethodArgument&)> call;
};

bool argument_fits(const MethodArgument& argument, size_t parameter);
// "true or false", "an integer", "a number", "a string".
std::string_view argument_kind(size_t parameter);

template <class V>
constexpr size_t argument_index() {
    if constexpr (std::is_same_v<V, bool>)
        return 0;
    else if constexpr (std::is_same_v<V, int>)
        return 1;
    else if constexpr (std::is_same_v<V, float>)
        return 2;
    else {
        static_assert(std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>,
                      "a method called by name takes bool, int, float or string");
        return 3;
    }
}

template <class V>
V argument_as(const MethodArgument& argument) {
    if constexpr (std::is_same_v<V, float>)
        if (const int* i = std::get_if<int>(&argument)) return float(*i);
    return std::get<V>(argument);
}

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    int execution_order = 0;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    // The component as the exact registered type, which is what field accessors expect.
    void* (*owner_of)(Component*) = nullptr;
    FieldTable fields;
    std::unordered_map<std::string, std::function<void(Component&)>> methods;
    std::unordered_map<std::string, MethodWithArgument> methods_with_argument;
    std::unordered_map<std::string, std::function<Sequence(Component&)>> sequences;
    // Which per-frame hooks the type overrides; the scene dispatches only to those.
    bool has_frame = true, has_late_frame = true, has_fixed_frame = true;
    // Likewise for the trigger hooks, which the physics world calls only where overridden.
    bool has_trigger_enter = true, has_trigger_stay = true, has_trigger_leave = true;
};

template <class T>
class TypeBuilder : public FieldBuilder<T> {
public:
    explicit TypeBuilder(TypeInfo& info) : FieldBuilder<T>(info.fields), info_(info) {}

    TypeBuilder& order(int execution_order) {
        info_.execution_order = execution_order;
        return *this;
    }
    template <class Base>
    TypeBuilder& method(const std::string& name, void (Base::*m)()) {
        info_.methods[name] = [m](Component& c) { (static_cast<T&>(c).*m)(); };
        return *this;
    }
    // A method of one bool, int, float or string parameter (by value or const reference; a
    // string_view sees the argument's string).
    template <class Base, class A>
    TypeBuilder& method(const std::string& name, void (Base::*m)(A)) {
        using Parameter = std::remove_cvref_t<A>;
        using V =
            std::conditional_t<std::is_same_v<Parameter, std::string_view>, std::string, Parameter>;
        info_.methods_with_argument[name] = {argument_index<V>(),
                                             [m](Component& c, const MethodArgument& a) {
                                                 (static_cast<T&>(c).*m)(argument_as<V>(a));
                                             }};
        return *this;
    }
    template <class Base>
    TypeBuilder& sequence(const std::string& name, Sequence (Base::*m)()) {
        info_.sequences[name] = [m](Component& c) { return (static_cast<T&>(c).*m)(); };
        return *this;
    }
    // Registers the fields, methods and sequences of a registered base class's reflect.
    template <class Base>
    TypeBuilder& inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        TypeInfo base;
        TypeBuilder<Base> builder(base);
        Base::reflect(builder);
        info_.execution_order = base.execution_order;
        for (const FieldInfo& f : base.fields.fields()) {
            // The base's accessors expect a Base*; owners arrive as T*.
            info_.fields.add({f.name,
                              [read = f.read](void* o, const Json& j, ReadContext& ctx) {
                                  return read(static_cast<Base*>(static_cast<T*>(o)), j, ctx);
                              },
                              [copy = f.copy](const void* s, void* d, const CloneMap& map) {
                                  copy(static_cast<const Base*>(static_cast<const T*>(s)),
                                       static_cast<Base*>(static_cast<T*>(d)), map);
                              }});
        }
        info_.methods.insert(base.methods.begin(), base.methods.end());
        info_.methods_with_argument.insert(base.methods_with_argument.begin(),
                                           base.methods_with_argument.end());
        info_.sequences.insert(base.sequences.begin(), base.sequences.end());
        return *this;
    }

private:
    TypeInfo& info_;
};

// Plain records inside components (a colour entry, a step of a strip) register their fields
// the same way through a static `reflect(bi::FieldBuilder<R>&)`.
template <class R>
const FieldTable& record_fields() {
    static const FieldTable table = [] {
        FieldTable t;
        FieldBuilder<R> b(t);
        R::reflect(b);
        return t;
    }();
    return table;
}

template <class R>
struct FieldCodec<R, std::void_t<decltype(R::reflect(std::declval<FieldBuilder<R>&>()))>> {
    static bool read(const Json& j, R& out, ReadContext& ctx) {
        return record_fields<R>().read_record(&out, j, ctx);
    }
    static void copy(const R& src, R& dst, const CloneMap& map) {
        record_fields<R>().copy_all(&src, &dst, map);
    }
};

class ComponentRegistry {
public:
    template <class T>
    TypeInfo& add(std::string name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = std::move(name);
        info->type = typeid(T);
        if constexpr (!std::is_abstract_v<T>) info->create = [] { return std::make_unique<T>(); };
        info->owner_of = [](Component* c) -> void* { return static_cast<T*>(c); };
        info->has_frame = !std::is_same_v<decltype(&T::on_frame), void (Component::*)()>;
        info->has_late_frame = !std::is_same_v<decltype(&T::on_late_frame), void (Component::*)()>;
        info->has_fixed_frame =
            !std::is_same_v<decltype(&T::on_fixed_frame), void (Component::*)()>;
        using TriggerHook = void (Component::*)(Collider&);
        info->has_trigger_enter = !std::is_same_v<decltype(&T::on_trigger_enter), TriggerHook>;
        info->has_trigger_stay = !std::is_same_v<decltype(&T::on_trigger_stay), TriggerHook>;
        info->has_trigger_leave = !std::is_same_v<decltype(&T::on_trigger_leave), TriggerHook>;
        if constexpr (requires(TypeBuilder<T> & b) { T::reflect(b); }) {
            TypeBuilder<T> builder(*info);
            T::reflect(builder);
        }
        return insert(std::move(info));
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    std::vector<std::string> names() const;

private:
    TypeInfo& insert(std::unique_ptr<TypeInfo> info);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::vector<std::unique_ptr<TypeInfo>> retired_;  // replaced, still named by older components
    // Looked up by the names read from files, without copying them.
    struct NameHash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    std::unordered_map<std::string, TypeInfo*, NameHash, std::equal_to<>> by_name_;
    std::unordered_map<std::type_index, TypeInfo*> by_type_;
};

}  // namespace bi

/*
 * Looks up component types, their fields and method arguments, and reads JSON into objects through
 * them. insert keeps each TypeInfo in types_ and points by_name_ and by_type_ at it; both find
 * overloads return those pointers. Field accessors get their owner as void*, so it must be exactly
 * the type they cast to.
 */
#include "platform/core/ComponentRegistry.h"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace bi {

// The variant index must equal the parameter's index, except that an int may go to a float
// parameter, where argument_as converts it: 3 fits a float, but 3.0f does not fit an int.
bool argument_fits(const MethodArgument& argument, size_t parameter) {
    return argument.index() == parameter ||
           (parameter == argument_index<float>() && std::holds_alternative<int>(argument));
}

std::string_view argument_kind(size_t parameter) {
    constexpr std::string_view kinds[] = {"true or false", "an integer", "a number", "a string"};
    return parameter < std::size(kinds) ? kinds[parameter] : "an unknown kind";
}

const FieldInfo* FieldTable::find(std::string_view name) const {
    auto it = std::find_if(fields_.begin(), fields_.end(),
                           [&](const FieldInfo& f) { return f.name == name; });
    // The pointer goes into fields_, so a later add may leave it dangling.
    return it == fields_.end() ? nullptr : &*it;
}

void FieldTable::add(FieldInfo f) {
    // Scene files use these keys for the component itself; a field by that name could never be set.
    if (f.name == "type" || f.name == "enabled")
        throw std::logic_error("a component field cannot be named \"" + f.name + "\"");
    // A derived type may register a field again to change how it reads; the last one wins.
    auto it = std::find_if(fields_.begin(), fields_.end(),
                           [&](const FieldInfo& e) { return e.name == f.name; });
    if (it != fields_.end())
        *it = std::move(f);
    else
        fields_.push_back(std::move(f));
}

// Stops at the first failure. Fields read before it keep their new values, since the accessors
// write straight into the owner.
bool FieldTable::read_object(void* owner, const Json& j, ReadContext& ctx,
                             std::initializer_list<std::string_view> skip_keys) const {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::find(skip_keys.begin(), skip_keys.end(), it.key()) != skip_keys.end()) continue;
        ReadContext::Scope at(ctx, it.key());
        const FieldInfo* f = find(it.key());
        if (!f) return ctx.fail("unknown field \"" + it.key() + "\"");
        ctx.forget_refs_here();
        if (!f->read(owner, it.value(), ctx)) return false;
    }
    return true;
}

bool FieldTable::read_record(void* owner, const Json& j, ReadContext& ctx) const {
    // A null would pass as an empty object, and key() throws on an array's iterator, so the shape
    // is checked before the walk.
    if (!j.is_object()) return ctx.fail("expected an object");
    return read_object(owner, j, ctx);
}

void FieldTable::copy_all(const void* src, void* dst, const CloneMap& map) const {
    for (const auto& f : fields_) f.copy(src, dst, map);
}

const TypeInfo* ComponentRegistry::find(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::find(std::type_index type) const {
    auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& t : types_) out.push_back(t->name);
    std::sort(out.begin(), out.end());
    return out;
}

TypeInfo& ComponentRegistry::insert(std::unique_ptr<TypeInfo> info) {
    // The TypeInfo keeps its heap address when info is moved or types_ grows, so this reference
    // and the map pointers stay valid.
    TypeInfo& ref = *info;
    if (auto it = by_type_.find(ref.type); it != by_type_.end()) {
        // Registering a type twice replaces the first entry, which stays alive for the components
        // made while it was current.
        by_name_.erase(it->second->name);
        auto old = std::find_if(types_.begin(), types_.end(),
                                [&](const auto& t) { return t.get() == it->second; });
        retired_.push_back(std::move(*old));
        types_.erase(old);
    }
    // A type registered again under another name is found by the new one alone; the old was erased
    // above.
    by_name_[ref.name] = &ref;
    by_type_.insert_or_assign(ref.type, &ref);
    types_.push_back(std::move(info));
    return ref;
}

}  // namespace bi

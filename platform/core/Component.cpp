/*
 * Passes a component's requests on to its object, its scene and the scene's scheduler. Those calls
 * go through `owner_`, which is still null in a component's constructor, so they must wait until
 * it belongs to an object. Starting a sequence or a delayed call also sets `scheduled_`, and
 * nothing here clears it again.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace bi {

Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}
Engine& Component::engine() const {
    return owner_->scene().engine();
}

std::string Component::type_name() const {
    if (type_) return type_->name;
    int status = 0;
    // The demangled name is allocated with malloc, so `free` has to release it. If demangling
    // fails, the raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : typeid(*this).name();
}

void Component::set_enabled(bool enabled) {
    // Setting the same value again does nothing, so the scene is asked to update only on a real
    // change.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    owner_->scene().update_live(*this);
}

SequenceHandle Component::start_sequence(Sequence sequence) {
    if (!owner_->active_in_hierarchy()) {
        engine().log().warning("Cannot start a sequence on " + type_name() + " of '" +
                               owner_->path() + "': the object is inactive");
        return {};
    }
    scheduled_ = true;
    return owner_->scene().scheduler().start(*this, std::move(sequence));
}

SequenceHandle Component::start_sequence(std::string_view name) {
    const auto* entry = type_ ? &type_->sequences : nullptr;
    // Without a registered type `it` is a mere placeholder; the test below must check `entry`
    // first and not compare it.
    auto it = entry ? entry->find(std::string(name)) : decltype(type_->sequences.end()){};
    if (!entry || it == entry->end()) {
        engine().log().error(type_name() + " on '" + owner_->path() + "' has no sequence named '" +
                             std::string(name) + "'");
        return {};
    }
    // The registered function builds the sequence for this component before the other overload
    // checks that the object is active.
    return start_sequence(it->second(*this));
}

void Component::stop_sequence(SequenceHandle handle) {
    owner_->scene().scheduler().stop(handle);
}
void Component::stop_all_sequences() {
    owner_->scene().scheduler().stop_all(*this);
}

void Component::invoke(std::string_view method, float delay) {
    scheduled_ = true;
    // The name is copied because the caller's view may be gone by the time the delayed call is
    // due. The rate of 0 and `false` mark a single call, where `invoke_repeating` passes its rate
    // and `true`.
    owner_->scene().scheduler().invoke(*this, std::string(method), delay, 0, false);
}

void Component::invoke_repeating(std::string_view method, float delay, float rate) {
    scheduled_ = true;
    owner_->scene().scheduler().invoke(*this, std::string(method), delay, rate, true);
}

void Component::cancel_invoke(std::string_view method) {
    owner_->scene().scheduler().cancel(*this, method);
}
void Component::cancel_invoke() {
    owner_->scene().scheduler().cancel(*this, {});
}

bool Component::is_invoking(std::string_view method) const {
    return owner_->scene().scheduler().invoking(*this, method);
}

}  // namespace bi

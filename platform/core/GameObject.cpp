/*
 * Carries out the changes to an object that its scene must hear of: activation, new components and
 * its place among the roots. Each one updates the object or the root list first, then calls the
 * scene. Activating an object or adding a component first makes any deferred part, so new
 * components come after those it brings. The scene's `roots_` is edited here directly and lists
 * objects without a parent.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/ScenePattern.h"

namespace bi {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Components go in list order while the object's name and transform still exist, since members
    // are destroyed only after this body.
    for (auto& c : components_) c.reset();
}

Engine& GameObject::engine() const {
    return scene_.engine();
}

std::string GameObject::path() const {
    std::string out = name_;
    for (const Transform* p = transform_.parent(); p; p = p->parent())
        out = p->game_object().name() + "/" + out;
    return out;
}

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    // Made while still inactive, so that it wakes in the order a full copy would.
    if (active) make_deferred_part();
    active_self_ = active;
    scene_.refresh_activation(*this);
}

void GameObject::keep_across_loads() {
    if (transform_.parent()) {
        engine().log().warning("Only a root object can be kept across scene loads: '" + path() +
                               "'");
        return;
    }
    kept_ = true;
}

Component& GameObject::add_component(std::unique_ptr<Component> component) {
    make_deferred_part();
    Component& ref = *component;
    // `typeid` on the reference gives the concrete class, not Component, so the registry is asked
    // for the right type.
    attach(std::move(component), find_type(typeid(ref)));
    return ref;
}

void GameObject::make_deferred_part_now() const {
    scene_.make_deferred_part(const_cast<GameObject&>(*this));
}

const TypeInfo* GameObject::find_type(std::type_index type) const {
    return scene_.engine().registry().find(type);
}

void GameObject::attach(std::unique_ptr<Component> component, const TypeInfo* type) {
    Component& c = *component;
    c.owner_ = this;
    c.type_ = type;
    if (c.type_) c.order_ = c.type_->execution_order;
    components_.push_back(std::move(component));
    // Told last, when the owner, type and order are set and the list holds the component.
    scene_.component_attached(c);
}

size_t GameObject::component_index(const Component& c) const {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& p) { return p.get() == &c; });
    // Gives the number of components when `c` is not among them.
    return size_t(it - components_.begin());
}

void GameObject::on_parent_changed() {
    auto& roots = scene_.roots_;
    const bool listed = std::find(roots.begin(), roots.end(), this) != roots.end();
    if (transform_.parent() && listed) roots.erase(std::find(roots.begin(), roots.end(), this));
    if (!transform_.parent() && !listed) roots.push_back(this);
    // Gaining a parent ends keeping, and becoming a root again does not bring it back.
    if (transform_.parent()) kept_ = false;
    scene_.refresh_activation(*this);
}

int GameObject::root_index() const {
    const auto& roots = scene_.roots_;
    return int(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void GameObject::set_root_index(int index) {
    auto& roots = scene_.roots_;
    roots.erase(std::find(roots.begin(), roots.end(), this));
    // Clamped after the removal: of three roots two remain, so index 5 becomes 2, the end. The
    // object must be a root, or the erase above has nothing valid to remove.
    index = std::clamp(index, 0, int(roots.size()));
    roots.insert(roots.begin() + index, this);
}

}  // namespace bi

#pragma once
// A scene object: name, tag, layer, activation, a transform and its components. The scene owns
// every object; an object owns its components.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace bi {

class Scene;
struct DeferredPart;

class GameObject : public Trackable {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }
    // "Canvas/StartScreen/Play": the names from the root down to this object.
    std::string path() const;

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);

    // Kept when another scene is loaded (only a root object can be kept).
    bool kept_across_loads() const { return kept_; }
    void keep_across_loads();

    bool destroy_pending() const { return destroy_queued_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }
    Engine& engine() const;

    template <class T>
    T& add_component() {
        static_assert(std::is_base_of_v<Component, T>);
        make_deferred_part();
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        attach(std::move(owned), find_type(typeid(T)));
        return ref;
    }
    // Adds a component made elsewhere (the scene loader's factories).
    Component& add_component(std::unique_ptr<Component> component);

    template <class T>
    T* get_component() const {
        make_deferred_part();
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_queued_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components() const {
        make_deferred_part();
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_queued_) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first in hierarchy order. Inactive objects
    // are skipped unless `include_inactive`.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const {
        T* found = nullptr;
        visit_down(include_inactive,
                   [&](const GameObject& o) { return (found = o.get_component<T>()) != nullptr; });
        return found;
    }
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const {
        std::vector<T*> out;
        visit_down(include_inactive, [&](const GameObject& o) {
            for (T* t : o.get_components<T>()) out.push_back(t);
            return false;
        });
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* get_component_in_parent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->game_object().get_component<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const {
        make_deferred_part();
        return components_;
    }
    size_t component_index(const Component& c) const;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    // The registered type, or nullptr.
    const TypeInfo* find_type(std::type_index type) const;
    void attach(std::unique_ptr<Component> component, const TypeInfo* type);
    // Makes what a copied pattern left for later below this object (see ScenePattern), before
    // anything looks into it.
    void make_deferred_part() const {
        if (deferred_) make_deferred_part_now();
    }
    void make_deferred_part_now() const;
    // Calls `visit` on this object and its descendants until it returns true.
    template <class F>
    bool visit_down(bool include_inactive, F&& visit) const {
        if (!include_inactive && !active_in_hierarchy_) return false;
        if (visit(*this)) return true;
        for (const Transform* c : transform_.children())
            if (c->game_object().visit_down(include_inactive, visit)) return true;
        return false;
    }
    void on_parent_changed();
    int root_index() const;
    void set_root_index(int index);

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool kept_ = false;
    bool destroy_queued_ = false;
    bool in_build_ = false;  // created while its scene was being built; lifecycle waits for the end
    uint64_t serial_ = 0;    // order of creation in its scene
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::unique_ptr<DeferredPart> deferred_;
};

}  // namespace bi

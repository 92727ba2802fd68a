#pragma once
// While a template is cloned: which source object and component became which copy, so that
// references inside the template lead to the copy's own objects and components.

#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace bi {

class CloneMap {
public:
    void add(const GameObject& source, GameObject& copy) { map_[&source] = &copy; }
    void add(const Component& source, Component& copy) { components_[&source] = &copy; }
    GameObject* find(const GameObject* source) const {
        auto it = map_.find(source);
        return it == map_.end() ? nullptr : it->second;
    }

    // A reference outside the template stays as it is; one to a component of the template that
    // could not be copied reads as empty.
    template <class T>
    Ref<T> remap(const Ref<T>& ref) const {
        T* target = ref.get();
        if (!target) return {};
        if constexpr (std::is_same_v<T, GameObject>) {
            GameObject* copy = find(target);
            return copy ? Ref<T>(copy) : ref;
        } else {
            if (!find(&target->game_object())) return ref;
            auto it = components_.find(target);
            return it == components_.end() ? Ref<T>() : Ref<T>(dynamic_cast<T*>(it->second));
        }
    }

private:
    std::unordered_map<const GameObject*, GameObject*> map_;
    std::unordered_map<const Component*, Component*> components_;
};

}  // namespace bi

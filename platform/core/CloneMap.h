#pragma once
// While a template is cloned: which source object became which copy, so that references inside
// the template lead to the copy's own objects and components.

#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace bi {

class CloneMap {
public:
    void add(const GameObject& source, GameObject& copy) { map_[&source] = &copy; }
    GameObject* find(const GameObject* source) const {
        auto it = map_.find(source);
        return it == map_.end() ? nullptr : it->second;
    }

    template <class T>
    Ref<T> remap(const Ref<T>& ref) const {
        T* target = ref.get();
        if (!target) return {};
        if constexpr (std::is_same_v<T, GameObject>) {
            GameObject* copy = find(target);
            return copy ? Ref<T>(copy) : ref;
        } else {
            GameObject* copy = find(&target->game_object());
            if (!copy) return ref;
            const auto index = target->game_object().component_index(*target);
            return Ref<T>(dynamic_cast<T*>(copy->components().at(index).get()));
        }
    }

private:
    std::unordered_map<const GameObject*, GameObject*> map_;
};

}  // namespace bi

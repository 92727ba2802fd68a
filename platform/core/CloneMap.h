#pragma once
// While a template is cloned: which source object and component became which copy, so that
// references inside the template lead to the copy's own objects and components. A whole scene
// copied looks up thousands of them: each source keeps its place in the map, so a lookup reads
// one entry. One clone runs at a time (copying fields calls no game code).

#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace bi {

class CloneMap {
public:
    void add(const GameObject& source, GameObject& copy) { put(source, &copy); }
    void add(const Component& source, Component& copy) { put(source, &copy); }
    void add(const Trackable& source, Trackable& copy) { put(source, &copy); }
    // A source whose copy is gone: references to it read as empty.
    void add_gone(const Trackable& source) { put(source, nullptr); }
    GameObject* find(const GameObject* source) const {
        return static_cast<GameObject*>(get(source));
    }
    Component* find(const Component* source) const { return static_cast<Component*>(get(source)); }
    void reserve(size_t count) { entries_.reserve(count); }
    // Every source a reference may name is in the map (a part of a pattern and what it refers
    // to): one without a copy reads as empty instead of staying as it is.
    void set_every_source_mapped() { every_source_mapped_ = true; }
    // Notes every object and component looked up (to learn what a copy refers to).
    void note_lookups(std::vector<const Trackable*>* into) { noted_ = into; }

    // A reference outside the template stays as it is; one to a component of the template that
    // could not be copied reads as empty.
    template <class T>
    Ref<T> remap(const Ref<T>& ref) const {
        T* target = ref.get();
        if (!target) return {};
        const Ref<T> outside = every_source_mapped_ ? Ref<T>() : ref;
        if constexpr (std::is_same_v<T, GameObject>) {
            GameObject* copy = find(target);
            return copy ? Ref<T>(copy) : outside;
        } else {
            // Both looked up, so that a noting map learns of the component too.
            const bool owner_copied = find(&target->game_object());
            Component* copy = find(static_cast<const Component*>(target));
            if (!owner_copied) return outside;
            return copy ? Ref<T>(dynamic_cast<T*>(copy)) : Ref<T>();
        }
    }

private:
    struct Entry {
        const Trackable* source;
        Trackable* copy;
    };
    void put(const Trackable& source, Trackable* copy) {
        const uint32_t slot = source.clone_slot_;
        if (slot < entries_.size() && entries_[slot].source == &source) {
            entries_[slot].copy = copy;
            return;
        }
        source.clone_slot_ = uint32_t(entries_.size());
        entries_.push_back({&source, copy});
    }
    // A slot left by an earlier clone names another source here, or lies past the end.
    Trackable* get(const Trackable* source) const {
        if (noted_) noted_->push_back(source);
        const uint32_t slot = source->clone_slot_;
        return slot < entries_.size() && entries_[slot].source == source ? entries_[slot].copy
                                                                         : nullptr;
    }

    std::vector<Entry> entries_;
    bool every_source_mapped_ = false;
    std::vector<const Trackable*>* noted_ = nullptr;
};

}  // namespace bi

#pragma once
// While a template is cloned: which source object and component became which copy, so that
// references inside the template lead to the copy's own objects and components. A scene copied
// whole looks up thousands of them, so the table is open-addressed, one probe in the common case.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace bi {

class CloneMap {
public:
    void add(const GameObject& source, GameObject& copy) { put(&source, &copy); }
    void add(const Component& source, Component& copy) { put(&source, &copy); }
    GameObject* find(const GameObject* source) const {
        return static_cast<GameObject*>(get(source));
    }
    Component* find(const Component* source) const { return static_cast<Component*>(get(source)); }
    // Room for `count` entries without growing.
    void reserve(size_t count) {
        if (count * 2 > slots_.size()) rehash(count * 2);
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
            Component* copy = find(static_cast<const Component*>(target));
            return copy ? Ref<T>(dynamic_cast<T*>(copy)) : Ref<T>();
        }
    }

private:
    struct Slot {
        const void* source = nullptr;
        void* copy = nullptr;
    };
    size_t home(const void* key) const {
        // Objects lie at least 8 bytes apart; the multiply spreads the rest over the table.
        return size_t((uint64_t(reinterpret_cast<uintptr_t>(key)) >> 3) * 0x9E3779B97F4A7C15ull >>
                      32) &
               (slots_.size() - 1);
    }
    void* get(const void* key) const {
        if (slots_.empty()) return nullptr;
        for (size_t i = home(key);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].source == key) return slots_[i].copy;
            if (!slots_[i].source) return nullptr;
        }
    }
    void put(const void* key, void* copy) {
        if ((used_ + 1) * 2 > slots_.size()) rehash(std::max<size_t>(16, slots_.size() * 2));
        for (size_t i = home(key);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].source == key) {
                slots_[i].copy = copy;
                return;
            }
            if (!slots_[i].source) {
                slots_[i] = {key, copy};
                ++used_;
                return;
            }
        }
    }
    void rehash(size_t at_least) {
        size_t size = 16;
        while (size < at_least) size *= 2;
        std::vector<Slot> old(size);
        old.swap(slots_);
        used_ = 0;
        for (const Slot& s : old)
            if (s.source) put(s.source, s.copy);
    }

    std::vector<Slot> slots_;
    size_t used_ = 0;
};

}  // namespace bi

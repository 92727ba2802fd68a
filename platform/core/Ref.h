#pragma once
// Handles between objects and components. A destroyed target is never reached through a stale
// pointer: every handle shares the target's lifetime flag and reads as empty once it is cleared.

#include <cstdint>
#include <memory>
#include <type_traits>

namespace bi {

struct Lifetime {
    bool alive = true;
};

// Base of everything a Ref can point at. Not copyable: a copy would share the lifetime flag.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { lifetime_->alive = false; }

    const std::shared_ptr<Lifetime>& lifetime() const { return lifetime_; }
    bool alive() const { return lifetime_->alive; }

protected:
    // Called by the owner when the target is destroyed, before its memory is released.
    void mark_dead() { lifetime_->alive = false; }

private:
    friend class CloneMap;

    std::shared_ptr<Lifetime> lifetime_ = std::make_shared<Lifetime>();
    // Where the clone under way keeps this object's copy, so that finding it takes no search.
    mutable uint32_t clone_slot_ = 0;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? target->lifetime() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    // Two handles are equal when they lead to the same live target (or are both empty).
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Lifetime> life_;
};

}  // namespace bi

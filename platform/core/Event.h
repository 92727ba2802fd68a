#pragma once
// Class-wide events: handler lists that components add to when enabled and remove from when
// disabled. A handler is identified by its owner and a key (usually a member function), so the
// same pair can be removed later. Raising works on a snapshot: handlers may add or remove
// handlers (themselves included) while being called; one added during a raise is called from the
// next raise on, one removed before its turn is not called (its owner may be going away).
//
// `SharedEvent` is the variant that may be added to, removed from and raised on any thread;
// handlers run on the raising thread, outside the lock, so a handler removed on one thread may
// still be running on another.

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace bi {

namespace detail {
// A member function pointer is not comparable across types; its bytes are.
template <class M>
std::vector<unsigned char> key_bytes(M member) {
    std::vector<unsigned char> bytes(sizeof(M));
    std::memcpy(bytes.data(), &member, sizeof(M));
    return bytes;
}

template <class... Args>
struct EventHandlers {
    struct Entry {
        const void* owner;
        std::vector<unsigned char> key;
        std::function<void(Args...)> call;
        std::atomic<bool> removed{false};  // read by raises that hold a snapshot
    };
    using Snapshot = std::vector<std::shared_ptr<Entry>>;
    Snapshot entries;

    void add(const void* owner, std::vector<unsigned char> key, std::function<void(Args...)> call) {
        auto entry = std::make_shared<Entry>();
        entry->owner = owner;
        entry->key = std::move(key);
        entry->call = std::move(call);
        entries.push_back(std::move(entry));
    }
    bool remove(const void* owner, const std::vector<unsigned char>& key) {
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const auto& e) { return e->owner == owner && e->key == key; });
        if (it == entries.end()) return false;
        (*it)->removed = true;
        entries.erase(it);
        return true;
    }
    void remove_owner(const void* owner) {
        std::erase_if(entries, [&](const auto& e) {
            if (e->owner != owner) return false;
            e->removed = true;
            return true;
        });
    }
    void clear() {
        for (auto& e : entries) e->removed = true;
        entries.clear();
    }
    static void call(const Snapshot& snapshot, Args... args) {
        for (const auto& e : snapshot)
            if (!e->removed) e->call(args...);
    }
};
}  // namespace detail

template <class... Args>
class Event {
public:
    template <class T>
    void add(T* owner, void (T::*member)(Args...)) {
        handlers_.add(owner, detail::key_bytes(member),
                      [owner, member](Args... a) { (owner->*member)(a...); });
    }
    // A free-standing handler; `owner` and `key` identify it for removal.
    void add(const void* owner, int key, std::function<void(Args...)> call) {
        handlers_.add(owner, detail::key_bytes(key), std::move(call));
    }
    template <class T>
    bool remove(T* owner, void (T::*member)(Args...)) {
        return handlers_.remove(owner, detail::key_bytes(member));
    }
    bool remove(const void* owner, int key) {
        return handlers_.remove(owner, detail::key_bytes(key));
    }
    void remove_all_of(const void* owner) { handlers_.remove_owner(owner); }
    void clear() { handlers_.clear(); }
    size_t size() const { return handlers_.entries.size(); }

    void raise(Args... args) const {
        const auto snapshot = handlers_.entries;
        handlers_.call(snapshot, args...);
    }

private:
    detail::EventHandlers<Args...> handlers_;
};

template <class... Args>
class SharedEvent {
public:
    template <class T>
    void add(T* owner, void (T::*member)(Args...)) {
        std::lock_guard lock(mutex_);
        handlers_.add(owner, detail::key_bytes(member),
                      [owner, member](Args... a) { (owner->*member)(a...); });
    }
    void add(const void* owner, int key, std::function<void(Args...)> call) {
        std::lock_guard lock(mutex_);
        handlers_.add(owner, detail::key_bytes(key), std::move(call));
    }
    template <class T>
    bool remove(T* owner, void (T::*member)(Args...)) {
        std::lock_guard lock(mutex_);
        return handlers_.remove(owner, detail::key_bytes(member));
    }
    bool remove(const void* owner, int key) {
        std::lock_guard lock(mutex_);
        return handlers_.remove(owner, detail::key_bytes(key));
    }
    void remove_all_of(const void* owner) {
        std::lock_guard lock(mutex_);
        handlers_.remove_owner(owner);
    }
    void clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }
    size_t size() const {
        std::lock_guard lock(mutex_);
        return handlers_.entries.size();
    }
    void raise(Args... args) const {
        typename detail::EventHandlers<Args...>::Snapshot snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = handlers_.entries;
        }
        handlers_.call(snapshot, args...);
    }

private:
    mutable std::mutex mutex_;
    detail::EventHandlers<Args...> handlers_;
};

}  // namespace bi

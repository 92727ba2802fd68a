#pragma once
// A class-wide event of the package whose handlers may be added and removed from any thread
// without a lock: the handler list is immutable, and a change publishes a new list with one
// compare-and-swap, retrying when another thread changed it first. A raise calls the list it
// found, so handlers added meanwhile wait for the next raise; a handler removed before its turn
// is skipped. Replaced lists are kept until the event goes (each new list holds the one it
// replaced), so a raise on another thread never reads a freed list; handlers change a few
// times per level, so this stays small.

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace Orvella {

template <class... Args>
class AtomicEvent {
public:
    AtomicEvent() = default;
    AtomicEvent(const AtomicEvent&) = delete;
    AtomicEvent& operator=(const AtomicEvent&) = delete;
    ~AtomicEvent() {
        const List* list = head_.load(std::memory_order_acquire);
        while (list) {
            const List* previous = list->previous;
            delete list;
            list = previous;
        }
    }

    template <class T>
    void add(T* owner, void (T::*member)(Args...)) {
        add_entry(owner, key_bytes(member), [owner, member](Args... a) { (owner->*member)(a...); });
    }
    // A free-standing handler; `owner` and `key` identify it for removal.
    void add(const void* owner, int key, std::function<void(Args...)> call) {
        add_entry(owner, key_bytes(key), std::move(call));
    }
    template <class T>
    bool remove(T* owner, void (T::*member)(Args...)) {
        return remove_entry(owner, key_bytes(member));
    }
    bool remove(const void* owner, int key) { return remove_entry(owner, key_bytes(key)); }

    size_t size() const {
        const List* list = head_.load(std::memory_order_acquire);
        return list ? list->handlers.size() : 0;
    }
    bool empty() const { return size() == 0; }

    void raise(Args... args) const { call(head_.load(std::memory_order_acquire), args...); }
    // Raises to the handlers there now and forgets them, in one step: a handler added meanwhile
    // is kept for the next raise.
    void raise_once(Args... args) {
        const List* taken = nullptr;
        update([&](Handlers& handlers, const List* current) {
            taken = current;
            handlers.clear();
        });
        call(taken, args...);
    }
    void clear() {
        update([](Handlers& handlers, const List*) {
            for (const auto& h : handlers) h->removed.store(true, std::memory_order_release);
            handlers.clear();
        });
    }

private:
    struct Handler {
        const void* owner;
        std::vector<unsigned char> key;
        std::function<void(Args...)> call;
        std::atomic<bool> removed{false};
    };
    using Handlers = std::vector<std::shared_ptr<Handler>>;
    struct List {
        Handlers handlers;
        const List* previous = nullptr;
    };

    template <class K>
    static std::vector<unsigned char> key_bytes(K key) {
        std::vector<unsigned char> bytes(sizeof(K));
        std::memcpy(bytes.data(), &key, sizeof(K));
        return bytes;
    }
    static void call(const List* list, Args... args) {
        if (!list) return;
        for (const auto& h : list->handlers)
            if (!h->removed.load(std::memory_order_acquire)) h->call(args...);
    }

    // Publishes a changed copy of the current list, retrying until no other change came first.
    template <class F>
    void update(F&& change) {
        const List* current = head_.load(std::memory_order_acquire);
        auto next = std::make_unique<List>();
        do {
            next->handlers = current ? current->handlers : Handlers();
            next->previous = current;
            change(next->handlers, current);
        } while (!head_.compare_exchange_weak(current, next.get(), std::memory_order_acq_rel,
                                              std::memory_order_acquire));
        next.release();
    }
    void add_entry(const void* owner, std::vector<unsigned char> key,
                   std::function<void(Args...)> fn) {
        auto handler = std::make_shared<Handler>();
        handler->owner = owner;
        handler->key = std::move(key);
        handler->call = std::move(fn);
        update([&](Handlers& handlers, const List*) { handlers.push_back(handler); });
    }
    bool remove_entry(const void* owner, const std::vector<unsigned char>& key) {
        std::shared_ptr<Handler> removed;
        update([&](Handlers& handlers, const List*) {
            removed.reset();
            for (auto it = handlers.begin(); it != handlers.end(); ++it) {
                if ((*it)->owner != owner || (*it)->key != key) continue;
                removed = *it;
                handlers.erase(it);
                break;
            }
        });
        if (removed) removed->removed.store(true, std::memory_order_release);
        return bool(removed);
    }

    std::atomic<const List*> head_{nullptr};
};

}  // namespace Orvella

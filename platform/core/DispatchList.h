#pragma once
// The components that receive one per-frame hook, grouped by execution order. Removal leaves a
// hole that the next compaction closes, so components may enable and disable each other while
// the list is being walked; components added during a walk are reached from the next frame.

#include <cstddef>
#include <map>
#include <vector>

namespace bi {

class Component;
class Log;

class DispatchList {
public:
    using Hook = void (Component::*)();
    using Slot = int Component::*;

    DispatchList(Hook hook, Slot slot, const char* hook_name)
        : hook_(hook), slot_(slot), hook_name_(hook_name) {}

    void add(Component& c);
    void remove(Component& c);
    // Calls the hook on every component in execution order, each guarded against exceptions.
    void dispatch(Log& log);
    size_t size() const;

private:
    struct Bucket {
        std::vector<Component*> items;
        size_t holes = 0;
        size_t walk_end = 0;  // items present when the current walk began
    };
    void compact(Bucket& b);
    static constexpr size_t prefetch_ahead = 12;

    Hook hook_;
    Slot slot_;
    const char* hook_name_;
    std::map<int, Bucket> buckets_;
};

}  // namespace bi

#include "platform/core/DispatchList.h"

#include "platform/core/Component.h"
#include "platform/core/Guard.h"

namespace bi {

void DispatchList::add(Component& c) {
    if (c.*slot_ >= 0) return;
    Bucket& b = buckets_[c.order_];
    c.*slot_ = int(b.items.size());
    b.items.push_back(&c);
}

void DispatchList::remove(Component& c) {
    const int slot = c.*slot_;
    if (slot < 0) return;
    Bucket& b = buckets_[c.order_];
    b.items[size_t(slot)] = nullptr;
    ++b.holes;
    c.*slot_ = -1;
}

void DispatchList::dispatch(Log& log) {
    // Components added by a hook during this walk wait for the next frame, whatever their order.
    for (auto& [order, bucket] : buckets_) bucket.walk_end = bucket.items.size();
    for (auto& [order, bucket] : buckets_) {
        for (size_t i = 0; i < bucket.walk_end; ++i) {
            // The walk is bound by reaching components that each live on their own: ask for one
            // a dozen places ahead, its base and the line after it, where its own fields start.
            if (i + prefetch_ahead < bucket.walk_end)
                if (const Component* ahead = bucket.items[i + prefetch_ahead]) {
                    __builtin_prefetch(ahead);
                    __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 64);
                }
            Component* c = bucket.items[i];
            if (!c) continue;
            try {
                (c->*hook_)();
            } catch (const std::exception& e) {
                report_failure(log, c, hook_name_, e.what());
            } catch (...) {
                report_failure(log, c, hook_name_, "unknown exception");
            }
        }
        if (bucket.holes > bucket.items.size() / 4) compact(bucket);
    }
}

void DispatchList::compact(Bucket& b) {
    size_t out = 0;
    for (Component* c : b.items) {
        if (!c) continue;
        c->*slot_ = int(out);
        b.items[out++] = c;
    }
    b.items.resize(out);
    b.holes = 0;
}

size_t DispatchList::size() const {
    size_t n = 0;
    for (const auto& [order, b] : buckets_) n += b.items.size() - b.holes;
    return n;
}

}  // namespace bi

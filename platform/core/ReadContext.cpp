/*
 * Keeps a JSON pointer in step with the descent into a file, and a table of references waiting for
 * their objects. Scope guards lengthen the pointer and cut it back; Owner guards mark where a
 * component's fields begin in it. What follows that mark names the slot a deferred reference
 * fills, so guards must end in reverse order.
 */
#include "platform/core/ReadContext.h"

#include <algorithm>

namespace bi {

ReadContext::Scope::Scope(ReadContext& ctx, std::string_view token)
    : ctx_(ctx), size_(ctx.pointer_.size()) {
    // JSON pointer escaping: "~" is "~0" and "/" is "~1".
    ctx_.pointer_ += '/';
    for (char c : token) {
        if (c == '~')
            ctx_.pointer_ += "~0";
        else if (c == '/')
            ctx_.pointer_ += "~1";
        else
            ctx_.pointer_ += c;
    }
}

ReadContext::Owner::Owner(ReadContext& ctx, const void* owner)
    : ctx_(ctx), owner_(ctx.owner_), start_(ctx.owner_start_) {
    ctx_.owner_ = owner;
    // With the pointer at "/objects/0" the mark is 10, so "/objects/0/hp" later yields the field
    // "/hp".
    ctx_.owner_start_ = ctx_.pointer_.size();
}

ReadContext::Owner::~Owner() {
    ctx_.owner_ = owner_;
    ctx_.owner_start_ = start_;
}

bool ReadContext::fail(std::string_view reason) {
    if (error_.empty())
        error_ = (pointer_.empty() ? std::string("/") : pointer_) + ": " + std::string(reason);
    return false;
}

void ReadContext::PendingRefs::add(PendingRef ref) {
    auto& slots = by_owner_[ref.owner];
    // Copied, since `ref` is moved away in the same call that needs the key.
    std::string field = ref.field;
    // A replacement takes a new number, so it moves to the end of the order.
    slots.insert_or_assign(std::move(field), Entry{next_++, std::move(ref)});
}

void ReadContext::PendingRefs::forget(const void* owner, std::string_view field) {
    auto slots = by_owner_.find(owner);
    if (slots == by_owner_.end()) return;
    // Slots inside `field` sort right after it, among others that merely share its first letters.
    auto& by_field = slots->second;
    // Forgetting "/a" must step over "/a-b", which sorts before "/a/0", rather than stop there.
    for (auto it = by_field.lower_bound(field);
         it != by_field.end() && std::string_view(it->first).starts_with(field);) {
        const std::string& slot = it->first;
        if (slot.size() == field.size() || slot[field.size()] == '/')
            it = by_field.erase(it);
        else
            ++it;
    }
}

std::vector<const ReadContext::PendingRef*> ReadContext::PendingRefs::in_order() const {
    std::vector<const Entry*> entries;
    for (const auto& [owner, slots] : by_owner_)
        for (const auto& [field, entry] : slots) entries.push_back(&entry);
    // The outer map is unordered, so only the numbers give back the order.
    std::sort(entries.begin(), entries.end(),
              [](const Entry* a, const Entry* b) { return a->order < b->order; });
    std::vector<const PendingRef*> out;
    out.reserve(entries.size());
    for (const Entry* e : entries) out.push_back(&e->ref);
    return out;
}

}  // namespace bi

#pragma once
// State of one file being read into components: the JSON pointer of the value at hand, the first
// error, the references still to resolve once every object exists, and the asset cache.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bi {

class AssetCache;
class GameObject;

class ReadContext {
public:
    // A reference by path, resolved in the second pass. `bind` sets the field from the object
    // found and returns false (with a reason) when that object lacks what the field needs.
    // `owner` and `field` name the slot it fills (the component and the field's pointer inside
    // it), `scope` whose paths it names (the loader's tag for a file or a template instance).
    struct PendingRef {
        std::string path;
        std::string pointer;
        const void* owner = nullptr;
        std::string field;
        const void* scope = nullptr;
        std::function<bool(GameObject&, std::string& why)> bind;
    };
    // At most one reference per slot: a later one for the same slot replaces the earlier.
    class PendingRefs {
    public:
        void add(PendingRef ref);
        // Drops the references of `owner` at `field` and inside it. Every field read asks, and
        // most owners have no references at all, so the owner is looked up first.
        void forget(const void* owner, std::string_view field);
        // In the order they were deferred.
        std::vector<const PendingRef*> in_order() const;

    private:
        struct Entry {
            size_t order;
            PendingRef ref;
        };
        std::unordered_map<const void*, std::map<std::string, Entry, std::less<>>> by_owner_;
        size_t next_ = 0;
    };

    // Contexts that read into the same objects (a template and the file placing it) share
    // `refs`, so that a later write of a field can drop what an earlier one left pending.
    explicit ReadContext(AssetCache* assets = nullptr, std::shared_ptr<PendingRefs> refs = nullptr,
                         const void* scope = nullptr)
        : assets_(assets),
          refs_(refs ? std::move(refs) : std::make_shared<PendingRefs>()),
          scope_(scope) {}

    const std::string& pointer() const { return pointer_; }
    // Enters a child of the value at hand (object key or array index) for the life of the guard.
    class Scope {
    public:
        Scope(ReadContext& ctx, std::string_view token);
        Scope(ReadContext& ctx, size_t index) : Scope(ctx, std::to_string(index)) {}
        ~Scope() { ctx_.pointer_.resize(size_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& ctx_;
        size_t size_;
    };
    // Marks the value at hand as the fields of `owner` (a component) for the life of the guard.
    class Owner {
    public:
        Owner(ReadContext& ctx, const void* owner);
        ~Owner();
        Owner(const Owner&) = delete;
        Owner& operator=(const Owner&) = delete;

    private:
        ReadContext& ctx_;
        const void* owner_;
        size_t start_;
    };

    // Records the first failure at the current pointer and returns false for easy propagation.
    bool fail(std::string_view reason);
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    void defer_ref(std::string path, std::function<bool(GameObject&, std::string&)> bind) {
        refs_->add({std::move(path), pointer_, owner_, field_here(), scope_, std::move(bind)});
    }
    // The value at hand is about to be written again: references pending inside it would fill
    // a slot that the new value replaces (or frees), so the last write wins.
    void forget_refs_here() {
        refs_->forget(owner_, std::string_view(pointer_).substr(owner_start_));
    }
    std::vector<const PendingRef*> pending_refs() const { return refs_->in_order(); }
    AssetCache* assets() const { return assets_; }

private:
    std::string field_here() const { return pointer_.substr(owner_start_); }

    AssetCache* assets_;
    std::shared_ptr<PendingRefs> refs_;
    const void* scope_;
    const void* owner_ = nullptr;
    size_t owner_start_ = 0;
    std::string pointer_;
    std::string error_;
};

}  // namespace bi

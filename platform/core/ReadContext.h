#pragma once
// State of one file being read into components: the JSON pointer of the value at hand, the first
// error, the references still to resolve once every object exists, and the asset cache.

#include <functional>
#include <string>
#include <vector>

namespace bi {

class AssetCache;
class GameObject;

class ReadContext {
public:
    explicit ReadContext(AssetCache* assets = nullptr) : assets_(assets) {}

    // A reference by path, resolved in the second pass. `bind` sets the field from the object
    // found and returns false (with a reason) when that object lacks what the field needs.
    struct PendingRef {
        std::string path;
        std::string pointer;
        std::function<bool(GameObject&, std::string& why)> bind;
    };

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

    // Records the first failure at the current pointer and returns false for easy propagation.
    bool fail(std::string_view reason);
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    void defer_ref(std::string path, std::function<bool(GameObject&, std::string&)> bind) {
        refs_.push_back({std::move(path), pointer_, std::move(bind)});
    }
    std::vector<PendingRef>& pending_refs() { return refs_; }
    AssetCache* assets() const { return assets_; }

private:
    AssetCache* assets_;
    std::string pointer_;
    std::string error_;
    std::vector<PendingRef> refs_;
};

}  // namespace bi

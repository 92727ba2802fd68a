#pragma once
// A tween of one value that adds and scales (a float, a vector, a colour), read and written
// through accessors on the target.

#include <functional>
#include <utility>

#include "platform/tween/TweenTrack.h"

namespace bi::detail {

template <class V>
class ValueTrack final : public TweenTrack {
public:
    using Get = std::function<V(Trackable&)>;
    using Set = std::function<void(Trackable&, const V&)>;

    ValueTrack(Get get, Set set, const V& end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}

    void begin(Trackable& target, const TrackStart& start) override {
        if (!has_from_) start_ = get_(target);
        change_ = start.relative ? end_ : end_ - start_;
    }
    void apply(Trackable& target, double loop, float share) override {
        set_(target, start_ + change_ * float(loop + share));
    }
    bool set_from(const TweenValue& value) override {
        const V* given = std::get_if<V>(&value);
        if (!given) return false;
        start_ = *given;
        has_from_ = true;
        return true;
    }

private:
    Get get_;
    Set set_;
    V end_;
    V start_{};
    V change_{};
    bool has_from_ = false;
};

}  // namespace bi::detail

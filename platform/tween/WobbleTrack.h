#pragma once
// Punches and shakes: the target leaves its start value along a path of points and comes back
// to it exactly. The path has `vibrato` swings per second of the tween's duration (at least two)
// and is smoothed between points.
//   punch  towards the punch vector, then back past the start by `elasticity` of the last swing
//          (0 never crosses the start, 1 swings as far the other way), each swing smaller
//   shake  random directions, each turned at most `randomness` degrees away from the reverse of
//          the last one, scaled by the strength per axis and shrinking when `fade_out`
// Rotations take the path as Euler degrees turning the start orientation.

#include <functional>
#include <vector>

#include "platform/tween/TweenTrack.h"

namespace bi::detail {

struct Wobble {
    enum class Kind { punch, shake };
    Kind kind = Kind::punch;
    glm::vec3 strength{0};
    int vibrato = 10;
    float elasticity = 1;   // punch
    float randomness = 90;  // shake, degrees
    bool fade_out = true;   // shake
};

// The path for one loop: first and last points are zero offsets.
std::vector<glm::vec3> wobble_path(const Wobble& wobble, float duration, Random& random);
// The offset at `share` (0..1) along the path.
glm::vec3 wobble_offset(const std::vector<glm::vec3>& path, float share);

glm::vec3 wobbled(const glm::vec3& start, const glm::vec3& offset);
glm::quat wobbled(const glm::quat& start, const glm::vec3& offset_degrees);
bool wobble_from(const TweenValue& value, glm::vec3& start);
bool wobble_from(const TweenValue& value, glm::quat& start);

// V is glm::vec3 (scale, position) or glm::quat (rotation).
template <class V>
class WobbleTrack final : public TweenTrack {
public:
    using Get = std::function<V(Trackable&)>;
    using Set = std::function<void(Trackable&, const V&)>;

    WobbleTrack(Get get, Set set, const Wobble& wobble)
        : get_(std::move(get)), set_(std::move(set)), wobble_(wobble) {}

    void begin(Trackable& target, const TrackStart& start) override {
        if (!has_from_) start_ = get_(target);
        path_ = wobble_path(wobble_, start.duration, start.random);
    }
    // Every loop wobbles about the same start: there is no change to carry on.
    void apply(Trackable& target, double, float share) override {
        set_(target, wobbled(start_, wobble_offset(path_, share)));
    }
    bool set_from(const TweenValue& value) override {
        if (!wobble_from(value, start_)) return false;
        has_from_ = true;
        return true;
    }

private:
    Get get_;
    Set set_;
    Wobble wobble_;
    V start_{};
    std::vector<glm::vec3> path_;
    bool has_from_ = false;
};

}  // namespace bi::detail

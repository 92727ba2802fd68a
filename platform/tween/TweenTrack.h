#pragma once
// What a tween changes on its target, apart from timing: a start value taken when the tween
// starts, and the value for an eased share of the change. The system owns the timing (delay,
// loops, ease) and hands each track the target, already checked to be alive.

#include <variant>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bi {

class Random;
class Trackable;

namespace detail {

using TweenValue = std::variant<float, glm::vec3, glm::vec4, glm::quat>;

struct TrackStart {
    bool relative = false;
    float duration = 0;
    Random& random;
};

class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    // Takes the start value from the target, unless one was given, and works out the change.
    virtual void begin(Trackable& target, const TrackStart& start) = 0;
    // Sets the target to the start plus (`loop` + `share`) times the change: `loop` counts the
    // loops an incremental tween has completed, `share` is the eased progress of this one.
    virtual void apply(Trackable& target, double loop, float share) = 0;
    // False when the value is of the wrong kind for this track.
    virtual bool set_from(const TweenValue& value) = 0;
};

}  // namespace detail
}  // namespace bi

/*
 * Turns an object between two orientations through the getter and setter it is given. begin fixes
 * the start and picks one of three ways to interpolate, and apply then computes each pose afresh
 * from that start, so errors don't build up from step to step. A start given through set_from must
 * come before begin, which otherwise reads it from the target.
 */
#include "platform/tween/RotationTrack.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace bi::detail {

RotationTrack::RotationTrack(Get get, Set set, const glm::vec3& end_degrees, RotateMode mode)
    : get_(std::move(get)),
      set_(std::move(set)),
      end_degrees_(end_degrees),
      end_is_degrees_(true),
      mode_(mode) {}

RotationTrack::RotationTrack(Get get, Set set, const glm::quat& end)
    : get_(std::move(get)),
      set_(std::move(set)),
      end_(glm::normalize(end)),
      end_is_degrees_(false) {}

void RotationTrack::begin(Trackable& target, const TrackStart& start) {
    if (!has_from_) {
        start_ = get_(target);
        start_degrees_ = to_euler_degrees(start_);
    }
    if (start.relative && end_is_degrees_) {
        way_ = Way::added;
        change_degrees_ = end_degrees_;
        return;
    }
    if (end_is_degrees_ && mode_ == RotateMode::beyond_360) {
        way_ = Way::angles;
        change_degrees_ = end_degrees_ - start_degrees_;
        return;
    }
    way_ = Way::turn;
    const glm::quat end = end_is_degrees_ ? euler_degrees(end_degrees_) : end_;
    // The turn is measured in the start's own frame, so start_ * delta gives the end.
    glm::quat delta = start.relative ? end : glm::inverse(start_) * end;
    if (delta.w < 0) delta = -delta;  // the short way round
    const glm::vec3 v(delta.x, delta.y, delta.z);
    const float s = glm::length(v);
    angle_ = 2 * std::atan2(s, std::clamp(delta.w, -1.f, 1.f));
    // With almost no turn v has no usable direction, and dividing by s could give NaN; any unit
    // axis will do.
    axis_ = s > 1e-7f ? v / s : glm::vec3(0, 1, 0);
}

void RotationTrack::apply(Trackable& target, double loop, float share) {
    // Whole loops add up: loop 2 with share 0.5 applies the change 2.5 times.
    const float s = float(loop + share);
    switch (way_) {
        case Way::turn:
            set_(target, start_ * glm::angleAxis(angle_ * s, axis_));
            break;
        case Way::angles:
            set_(target, euler_degrees(start_degrees_ + change_degrees_ * s));
            break;
        case Way::added:
            set_(target, start_ * euler_degrees(change_degrees_ * s));
            break;
    }
}

bool RotationTrack::set_from(const TweenValue& value) {
    if (const auto* q = std::get_if<glm::quat>(&value)) {
        start_ = glm::normalize(*q);
        start_degrees_ = to_euler_degrees(start_);
    } else if (const auto* d = std::get_if<glm::vec3>(&value)) {
        // The given degrees are kept as they are, since a round trip through a quaternion would
        // lose full turns such as 360.
        start_ = euler_degrees(*d);
        start_degrees_ = *d;
    } else {
        return false;
    }
    has_from_ = true;
    return true;
}

}  // namespace bi::detail

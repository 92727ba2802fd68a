/*
 * Turns a punch or shake into a list of offset points and samples that list by a tween's share.
 * WobbleTrack builds the path when it begins and then asks for an offset on each apply, so random
 * numbers are drawn only at the start and the same share gives the same offset again.
 */
#include "platform/tween/WobbleTrack.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace bi::detail {

namespace {

constexpr float pi = std::numbers::pi_v<float>;

// An even height and an even angle spread directions evenly over the sphere. The max keeps
// rounding from giving sqrt a negative.
glm::vec3 random_direction(Random& random) {
    const float z = random.range(-1.f, 1.f);
    const float a = random.range(0.f, 2 * pi);
    const float r = std::sqrt(std::max(0.f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// The reverse of `previous`, turned by up to `randomness` degrees about a random axis.
glm::vec3 next_direction(const glm::vec3& previous, float randomness, Random& random) {
    const glm::vec3 back = -previous;
    glm::vec3 axis = glm::cross(back, random_direction(random));
    // A random direction parallel to `back` leaves no axis, and normalizing it would give NaN. The
    // substitute is whichever of x or y is clearly not parallel to `back`.
    if (glm::dot(axis, axis) < 1e-8f)
        axis = glm::cross(back, std::abs(back.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    const float angle = glm::radians(random.range(-randomness, randomness));
    return glm::angleAxis(angle, glm::normalize(axis)) * back;
}

}  // namespace

std::vector<glm::vec3> wobble_path(const Wobble& wobble, float duration, Random& random) {
    // Clamped first, so a wild vibrato cannot ask for a path of millions of points.
    const int swings = int(std::lround(std::clamp(float(wobble.vibrato) * duration, 2.f, 1000.f)));
    // The loop below skips both ends, so they stay zero. At vibrato 10 over 0.5 seconds there are
    // 5 swings and 6 points.
    std::vector<glm::vec3> path(size_t(swings) + 1, glm::vec3(0));
    const float elasticity = std::clamp(wobble.elasticity, 0.f, 1.f);
    const float randomness = std::clamp(wobble.randomness, 0.f, 180.f);
    glm::vec3 direction = random_direction(random);
    for (int i = 1; i < swings; ++i) {
        // The first swing is full strength, the last 1 / (swings - 1) of it.
        const float fade = float(swings - i) / float(swings - 1);
        if (wobble.kind == Wobble::Kind::punch) {
            // With 5 swings, strength 8 and elasticity 0.5 the points are 8, -3, 4, -1.
            path[size_t(i)] = wobble.strength * fade * (i % 2 == 1 ? 1.f : -elasticity);
        } else {
            if (i > 1) direction = next_direction(direction, randomness, random);
            path[size_t(i)] = direction * wobble.strength * (wobble.fade_out ? fade : 1.f);
        }
    }
    return path;
}

glm::vec3 wobble_offset(const std::vector<glm::vec3>& path, float share) {
    // Negated so that a NaN share gives the first point.
    if (!(share > 0)) return path.front();
    if (share >= 1) return path.back();
    const size_t segments = path.size() - 1;
    const float x = share * float(segments);
    // The product can round up to `segments`; the min keeps i + 1 inside the path.
    const size_t i = std::min(size_t(x), segments - 1);
    const float s = (1 - std::cos(pi * (x - float(i)))) / 2;  // eases in and out of every point
    return glm::mix(path[i], path[i + 1], s);
}

glm::vec3 wobbled(const glm::vec3& start, const glm::vec3& offset) {
    return start + offset;
}

glm::quat wobbled(const glm::quat& start, const glm::vec3& offset_degrees) {
    // Multiplied on the right, so the offset turns about the start orientation's own axes.
    return start * euler_degrees(offset_degrees);
}

bool wobble_from(const TweenValue& value, glm::vec3& start) {
    const auto* v = std::get_if<glm::vec3>(&value);
    if (v) start = *v;
    return v != nullptr;
}

bool wobble_from(const TweenValue& value, glm::quat& start) {
    if (const auto* q = std::get_if<glm::quat>(&value)) {
        start = glm::normalize(*q);
        return true;
    }
    if (const auto* d = std::get_if<glm::vec3>(&value)) {
        start = euler_degrees(*d);
        return true;
    }
    return false;
}

}  // namespace bi::detail

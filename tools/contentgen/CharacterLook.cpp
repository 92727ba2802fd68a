/*
 * Turns a look's proportions into one capsule per body part and lists the looks themselves. The
 * body is stacked from the floor up: leg height places the torso, and the torso's top places the
 * head and shoulders, so longer legs lift everything above them. height() reads the finished head
 * back from limbs() instead of repeating that sum. part_of folds the atlas regions onto the body
 * parts, the torso having a front and a back rectangle.
 */
#include "tools/contentgen/CharacterLook.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace contentgen {

float Limb::axis_distance(glm::vec3 p) const {
    const glm::vec3 axis = b - a;
    const float length2 = glm::dot(axis, axis);
    // A sphere's axis has zero length, so t stays 0 and the distance is taken to a; dividing would
    // give NaN. The clamp keeps the nearest point between the two ends, which is what makes them
    // round.
    const float t = length2 > 0 ? std::clamp(glm::dot(p - a, axis) / length2, 0.f, 1.f) : 0.f;
    return glm::length(p - (a + t * axis));
}

BodyPart part_of(BodyRegion region) {
    switch (region) {
        case BodyRegion::torso_front:
        case BodyRegion::torso_back:
            return BodyPart::torso;
        case BodyRegion::head:
            return BodyPart::head;
        case BodyRegion::arm_left:
            return BodyPart::arm_left;
        case BodyRegion::arm_right:
            return BodyPart::arm_right;
        case BodyRegion::leg_left:
            return BodyPart::leg_left;
        case BodyRegion::leg_right:
            return BodyPart::leg_right;
    }
    // Each named region returns above; this is reached only by a value cast from outside the enum.
    return BodyPart::torso;
}

std::array<Limb, body_part_count> CharacterLook::limbs() const {
    const float bottom = leg_height, top = leg_height + torso_height;
    // The axis stops one radius short at both ends, so the round caps land on the torso's bottom
    // and top. For look 0 these are 0.62 and 1.40, with the axis from 0.89 to 1.13.
    const Limb torso{{0, bottom + torso_radius, 0}, {0, top - torso_radius, 0}, torso_radius};
    // At 0.7 of its radius above the torso's top, the head sinks in by the other 0.3 and leaves no
    // gap at the neck.
    const glm::vec3 head_center{0, top + head_radius * 0.7f, 0};
    // Shoulders where the torso is still at full width; the arms hang outwards from there.
    const float shoulder_y = top - torso_radius;
    const float spread = glm::radians(arm_spread);
    auto arm = [&](float side) {
        // Half an arm radius out from the torso's side, so the arm's inner edge still overlaps the
        // torso.
        const glm::vec3 shoulder{side * (torso_radius + arm_radius * 0.5f), shoulder_y, 0};
        const glm::vec3 hand =
            shoulder + arm_length * glm::vec3(side * std::sin(spread), -std::cos(spread), 0);
        // The hand comes first because a Limb's `a` is the lower end.
        return Limb{hand, shoulder, arm_radius};
    };
    // Legs reach up into the torso so no gap opens at the hips.
    auto leg = [&](float side) {
        // 1.25 radii from the middle leaves half a leg radius between the legs: 0.055 for look 0.
        const float x = side * leg_radius * 1.25f;
        return Limb{{x, leg_radius, 0}, {x, bottom + torso_radius * 0.5f, 0}, leg_radius};
    };
    // The order must follow BodyPart, since callers such as height() index the array with it.
    return {torso, Limb{head_center, head_center, head_radius}, arm(1), arm(-1), leg(1), leg(-1)};
}

// A unit vector, with yaw 0 and pitch 0 giving +z. The side mirrors only the yaw, so both eyes sit
// equally high.
glm::vec3 CharacterLook::eye_direction(int side) const {
    const float yaw = glm::radians(eyes.yaw) * float(side), pitch = glm::radians(eyes.pitch);
    return {std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
}

float CharacterLook::height() const {
    const Limb head = limbs()[size_t(BodyPart::head)];
    return head.a.y + head.radius;
}

std::vector<CharacterLook> character_looks() {
    constexpr Rgba eye_white{250, 250, 250}, pupil{24, 24, 32};
    return {
        {.id = 0,
         .name = "bean",
         .leg_height = 0.62f,
         .torso_height = 0.78f,
         .torso_radius = 0.27f,
         .head_radius = 0.21f,
         .arm_radius = 0.075f,
         .arm_length = 0.48f,
         .arm_spread = 12,
         .leg_radius = 0.11f,
         .eyes = {22, 8, 14, 7},
         .body = {110, 190, 240},
         .legs = {38, 56, 104},
         .shoes = {24, 30, 52},
         .eye_white = eye_white,
         .pupil = pupil},
        {.id = 1,
         .name = "slim",
         .leg_height = 0.76f,
         .torso_height = 0.74f,
         .torso_radius = 0.20f,
         .head_radius = 0.18f,
         .arm_radius = 0.062f,
         .arm_length = 0.55f,
         .arm_spread = 8,
         .leg_radius = 0.085f,
         .eyes = {18, 10, 11, 6},
         .body = {120, 225, 190},
         .legs = {20, 100, 90},
         .shoes = {14, 60, 54},
         .eye_white = eye_white,
         .pupil = pupil},
        {.id = 2,
         .name = "chunky",
         .leg_height = 0.42f,
         .torso_height = 0.80f,
         .torso_radius = 0.35f,
         .head_radius = 0.25f,
         .arm_radius = 0.095f,
         .arm_length = 0.42f,
         .arm_spread = 18,
         .leg_radius = 0.135f,
         .eyes = {26, 4, 17, 9},
         .body = {255, 130, 110},
         .legs = {90, 50, 90},
         .shoes = {60, 30, 60},
         .eye_white = eye_white,
         .pupil = pupil},
    };
}

}  // namespace contentgen

#pragma once
// The player's character comes in three looks: proportions, eyes and a colour scheme over the
// same atlas. Id i is the character id the game stores for the picked character; computer hiders
// wear look 0.

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "tools/contentgen/CharacterLayout.h"
#include "tools/contentgen/Palette.h"

namespace contentgen {

// A capsule whose axis runs from `a` (lower end) to `b`; a sphere when they meet.
struct Limb {
    glm::vec3 a{0}, b{0};
    float radius = 0;
    float axis_distance(glm::vec3 p) const;  // from p to the axis segment
};

enum class BodyPart { torso, head, arm_left, arm_right, leg_left, leg_right };
inline constexpr int body_part_count = 6;
BodyPart part_of(BodyRegion region);

// Eyes sit on the head sphere `yaw` degrees either side of straight ahead and `pitch` above it,
// `radius` degrees wide, with a pupil `pupil` degrees wide.
struct EyeStyle {
    float yaw, pitch, radius, pupil;
};

struct CharacterLook {
    int id;
    std::string name;
    // Heights in metres from the floor; the character faces +z.
    float leg_height;  // floor to the bottom of the torso
    float torso_height, torso_radius;
    float head_radius;
    float arm_radius, arm_length, arm_spread;  // spread: degrees out from hanging straight down
    float leg_radius;
    EyeStyle eyes;
    Rgba body, legs, shoes, eye_white, pupil;

    std::array<Limb, body_part_count> limbs() const;  // by BodyPart
    glm::vec3 eye_direction(int side) const;          // side +1 left (+x), -1 right
    float height() const;                             // floor to the top of the head
};

std::vector<CharacterLook> character_looks();

}  // namespace contentgen

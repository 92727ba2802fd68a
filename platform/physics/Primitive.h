#pragma once
// The convex primitives the colliders are made of, in world space, with exact overlap tests
// (trigger pairs only need a yes/no answer, and these give it without contact manifolds) and
// ray tests (cheaper than Bullet's general convex casts). Private to the physics room.

#include <glm/glm.hpp>

namespace bi {

// A sphere or capsule is a segment swept by a radius (a sphere's ends coincide); a box is a
// centre, three unit axes and half extents.
struct Primitive {
    enum class Kind : unsigned char { round, box };
    Kind kind = Kind::round;
    glm::vec3 a{0}, b{0};  // round: segment ends; box: `a` is the centre
    float radius = 0;      // round
    glm::mat3 axes{1};     // box: world directions of its local x, y, z
    glm::vec3 half{0};     // box

    static Primitive sphere(const glm::vec3& centre, float radius) {
        return capsule(centre, centre, radius);
    }
    static Primitive capsule(const glm::vec3& a, const glm::vec3& b, float radius);
    static Primitive box(const glm::vec3& centre, const glm::mat3& axes, const glm::vec3& half);

    // World-aligned bounds.
    void bounds(glm::vec3& min, glm::vec3& max) const;
};

// Touching counts as overlapping.
bool overlap(const Primitive& p, const Primitive& q);
// Whether p and q may overlap by more than `depth` (a round shape's core closer to the other
// than their radii less `depth`); two boxes that overlap at all answer yes.
bool overlaps_deeper(const Primitive& p, const Primitive& q, float depth);

// The first hit of the ray `origin + t * direction` (unit direction), 0 <= t <= max_distance,
// with the outward normal there. A ray that starts inside the primitive does not hit it.
bool raycast(const Primitive& p, const glm::vec3& origin, const glm::vec3& direction,
             float max_distance, float& distance, glm::vec3& normal);

}  // namespace bi

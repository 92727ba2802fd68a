// Overlap between spheres, capsules and boxes, exact up to float rounding: round shapes by
// segment distances, a round shape against a box by the distance from its segment to the box
// (a convex piecewise quadratic, minimised piece by piece), boxes by separating axes. Rays meet
// boxes by slabs, round shapes by their end spheres and the cylinder between them.

#include "platform/physics/Primitive.h"

#include <algorithm>
#include <cmath>

namespace bi {

Primitive Primitive::capsule(const glm::vec3& a, const glm::vec3& b, float radius) {
    Primitive p;
    p.kind = Kind::round;
    p.a = a;
    p.b = b;
    p.radius = radius;
    return p;
}

Primitive Primitive::box(const glm::vec3& centre, const glm::mat3& axes, const glm::vec3& half) {
    Primitive p;
    p.kind = Kind::box;
    p.a = centre;
    p.axes = axes;
    p.half = half;
    return p;
}

void Primitive::bounds(glm::vec3& min, glm::vec3& max) const {
    if (kind == Kind::round) {
        min = glm::min(a, b) - glm::vec3(radius);
        max = glm::max(a, b) + glm::vec3(radius);
        return;
    }
    const glm::vec3 extent =
        glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z;
    min = a - extent;
    max = a + extent;
}

namespace {

// Squared distance between segments [p0, p1] and [q0, q1].
float segment_segment_distance2(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& q0,
                                const glm::vec3& q1) {
    constexpr float eps = 1e-12f;
    const glm::vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= eps && e <= eps) return glm::dot(r, r);
    if (a <= eps) {
        t = std::clamp(f / e, 0.f, 1.f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.f, 1.f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;  // zero for parallel segments: any s will do
            s = denom > eps * a * e ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.f, 1.f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.f, 1.f);
            }
        }
    }
    const glm::vec3 gap = (p0 + d1 * s) - (q0 + d2 * t);
    return glm::dot(gap, gap);
}

// Squared distance between segment [p0, p1] and a box.
float segment_box_distance2(const glm::vec3& p0, const glm::vec3& p1, const Primitive& box) {
    // In the box's frame the squared distance from p(t) is a sum over axes of the squared
    // excess beyond the faces; between the parameters where p(t) crosses a face plane each
    // term is a fixed quadratic, so each piece has a closed-form minimum.
    const glm::mat3 to_local = glm::transpose(box.axes);
    const glm::vec3 o = to_local * (p0 - box.a);
    const glm::vec3 d = to_local * (p1 - p0);
    const glm::vec3& h = box.half;

    float cuts[8];
    int n = 0;
    cuts[n++] = 0;
    cuts[n++] = 1;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        for (float face : {-h[i], h[i]}) {
            const float t = (face - o[i]) / d[i];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    for (int i = 1; i < n; ++i)  // insertion sort: at most eight
        for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);

    float best = INFINITY;
    for (int k = 0; k + 1 < n; ++k) {
        const float t0 = cuts[k], t1 = cuts[k + 1];
        const float mid = 0.5f * (t0 + t1);
        // Excess on each axis is offset[i] + t * d[i] where the axis is outside, else zero.
        glm::vec3 offset(0), slope(0);
        for (int i = 0; i < 3; ++i) {
            const float x = o[i] + mid * d[i];
            if (x > h[i])
                offset[i] = o[i] - h[i], slope[i] = d[i];
            else if (x < -h[i])
                offset[i] = o[i] + h[i], slope[i] = d[i];
        }
        const float ss = glm::dot(slope, slope);
        const float t = ss > 0 ? std::clamp(-glm::dot(offset, slope) / ss, t0, t1) : t0;
        const glm::vec3 excess = offset + slope * t;
        best = std::min(best, glm::dot(excess, excess));
        if (best == 0) break;
    }
    return best;
}

bool boxes_overlap(const Primitive& A, const Primitive& B) {
    constexpr float eps = 1e-6f;  // keeps near-parallel edge axes from rejecting touching boxes
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(A.axes[i], B.axes[j]);
            AbsR[i][j] = std::abs(R[i][j]) + eps;
        }
    const glm::vec3 between = B.a - A.a;
    const float t[3] = {glm::dot(between, A.axes[0]), glm::dot(between, A.axes[1]),
                        glm::dot(between, A.axes[2])};
    const glm::vec3& ea = A.half;
    const glm::vec3& eb = B.half;

    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
        if (std::abs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
        if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
            const float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
            if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// Smallest t >= 0 where the ray enters the sphere; the origin is outside it.
bool ray_sphere(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& centre, float r,
                float& t) {
    const glm::vec3 oc = origin - centre;
    const float b = glm::dot(oc, dir);
    const float h = b * b - (glm::dot(oc, oc) - r * r);
    if (h < 0) return false;
    t = -b - std::sqrt(h);
    return t >= 0;
}

bool ray_round(const Primitive& p, const glm::vec3& origin, const glm::vec3& dir,
               float max_distance, float& distance, glm::vec3& normal) {
    if (segment_segment_distance2(origin, origin, p.a, p.b) < p.radius * p.radius) return false;
    float best = max_distance;
    bool hit = false;
    for (const glm::vec3& end : {p.a, p.b}) {
        float t;
        if (ray_sphere(origin, dir, end, p.radius, t) && t <= best) best = t, hit = true;
    }
    // The side: the ray against the infinite cylinder, kept where it lies between the ends.
    const glm::vec3 axis = p.b - p.a, oa = origin - p.a;
    const float aa = glm::dot(axis, axis), ad = glm::dot(axis, dir), ao = glm::dot(axis, oa);
    const float qa = aa - ad * ad;
    if (qa > 1e-9f * aa) {
        const float qb = aa * glm::dot(dir, oa) - ao * ad;
        const float qc = aa * glm::dot(oa, oa) - ao * ao - p.radius * p.radius * aa;
        const float h = qb * qb - qa * qc;
        if (h >= 0) {
            const float t = (-qb - std::sqrt(h)) / qa;
            const float along = ao + t * ad;
            if (t >= 0 && t <= best && along > 0 && along < aa) best = t, hit = true;
        }
    }
    if (!hit) return false;
    distance = best;
    const glm::vec3 point = origin + dir * best;
    const float s = aa > 0 ? std::clamp(glm::dot(point - p.a, axis) / aa, 0.f, 1.f) : 0.f;
    normal = glm::normalize(point - (p.a + axis * s));
    return true;
}

bool ray_box(const Primitive& p, const glm::vec3& origin, const glm::vec3& dir, float max_distance,
             float& distance, glm::vec3& normal) {
    const glm::mat3 to_local = glm::transpose(p.axes);
    const glm::vec3 o = to_local * (origin - p.a);
    const glm::vec3 d = to_local * dir;
    float enter = -INFINITY, leave = INFINITY;
    int face = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(o[i]) > p.half[i]) return false;
            continue;
        }
        float t0 = (-p.half[i] - o[i]) / d[i], t1 = (p.half[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) enter = t0, face = i;
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (face < 0 || enter < 0 || enter > max_distance) return false;  // inside, behind or too far
    distance = enter;
    normal = p.axes[face] * (d[face] > 0 ? -1.f : 1.f);
    return true;
}

}  // namespace

bool raycast(const Primitive& p, const glm::vec3& origin, const glm::vec3& direction,
             float max_distance, float& distance, glm::vec3& normal) {
    return p.kind == Primitive::Kind::box
               ? ray_box(p, origin, direction, max_distance, distance, normal)
               : ray_round(p, origin, direction, max_distance, distance, normal);
}

bool overlap(const Primitive& p, const Primitive& q) {
    using K = Primitive::Kind;
    if (p.kind == K::round && q.kind == K::round) {
        const float reach = p.radius + q.radius;
        return segment_segment_distance2(p.a, p.b, q.a, q.b) <= reach * reach;
    }
    if (p.kind == K::box && q.kind == K::box) return boxes_overlap(p, q);
    const Primitive& round = p.kind == K::round ? p : q;
    const Primitive& box = p.kind == K::box ? p : q;
    return segment_box_distance2(round.a, round.b, box) <= round.radius * round.radius;
}

bool overlaps_deeper(const Primitive& p, const Primitive& q, float depth) {
    using K = Primitive::Kind;
    if (p.kind == K::box && q.kind == K::box) return boxes_overlap(p, q);
    if (p.kind == K::round && q.kind == K::round) {
        const float reach = p.radius + q.radius - depth;
        return reach > 0 && segment_segment_distance2(p.a, p.b, q.a, q.b) < reach * reach;
    }
    // A core that reaches into the box overlaps it by at least the radius.
    const Primitive& round = p.kind == K::round ? p : q;
    const Primitive& box = p.kind == K::box ? p : q;
    const float reach = round.radius - depth;
    const float distance2 = segment_box_distance2(round.a, round.b, box);
    return distance2 == 0 || (reach > 0 && distance2 < reach * reach);
}

}  // namespace bi

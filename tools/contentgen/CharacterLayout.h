#pragma once
// The character texture: one 256 x 256 atlas over the whole body mesh, the same for every look.
// Each body region owns a rectangle (texel coordinates from the bottom-left, as textures and uvs
// run); the rectangles are 4 texels apart and 2 from the border. The judgement looks only at a
// region's rectangle less a 2-texel seam along its edges, where filtering blends in the
// neighbouring gutter, and within that only at the visible surface (the character's checker
// mask also leaves out the eyes and the surface buried inside another body part).
//
//   y 254 +--------------------+   +--------------------+
//         | torso_front        |   | torso_back         |
//     154 +--------------------+   +--------------------+
//     150 +--------------------+   +--------------------+ 150
//         | head               |   | arm_left           |
//         | (the face in the   |   +--------------------+ 114
//         |  middle, seam at   |   +--------------------+ 110
//         |  the edges)        |   | arm_right          |
//      74 +--------------------+   +--------------------+ 74
//      70 +--------------------+   +--------------------+
//         | leg_left           |   | leg_right          |
//       2 +--------------------+   +--------------------+
//         x 2               126     130               254
//
// Left and right are the character's own: it faces +z, so its left is +x.

#include <array>
#include <optional>

namespace contentgen {

struct TexelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool contains(int px, int py) const {
        return px >= x && px < x + w && py >= y && py < y + h;
    }
    constexpr TexelRect inset(int n) const { return {x + n, y + n, w - 2 * n, h - 2 * n}; }
};

enum class BodyRegion { torso_front, torso_back, head, arm_left, arm_right, leg_left, leg_right };

struct RegionInfo {
    BodyRegion region;
    const char* name;
    TexelRect rect;
};

namespace layout {
inline constexpr int size = 256;
inline constexpr int seam = 2;
inline constexpr std::array<RegionInfo, 7> regions{{
    {BodyRegion::torso_front, "torso_front", {2, 154, 124, 100}},
    {BodyRegion::torso_back, "torso_back", {130, 154, 124, 100}},
    {BodyRegion::head, "head", {2, 74, 124, 76}},
    {BodyRegion::arm_left, "arm_left", {130, 114, 124, 36}},
    {BodyRegion::arm_right, "arm_right", {130, 74, 124, 36}},
    {BodyRegion::leg_left, "leg_left", {2, 2, 124, 68}},
    {BodyRegion::leg_right, "leg_right", {130, 2, 124, 68}},
}};

constexpr const RegionInfo& info(BodyRegion region) {
    return regions[size_t(region)];
}
constexpr TexelRect judged_rect(BodyRegion region) {
    return info(region).rect.inset(seam);
}
// The region whose rectangle holds texel (x, y), if any.
std::optional<BodyRegion> region_at(int x, int y);
}  // namespace layout

}  // namespace contentgen

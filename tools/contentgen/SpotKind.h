#pragma once
// The seven kinds of hiding spot, in the order of the game's ObjectType (wall = 0 ... diagonal
// wall = 6), and the pattern each asks the character to wear: which body texels take the level's
// primary colour, the rest being white. Patterns are laid on the standing body in 3D, in bands
// a sixth of its height, so each look gets its own template of the same design, and each spot's
// own texture shows the same design in the world at 0.3 m bands.

#include <array>

#include "tools/contentgen/CharacterBody.h"

namespace contentgen {

enum class SpotKind { wall, toilet, car, chair, footrest, bed, diagonal_wall };

inline constexpr std::array<SpotKind, 7> spot_kinds{
    SpotKind::wall,     SpotKind::toilet, SpotKind::car,          SpotKind::chair,
    SpotKind::footrest, SpotKind::bed,    SpotKind::diagonal_wall};

// The world size of one pattern band on the spots (a sixth of a character's height).
inline constexpr float spot_band = 0.3f;

const char* spot_name(SpotKind kind);

//   wall           horizontal stripes, starting with primary at the feet
//   diagonal_wall  stripes at 45 degrees (rising to the character's left)
//   footrest       a 3D checkerboard
//   car            the lower half
//   bed            whatever faces forwards (the blanket over a lying hider)
//   chair          the torso (seat and backrest)
//   toilet         the upper half (tank and lid), the lower half white like the bowl
bool takes_primary(SpotKind kind, const BodyTexel& texel, float body_height);

}  // namespace contentgen

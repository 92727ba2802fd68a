#pragma once
// The seven kinds of hiding spot, in the order of the game's ObjectType (wall = 0 ... diagonal
// wall = 6), and the pattern each asks the character to wear: which body texels take the level's
// primary colour, the rest being white.
//
// The player paints from in front with a roller that reaches 0.4 m round the point under
// the finger, the body's front and back alike, so a pattern can only ask for what such a roller
// can lay down: the body is cut across by height, never front from back or into cells smaller
// than the roller. The cuts are the look's judged quartiles (CharacterBody.h), so each look gets
// its own template of the same design, every pattern is a quarter to three quarters primary, and
// any two patterns differ on at least a quarter of the judged texels. Each spot's own object shows
// its pattern the same way up: primary where the body takes primary, at about a standing body's
// heights.

#include <array>

#include "tools/contentgen/CharacterBody.h"

namespace contentgen {

enum class SpotKind { wall, toilet, car, chair, footrest, bed, diagonal_wall };

inline constexpr std::array<SpotKind, 7> spot_kinds{
    SpotKind::wall,     SpotKind::toilet, SpotKind::car,          SpotKind::chair,
    SpotKind::footrest, SpotKind::bed,    SpotKind::diagonal_wall};

const char* spot_name(SpotKind kind);

//   wall           the chest and head (above the upper quartile): a white wall, primary on top
//   diagonal_wall  all but the legs (above the lower quartile): a primary slope on a white plinth
//   footrest       the legs (below the lower quartile): the cushion, its cover white
//   car            the lower half: the body, the cabin white
//   bed            up to the chest (below the upper quartile): the blanket, the pillow white
//   chair          the middle half (between the lower and upper quartiles): seat and backrest,
//                  the frame white
//   toilet         the upper half: the tank and lid, the bowl white
bool takes_primary(SpotKind kind, const BodyTexel& texel, const JudgedQuartiles& cuts);

}  // namespace contentgen

/*
 * Repaints the figure's pieces on each frame, reading the player's spot and the current level's
 * colours afresh, so a change of either shows without any notification. While the player has no
 * spot, the pieces keep their last colours.
 */
#include "game/hiding/TargetPicture.h"

#include "game/hiding/Hider.h"
#include "game/hiding/HidingSpot.h"
#include "game/levelflow/Level.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/PlayerManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"

namespace {
// A level's colours: 0 the single colour, 1 the primary, 2 white.
constexpr size_t single_color = 0, primary_color = 1, second_color = 2;
}  // namespace

void TargetPicture::on_frame() {
    const Hider* player =
        PlayerManager::Instance ? PlayerManager::Instance->playerHider.get() : nullptr;
    const HidingSpot* spot = player ? player->spot.get() : nullptr;
    const Level* level =
        LevelManager::Instance ? LevelManager::Instance->GetCurrentLevel() : nullptr;
    if (!spot || !level || level->colors.size() <= second_color) return;
    const bool two_colors = spot->pattern == Pattern::DoubleColor;
    const size_t type = size_t(spot->objectType);
    // A type past the end of primaryBands gives an empty string, so in the two-colour pattern each
    // piece takes the second colour.
    const std::string bands = type < primaryBands.size() ? primaryBands[type] : std::string();
    for (size_t i = 0; i < parts.size() && i < partBands.size(); ++i) {
        if (!parts[i]) continue;
        const size_t band = size_t(partBands[i]);
        // With bands "1100", band 1 reads '1' and is primary, band 2 reads '0' and is not; a
        // negative band becomes huge as size_t and fails the bound.
        const bool primary = band < bands.size() && bands[band] == '1';
        parts[i]->color = level->colors[!two_colors ? single_color
                                        : primary   ? primary_color
                                                    : second_color];
    }
}

void TargetPicture::reflect(bi::TypeBuilder<TargetPicture>& t) {
    t.field("parts", &TargetPicture::parts);
    t.field("partBands", &TargetPicture::partBands);
    t.field("primaryBands", &TargetPicture::primaryBands);
}

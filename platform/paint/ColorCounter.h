#pragma once
// Counts how much of one or more paintable textures carries each of a list of named colours (a
// paint war's painters): every `interval` scaled seconds it sets each entry's count and share,
// then raises `updated`. Under time scale 0 it does not count. Only texels covered by a
// texture's position map count; matching follows ColorMatcher (a texel counts for the first
// entry whose red, green and blue are each within `tolerance` of its own).
//
// Counts are kept per 8x8 tile and brought up to date every frame that time moves, reading again
// only the tiles that strokes changed since the frame before (found through the changed blocks),
// so the cost follows the paint laid that frame and no frame pays for a whole interval's
// painting; a clear, a replace or an outside `apply` of a texture has that texture read again
// whole, over the parallel loop.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/paint/ColorMatcher.h"

namespace bi {

class PaintableTexture;
class PositionMap;
template <class T>
class TypeBuilder;
template <class Owner>
class FieldBuilder;

class ColorCounter : public Component {
public:
    struct Entry {
        std::string name;
        Color color = colors::white;
        int32_t count = 0;  // texels of this colour at the last recount
        float share = 0;    // count / covered texels of all the textures
        static void reflect(FieldBuilder<Entry>& f);
    };

    std::vector<Ref<PaintableTexture>> textures;
    std::vector<Entry> entries;
    float tolerance =
        0.1f;  // per channel, 0..1: 0.1 lets each of red, green, blue be 26 steps of 255 off
    float interval =
        0.5f;  // scaled seconds between recounts; 0 recounts every frame that time moves

    Event<> updated;  // raised after each recount

    // Brings the counts up to date, sets the entries and raises `updated`.
    void recount();
    // Covered texels over all the textures at the last recount.
    int64_t covered() const { return covered_; }
    const Entry* find(std::string_view name) const;

    void on_play_begins() override;
    void on_frame() override;
    static void reflect(TypeBuilder<ColorCounter>& t);

private:
    struct TextureCounts {
        Ref<PaintableTexture> texture;
        uint64_t content_stamp = 0;
        std::vector<uint32_t>
            block_stamps;                   // each block's stamp when its tiles were last looked at
        std::vector<uint32_t> tile_stamps;  // each tile's stamp when it was last counted
        std::vector<uint8_t> tile_counts;   // per tile, per entry
        std::vector<int64_t> totals;        // per entry
    };
    // Counts again what changed in every texture since the last call.
    void update_counts();
    void count(TextureCounts& counts, PaintableTexture& texture, const PositionMap& map,
               bool from_scratch);

    std::vector<TextureCounts> counts_;
    ColorMatcher matcher_;  // of matched_colors_ and matched_tolerance_
    std::vector<Color> matched_colors_;
    float matched_tolerance_ = -1;
    std::vector<uint32_t> dirty_;  // tiles to count again
    // Fewer tiles than this (a frame's strokes) are counted on the calling thread; a whole
    // texture is shared out over the parallel loop.
    static constexpr int parallel_tiles = 512;
    // Tiles handed to the matcher at a time, their places gathered beside each other.
    static constexpr size_t batch_tiles = 64;
    int64_t covered_ = 0;
    double elapsed_ = 0;
};

}  // namespace bi

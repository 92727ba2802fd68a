/*
 * Keeps running per-tile counts of how many covered texels match each entry, and publishes them at
 * intervals. Each frame with time passing goes through update_counts(), which rebuilds the matcher
 * if the entries' colours or the tolerance changed and then calls count() per texture; recount()
 * sums the per-texture totals into the entries and raises the event. The slots of counts_ run
 * parallel to textures, and the entries' order is the column order of the matcher, tile counts and
 * totals, so a change to the colours forces a count from scratch.
 */
#include "platform/paint/ColorCounter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/ParallelFor.h"
#include "platform/paint/PaintableTexture.h"

namespace bi {

void ColorCounter::Entry::reflect(FieldBuilder<Entry>& f) {
    f.field("name", &Entry::name);
    f.field("color", &Entry::color);
}

// With duplicate names the first entry wins. The pointer goes into the entries vector, so adding
// or removing entries can invalidate it.
const ColorCounter::Entry* ColorCounter::find(std::string_view name) const {
    for (const Entry& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}

void ColorCounter::on_play_begins() {
    if (textures.empty() || entries.empty())
        engine().log().warning("ColorCounter on '" + game_object().path() +
                               "': " + (textures.empty() ? "no textures" : "no colour entries") +
                               " to count");
}

void ColorCounter::on_frame() {
    const double dt = engine().time().delta();
    if (dt <= 0) return;
    // Runs even when no recount is due, so the work of an interval is spread over its frames.
    update_counts();
    elapsed_ += dt;
    // The slack keeps a sum of frame times that lands on the interval from waiting a frame more.
    if (elapsed_ + 1e-6 < double(interval)) return;
    // Carries the remainder over so that recounts keep their rhythm, and drops whole intervals a
    // long frame skipped: with an interval of 0.5 and 1.2 elapsed, 0.2 is kept and one recount
    // follows, not two. An interval of 0 never reaches fmod, which would give NaN.
    elapsed_ =
        interval > 0 ? std::max(0.0, std::fmod(elapsed_ - double(interval), double(interval))) : 0;
    recount();
}

// Compares the public fields with the copies the matcher was built from, since they can be edited
// at any time without notice. Names are not compared: renaming an entry costs no new count.
void ColorCounter::update_counts() {
    bool new_matcher = tolerance != matched_tolerance_ || entries.size() != matched_colors_.size();
    for (size_t k = 0; !new_matcher && k < entries.size(); ++k)
        new_matcher = entries[k].color != matched_colors_[k];
    if (new_matcher) {
        matched_colors_.clear();
        for (const Entry& e : entries) matched_colors_.push_back(e.color);
        matched_tolerance_ = tolerance;
        matcher_ = ColorMatcher(matched_colors_, tolerance);
    }

    counts_.resize(textures.size());
    for (size_t i = 0; i < textures.size(); ++i) {
        PaintableTexture* texture = textures[i].get();
        TextureCounts& counts = counts_[i];
        if (!texture || !texture->texture()) {
            // An empty slot has a null texture, which makes recount() pass over it and forces a
            // full count once a texture is there again.
            counts = {};
            continue;
        }
        const PositionMap& map =
            texture->position_map();  // first, as a new map restamps the content
        const uint64_t stamp = texture->content_stamp();
        // A slot that now holds another texture, for instance after the list was reordered, cannot
        // reuse its tile counts.
        count(counts, *texture, map,
              new_matcher || counts.texture != texture || counts.content_stamp != stamp);
        counts.content_stamp = stamp;
    }
}

void ColorCounter::recount() {
    // After on_frame() this finds little or nothing left to do; it is needed for callers that ask
    // for a recount directly.
    update_counts();
    std::vector<int64_t> totals(entries.size(), 0);
    covered_ = 0;
    for (size_t i = 0; i < textures.size(); ++i) {
        const TextureCounts& counts = counts_[i];
        if (!counts.texture) continue;
        covered_ += int64_t(counts.texture->position_map().covered_count());
        for (size_t k = 0; k < totals.size(); ++k) totals[k] += counts.totals[k];
    }
    for (size_t k = 0; k < entries.size(); ++k) {
        entries[k].count =
            int32_t(std::min<int64_t>(totals[k], std::numeric_limits<int32_t>::max()));
        // Taken from the 64-bit total, so the share stays right even where the count above was
        // capped.
        entries[k].share = covered_ > 0 ? float(double(totals[k]) / double(covered_)) : 0.f;
    }
    updated.raise();
}

// Refreshes one texture's counts by adding the difference between each dirty tile's new and kept
// counts to the totals.
void ColorCounter::count(TextureCounts& counts, PaintableTexture& texture, const PositionMap& map,
                         bool from_scratch) {
    const size_t n = matcher_.size();
    const std::vector<MapTile>& tiles = map.tiles();
    const std::vector<MapBlock>& blocks = map.blocks();
    const std::vector<uint32_t>& stamps = texture.tile_stamps();
    const std::vector<uint32_t>& block_stamps = texture.block_stamps();
    if (from_scratch) {
        counts.texture = &texture;
        counts.block_stamps = block_stamps;
        counts.tile_stamps.assign(tiles.size(), 0);
        // With the kept counts and totals at zero, the differences added below are the full
        // counts, so both cases share one loop.
        counts.tile_counts.assign(tiles.size() * n, 0);
        counts.totals.assign(n, 0);
        dirty_.resize(tiles.size());
        for (size_t i = 0; i < tiles.size(); ++i) dirty_[i] = uint32_t(i);
    } else {
        dirty_.clear();
        for (size_t b = 0; b < blocks.size(); ++b) {
            // An unchanged block stamp rules out all of the block's tiles without looking at them.
            if (counts.block_stamps[b] == block_stamps[b]) continue;
            counts.block_stamps[b] = block_stamps[b];
            for (uint32_t i = blocks[b].first_tile; i < blocks[b].end_tile; ++i)
                if (counts.tile_stamps[i] != stamps[i]) dirty_.push_back(i);
        }
    }
    if (dirty_.empty()) return;

    // Each tile's counts and stamp have one writer; the totals gather under a lock, once per
    // share of the work.
    const uint8_t* pixels = texture.texture()->rgba().data();
    const auto stride = size_t(map.width());
    std::mutex totals_lock;
    parallel_for(0, int(dirty_.size()), parallel_tiles, [&](int first, int last) {
        uint32_t origins[batch_tiles];
        uint64_t covered[batch_tiles];
        std::vector<uint8_t> fresh(batch_tiles * n);
        std::vector<int64_t> delta(n, 0);
        for (int from = first; from < last; from += int(batch_tiles)) {
            const size_t batch = std::min(batch_tiles, size_t(last - from));
            const uint32_t* indices = &dirty_[size_t(from)];
            for (size_t j = 0; j < batch; ++j) {
                const MapTile& tile = tiles[indices[j]];
                origins[j] = uint32_t(map.texel_index(tile, 0));
                covered[j] = tile.covered;
            }
            matcher_.count_tiles(pixels, stride, origins, covered, batch, fresh.data());
            for (size_t j = 0; j < batch; ++j) {
                const uint32_t i = indices[j];
                const uint8_t* now = &fresh[j * n];
                uint8_t* kept = &counts.tile_counts[size_t(i) * n];
                for (size_t k = 0; k < n; ++k) {
                    // A tile that had 40 texels of this entry and now has 25 adds -15. A byte is
                    // enough for the kept count, as a tile has 64 texels.
                    delta[k] += int64_t(now[k]) - int64_t(kept[k]);
                    kept[k] = now[k];
                }
                counts.tile_stamps[i] = stamps[i];
            }
        }
        std::lock_guard lock(totals_lock);
        for (size_t k = 0; k < n; ++k) counts.totals[k] += delta[k];
    });
}

void ColorCounter::reflect(TypeBuilder<ColorCounter>& t) {
    t.field("textures", &ColorCounter::textures);
    t.field("entries", &ColorCounter::entries);
    t.field("tolerance", &ColorCounter::tolerance);
    t.field("interval", &ColorCounter::interval);
    t.method("recount", &ColorCounter::recount);
}

}  // namespace bi

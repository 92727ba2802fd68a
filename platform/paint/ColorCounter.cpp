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

const ColorCounter::Entry* ColorCounter::find(std::string_view name) const {
    for (const Entry& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}

void ColorCounter::on_play_begins() {
    if (textures.empty() || entries.empty())
        engine().log().warning("ColorCounter on '" + game_object().path() + "': " +
                               (textures.empty() ? "no textures" : "no colour entries") + " to count");
}

void ColorCounter::on_frame() {
    const double dt = engine().time().delta();
    if (dt <= 0) return;
    elapsed_ += dt;
    // The slack keeps a sum of frame times that lands on the interval from waiting a frame more.
    if (elapsed_ + 1e-6 < double(interval)) return;
    elapsed_ = interval > 0 ? std::max(0.0, std::fmod(elapsed_ - double(interval), double(interval))) : 0;
    recount();
}

void ColorCounter::recount() {
    std::vector<Color> colors;
    for (const Entry& e : entries) colors.push_back(e.color);
    ColorMatcher matcher(colors, tolerance);
    const bool new_matcher = !(matcher == matcher_);
    matcher_ = std::move(matcher);

    counts_.resize(textures.size());
    std::vector<int64_t> totals(entries.size(), 0);
    covered_ = 0;
    for (size_t i = 0; i < textures.size(); ++i) {
        PaintableTexture* texture = textures[i].get();
        TextureCounts& counts = counts_[i];
        if (!texture || !texture->texture()) {
            counts = {};
            continue;
        }
        const PositionMap& map = texture->position_map();  // first, as a new map restamps the content
        const uint64_t stamp = texture->content_stamp();
        count(counts, *texture, map, new_matcher || counts.texture != texture || counts.content_stamp != stamp);
        counts.content_stamp = stamp;
        covered_ += int64_t(map.covered_count());
        for (size_t k = 0; k < totals.size(); ++k) totals[k] += counts.totals[k];
    }
    for (size_t k = 0; k < entries.size(); ++k) {
        entries[k].count = int32_t(std::min<int64_t>(totals[k], std::numeric_limits<int32_t>::max()));
        entries[k].share = covered_ > 0 ? float(double(totals[k]) / double(covered_)) : 0.f;
    }
    updated.raise();
}

void ColorCounter::count(TextureCounts& counts, PaintableTexture& texture, const PositionMap& map, bool from_scratch) {
    const size_t n = matcher_.size();
    const std::vector<MapTile>& tiles = map.tiles();
    const std::vector<uint32_t>& stamps = texture.tile_stamps();
    if (from_scratch) {
        counts.texture = &texture;
        counts.tile_stamps.assign(tiles.size(), 0);
        counts.tile_counts.assign(tiles.size() * n, 0);
        counts.totals.assign(n, 0);
    }
    dirty_.clear();
    for (size_t i = 0; i < tiles.size(); ++i)
        if (from_scratch || counts.tile_stamps[i] != stamps[i]) dirty_.push_back(uint32_t(i));

    // Each tile's counts and stamp have one writer; the totals gather under a lock, once per
    // share of the work.
    const uint8_t* pixels = texture.texture()->rgba().data();
    const auto stride = size_t(map.width());
    std::mutex totals_lock;
    parallel_for(0, int(dirty_.size()), parallel_tiles, [&](int first, int last) {
        std::vector<uint32_t> tile_counts(n);
        std::vector<int64_t> delta(n, 0);
        for (int j = first; j < last; ++j) {
            const uint32_t i = dirty_[size_t(j)];
            std::fill(tile_counts.begin(), tile_counts.end(), 0);
            matcher_.count_tile(pixels + map.texel_index(tiles[i], 0) * 4, stride, tiles[i].covered, tile_counts.data());
            uint8_t* kept = &counts.tile_counts[size_t(i) * n];
            for (size_t k = 0; k < n; ++k) {
                delta[k] += int64_t(tile_counts[k]) - int64_t(kept[k]);
                kept[k] = uint8_t(tile_counts[k]);
            }
            counts.tile_stamps[i] = stamps[i];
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

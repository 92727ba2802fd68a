#include "platform/paint/ColorCounter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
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
    const uint8_t* pixels = texture.texture()->rgba().data();
    const auto stride = size_t(map.width());
    tile_scratch_.resize(n);
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (!from_scratch && counts.tile_stamps[i] == stamps[i]) continue;
        std::fill(tile_scratch_.begin(), tile_scratch_.end(), 0);
        matcher_.count_tile(pixels + map.texel_index(tiles[i], 0) * 4, stride, tiles[i].covered, tile_scratch_.data());
        uint8_t* kept = &counts.tile_counts[i * n];
        for (size_t k = 0; k < n; ++k) {
            counts.totals[k] += int64_t(tile_scratch_[k]) - int64_t(kept[k]);
            kept[k] = uint8_t(tile_scratch_[k]);
        }
        counts.tile_stamps[i] = stamps[i];
    }
}

void ColorCounter::reflect(TypeBuilder<ColorCounter>& t) {
    t.field("textures", &ColorCounter::textures);
    t.field("entries", &ColorCounter::entries);
    t.field("tolerance", &ColorCounter::tolerance);
    t.field("interval", &ColorCounter::interval);
    t.method("recount", &ColorCounter::recount);
}

}  // namespace bi

#pragma once
// A texture an object wears and brushes paint. When created it makes a width x height texture
// the main texture of its MeshRenderer's own material, starting from that material's previous
// main texture (or `clearColor` when it had none), and it keeps the position map of its
// MeshFilter's mesh (rebuilt when the mesh or its version changes). Fields are read when the
// component is created.
//
// Every change lands as one `apply` of the texture: a clear, a replace, a brush stroke.

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/paint/PositionMap.h"
#include "platform/render/Texture2D.h"

namespace bi {

class MeshFilter;
class MeshRenderer;
template <class T>
class TypeBuilder;

enum class TextureFilter { nearest, bilinear };

class PaintableTexture : public Component {
public:
    int width = 256;
    int height = 256;
    Color clear_color = colors::white;

    static constexpr int max_size = 4096;

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    // The mesh's surface in texture space, laid out again first if the mesh changed.
    const PositionMap& position_map();

    void clear(const Color& color);
    // Each texel becomes the source sampled at its centre times `tint`; a source of another size
    // is sampled with `filter`. False, with one logged line, for a missing source.
    bool replace(const Texture2D* source, const Color& tint,
                 TextureFilter filter = TextureFilter::bilinear);

    // The brushes' way in: moves each covered texel of the tiles whose box meets [lo, hi]
    // (object space) towards `color` by `strength(surface)` (0 leaves it, 1 sets it). True when a
    // texel changed; the texture is applied once.
    template <class Strength>
    bool blend(const glm::vec3& lo, const glm::vec3& hi, const Color& color, Strength&& strength);

    // For counters that keep their counts per tile: a tile's stamp changes whenever a stroke
    // changes one of its texels, and so does its block's (the map's blocks, in order), so a
    // counter finds the changed tiles looking into changed blocks only; the content stamp
    // changes when every texel may have changed (a clear, a replace, a new position map, an
    // `apply` of the texture by someone else).
    const std::vector<uint32_t>& tile_stamps() const { return tile_stamps_; }
    const std::vector<uint32_t>& block_stamps() const { return block_stamps_; }
    uint64_t content_stamp();

    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;
    static void reflect(TypeBuilder<PaintableTexture>& t);

private:
    void whole_content_changed();
    void applied();
    std::string where() const;

    Ref<MeshRenderer> renderer_;
    Ref<MeshFilter> filter_;
    std::shared_ptr<Texture2D> texture_;
    PositionMap map_;
    std::weak_ptr<Mesh> mapped_mesh_;
    uint64_t mapped_version_ = 0;
    std::vector<uint32_t> tile_stamps_;
    std::vector<uint32_t> block_stamps_;
    uint64_t content_stamp_ = 1;
    uint64_t applied_version_ = 0;  // the texture's version after our own last apply
};

// Each byte of `from` moved `s`/256 of the way to `to`, rounded: two bytes at a time in 16-bit
// lanes, as (from * (256 - s) + to * s + 128) / 256 never leaves its lane.
inline uint32_t blend_texel(uint32_t from, uint32_t to, uint32_t s) {
    constexpr uint32_t lanes = 0x00ff00ffu, half = 0x00800080u;
    const uint32_t keep = 256 - s;
    const uint32_t even = (((from & lanes) * keep + (to & lanes) * s + half) >> 8) & lanes;
    const uint32_t odd =
        ((((from >> 8) & lanes) * keep + ((to >> 8) & lanes) * s + half) >> 8) & lanes;
    return even | (odd << 8);
}

template <class Strength>
bool PaintableTexture::blend(const glm::vec3& lo, const glm::vec3& hi, const Color& color,
                             Strength&& strength) {
    const auto outside = [&](const glm::vec3& min, const glm::vec3& max) {
        return glm::any(glm::lessThan(hi, min)) || glm::any(glm::greaterThan(lo, max));
    };
    const PositionMap& map = position_map();
    if (map.empty() || outside(map.bounds().min, map.bounds().max)) return false;
    uint8_t target_bytes[4];
    for (int c = 0; c < 4; ++c) target_bytes[c] = Texture2D::to_byte(color[c]);
    uint32_t target;
    std::memcpy(&target, target_bytes, 4);
    uint8_t* pixels = texture_->rgba_mut().data();
    bool any = false;
    const std::vector<MapTile>& tiles = map.tiles();
    const std::vector<MapBlock>& blocks = map.blocks();
    for (size_t b = 0; b < blocks.size(); ++b) {
        const MapBlock& block = blocks[b];
        if (outside(block.min, block.max)) continue;
        bool block_changed = false;
        for (uint32_t i = block.first_tile; i < block.end_tile; ++i) {
            const MapTile& tile = tiles[i];
            if (outside(tile.min, tile.max)) continue;
            bool changed = false;
            for (uint64_t bits = tile.covered; bits; bits &= bits - 1) {
                const int bit = std::countr_zero(bits);
                uint8_t* p = pixels + map.texel_index(tile, bit) * 4;
                uint32_t old;
                std::memcpy(&old, p, 4);
                // Already the colour: any strength leaves it so (a painter going over its own
                // trail, most of each stroke).
                if (old == target) continue;
                // Strength in 256ths, so that 1 lands exactly on the colour.
                const auto s =
                    uint32_t(std::min(strength(map.texel(tile, bit)), 1.f) * 256.f + 0.5f);
                if (s == 0) continue;
                const uint32_t now = blend_texel(old, target, s);
                changed |= now != old;
                std::memcpy(p, &now, 4);
            }
            if (changed) {
                ++tile_stamps_[i];
                block_changed = true;
            }
        }
        if (block_changed) {
            ++block_stamps_[b];
            any = true;
        }
    }
    if (any) applied();
    return any;
}

}  // namespace bi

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
#include <memory>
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
    const PositionMap& position_map();

    void clear(const Color& color);
    // Each texel becomes the source sampled at its centre times `tint`; a source of another size
    // is sampled with `filter`. False, with one logged line, for a missing source.
    bool replace(const Texture2D* source, const Color& tint, TextureFilter filter = TextureFilter::bilinear);

    // The brushes' way in: moves each covered texel of the tiles whose box meets [lo, hi]
    // (object space) towards `color` by `strength(surface)` (0 leaves it, 1 sets it). True when a
    // texel changed; the texture is applied once.
    template <class Strength>
    bool blend(const glm::vec3& lo, const glm::vec3& hi, const Color& color, Strength&& strength);

    // For counters that keep their counts per tile: a tile's stamp changes whenever a stroke
    // changes one of its texels; the content stamp changes when every texel may have changed (a
    // clear, a replace, a new position map, an `apply` of the texture by someone else).
    const std::vector<uint32_t>& tile_stamps() const { return tile_stamps_; }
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
    uint64_t content_stamp_ = 1;
    uint64_t applied_version_ = 0;  // the texture's version after our own last apply
};

template <class Strength>
bool PaintableTexture::blend(const glm::vec3& lo, const glm::vec3& hi, const Color& color, Strength&& strength) {
    const PositionMap& map = position_map();
    const Bounds& all = map.bounds();
    if (map.empty() || glm::any(glm::lessThan(hi, all.min)) || glm::any(glm::greaterThan(lo, all.max))) return false;
    const glm::vec4 target = glm::clamp(color, 0.f, 1.f) * 255.f;
    uint8_t* pixels = texture_->rgba_mut().data();
    bool any = false;
    const std::vector<MapTile>& tiles = map.tiles();
    for (size_t i = 0; i < tiles.size(); ++i) {
        const MapTile& tile = tiles[i];
        if (glm::any(glm::lessThan(hi, tile.min)) || glm::any(glm::greaterThan(lo, tile.max))) continue;
        bool changed = false;
        for (uint64_t bits = tile.covered; bits; bits &= bits - 1) {
            const int bit = std::countr_zero(bits);
            const float s = strength(map.texel(tile, bit));
            if (s <= 0) continue;
            uint8_t* p = pixels + map.texel_index(tile, bit) * 4;
            for (int c = 0; c < 4; ++c) {
                const auto v = uint8_t(float(p[c]) + (target[c] - float(p[c])) * std::min(s, 1.f) + 0.5f);
                changed |= v != p[c];
                p[c] = v;
            }
        }
        if (changed) {
            ++tile_stamps_[i];
            any = true;
        }
    }
    if (any) applied();
    return any;
}

}  // namespace bi

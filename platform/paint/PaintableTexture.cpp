// The paintable texture: owns the texture the renderer shows, replaces or clears its content,
// and keeps the mesh's position map current. Content changes bump stamps that colour counters
// read to recount only what changed.

#include "platform/paint/PaintableTexture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/paint/PaintSystem.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace bi {

std::string PaintableTexture::where() const {
    return "PaintableTexture on '" + game_object().path() + "'";
}

void PaintableTexture::on_created() {
    renderer_ = game_object().get_component<MeshRenderer>();
    filter_ = game_object().get_component<MeshFilter>();
    // One bad side resets both: 5000x512 becomes 256x256, not 256x512.
    if (width < 1 || height < 1 || width > max_size || height > max_size) {
        engine().log().error(where() + ": size " + std::to_string(width) + "x" +
                             std::to_string(height) + " is outside 1.." + std::to_string(max_size) +
                             "; using 256x256");
        width = height = 256;
    }
    // Has to exist before the starting content is chosen below, since both replace and clear give
    // up without a texture.
    texture_ = std::make_shared<Texture2D>(width, height);
    texture_->name = game_object().name() + " paint";

    // Read before the renderer is given the new texture; afterwards the old main texture could no
    // longer be found through it.
    std::shared_ptr<Texture2D> previous;
    if (renderer_ && renderer_->shared_material)
        previous = renderer_->shared_material->main_texture;
    if (previous) {
        replace(previous.get(), colors::white);
    } else {
        clear(clear_color);
    }
    if (renderer_) {
        renderer_->material().main_texture = texture_;
    } else {
        engine().log().warning(where() + ": no MeshRenderer on the object; the paint is not shown");
    }
    if (!filter_ || !filter_->mesh)
        engine().log().warning(where() +
                               ": no MeshFilter with a mesh on the object; nothing can be painted");
    // The position map is made when first painted or counted: most paintables of a load (the
    // looks not worn, the bots of levels not played) never are.
}

void PaintableTexture::on_enabled() {
    paint_system(engine()).add(*this);
}

void PaintableTexture::on_disabled() {
    // Looks the system up instead of calling paint_system, so disabling never creates one just to
    // remove from it.
    if (PaintSystem* system = engine().system<PaintSystem>()) system->remove(*this);
}

const PositionMap& PaintableTexture::position_map() {
    const std::shared_ptr<Mesh> mesh = filter_ ? filter_->mesh : nullptr;
    // The map stays good while the same mesh is at the version it was built from. Without a mesh
    // there is no version to compare.
    if (!texture_ || (mesh == mapped_mesh_.lock() && (!mesh || mesh->version() == mapped_version_)))
        return map_;
    // Recorded before the build, so a mesh that fails is warned about once and not tried again
    // until it or its version changes.
    mapped_mesh_ = mesh;
    mapped_version_ = mesh ? mesh->version() : 0;
    map_.clear();
    std::string why;
    // A false result may still leave a usable map: triangles with bad indices are skipped and the
    // rest are kept.
    if (mesh && !map_.build(*mesh, texture_->width(), texture_->height(), why))
        engine().log().warning(where() + ": mesh '" + mesh->name + "': " + why);
    // blend indexes these by the map's tiles and blocks, so they must match its new sizes. Zeroed
    // stamps can equal ones a counter already holds, hence the content stamp moves too.
    tile_stamps_.assign(map_.tiles().size(), 0);
    block_stamps_.assign(map_.blocks().size(), 0);
    ++content_stamp_;
    return map_;
}

void PaintableTexture::clear(const Color& color) {
    if (!texture_) return;
    texture_->fill(color);
    whole_content_changed();
}

bool PaintableTexture::replace(const Texture2D* source, const Color& tint, TextureFilter filter) {
    if (!texture_ || !source) {
        engine().log().error(
            where() + ": replace " +
            (texture_ ? "without a source texture" : "before the component was created"));
        return false;
    }
    const int w = texture_->width(), h = texture_->height();
    const int sw = source->width(), sh = source->height();
    const std::vector<uint8_t>& src = source->rgba();
    std::vector<uint8_t>& dst = texture_->rgba_mut();
    const auto texel = [&](int x, int y) {
        const uint8_t* p = &src[(size_t(y) * size_t(sw) + size_t(x)) * 4];
        return glm::vec4(p[0], p[1], p[2], p[3]);
    };
    // Texel centres map onto the source's texel centres; edges clamp.
    const glm::vec4 scale = tint / 255.f;
    if (sw == w && sh == h) {
        // Texel centres meet the source's own, so either filter reads each texel unchanged and
        // an output byte depends on its channel and source byte alone.
        uint8_t times_tint[4][256];
        bool unchanged = true;  // a white tint gives every byte back as it was
        for (int k = 0; k < 4; ++k)
            for (int v = 0; v < 256; ++v) {
                // With a tint channel of 0.5, byte 200 becomes 200 * 0.5 / 255, about 0.39, before
                // to_byte.
                times_tint[k][v] = Texture2D::to_byte(float(v) * scale[k]);
                unchanged = unchanged && times_tint[k][v] == v;
            }
        if (unchanged && src.data() != dst.data())
            std::memcpy(dst.data(), src.data(), dst.size());
        else if (!unchanged)
            for (size_t i = 0; i < dst.size(); i += 4)
                for (size_t k = 0; k < 4; ++k) dst[i + k] = times_tint[k][src[i + k]];
        whole_content_changed();
        return true;
    }
    // Source texels per output texel: 2 when a 512-wide source fills a 256-wide texture.
    const glm::vec2 step(float(sw) / float(w), float(sh) / float(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const glm::vec2 at = (glm::vec2(float(x), float(y)) + 0.5f) * step;
            glm::vec4 c;
            if (filter == TextureFilter::nearest) {
                // Truncating picks the source texel containing the point; the min guards against
                // rounding up past the last one.
                c = texel(std::min(sw - 1, int(at.x)), std::min(sh - 1, int(at.y)));
            } else {
                // Shifted so whole numbers fall on source texel centres. From 512 to 256 wide, x =
                // 0 gives 1.0 - 0.5 = 0.5, an even mix of texels 0 and 1.
                const glm::vec2 f = at - 0.5f;
                // floor, not a plain cast, because the first texels of an enlarged source go
                // negative: from 128 to 256 wide, x = 0 gives -0.25, so x0 is -1 and both
                // neighbours clamp to texel 0.
                const int x0 = int(std::floor(f.x)), y0 = int(std::floor(f.y));
                const float tx = f.x - float(x0), ty = f.y - float(y0);
                const int xa = std::clamp(x0, 0, sw - 1), xb = std::clamp(x0 + 1, 0, sw - 1);
                const int ya = std::clamp(y0, 0, sh - 1), yb = std::clamp(y0 + 1, 0, sh - 1);
                c = glm::mix(glm::mix(texel(xa, ya), texel(xb, ya), tx),
                             glm::mix(texel(xa, yb), texel(xb, yb), tx), ty);
            }
            uint8_t* p = &dst[(size_t(y) * size_t(w) + size_t(x)) * 4];
            for (int k = 0; k < 4; ++k) p[k] = Texture2D::to_byte(c[k] * scale[k]);
        }
    }
    whole_content_changed();
    return true;
}

uint64_t PaintableTexture::content_stamp() {
    // Our own applies record their version, so a difference means someone else applied the texture
    // and any texel may have changed. Several such applies between two calls count as one change.
    if (texture_ && texture_->version() != applied_version_) {
        applied_version_ = texture_->version();
        ++content_stamp_;
    }
    return content_stamp_;
}

// Leaves the tile and block stamps alone; the content stamp by itself tells counters that their
// per-tile counts are stale.
void PaintableTexture::whole_content_changed() {
    ++content_stamp_;
    applied();
}

void PaintableTexture::applied() {
    texture_->apply();
    // Taken after the apply so content_stamp doesn't mistake our own change for a foreign one;
    // otherwise every stroke would force a full recount instead of one of its changed tiles.
    applied_version_ = texture_->version();
}

void PaintableTexture::reflect(TypeBuilder<PaintableTexture>& t) {
    t.field("width", &PaintableTexture::width);
    t.field("height", &PaintableTexture::height);
    t.field("clearColor", &PaintableTexture::clear_color);
}

}  // namespace bi

// Rasterises a mesh's uv triangles into texture space once per mesh version. A texel is covered
// when its centre ((x + 0.5) / width, (y + 0.5) / height) lies inside or on the edge of a uv
// triangle, so two triangles sharing an edge leave no gap and a texel outside every triangle
// stays uncovered. Slots are laid out for the whole grid of tiles while rasterising, then the
// tiles without a covered texel are squeezed out in place.

#include "platform/paint/PositionMap.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace bi {

namespace {

float cross2(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

int8_t pack(float v) { return int8_t(std::lround(std::clamp(v, -1.f, 1.f) * 127.f)); }

}  // namespace

void PositionMap::clear() {
    width_ = height_ = tiles_x_ = 0;
    tiles_.clear();
    texels_.clear();
    tile_slot_.clear();
    covered_count_ = 0;
    bounds_ = {};
}

bool PositionMap::build(const Mesh& mesh, int width, int height, std::string& why) {
    clear();
    if (mesh.uvs.size() != mesh.vertices.size()) {
        why = "the mesh has " + std::to_string(mesh.uvs.size()) + " uvs for " + std::to_string(mesh.vertices.size()) +
              " vertices";
        return false;
    }
    width_ = width;
    height_ = height;
    tiles_x_ = (width + tile_size - 1) / tile_size;
    const int tiles_y = (height + tile_size - 1) / tile_size;
    const size_t grid = size_t(tiles_x_) * size_t(tiles_y);
    texels_.assign(grid * 64, SurfaceTexel{});
    std::vector<uint64_t> masks(grid, 0);

    const bool has_normals = mesh.normals.size() == mesh.vertices.size();
    const glm::vec2 scale{float(width), float(height)};
    size_t bad_indices = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
        if (ia >= mesh.vertices.size() || ib >= mesh.vertices.size() || ic >= mesh.vertices.size()) {
            ++bad_indices;
            continue;
        }
        const glm::vec2 a = mesh.uvs[ia] * scale, b = mesh.uvs[ib] * scale, c = mesh.uvs[ic] * scale;
        const float area = cross2(b - a, c - a);
        if (std::abs(area) < 1e-12f) continue;
        const glm::vec3 &pa = mesh.vertices[ia], &pb = mesh.vertices[ib], &pc = mesh.vertices[ic];
        const glm::vec3 face = glm::cross(pb - pa, pc - pa);
        const glm::vec3 face_normal = glm::length(face) > 0 ? glm::normalize(face) : glm::vec3(0, 1, 0);

        const glm::vec2 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
        const int x_begin = std::max(0, int(std::floor(lo.x - 0.5f))), x_end = std::min(width - 1, int(std::ceil(hi.x - 0.5f)));
        const int y_begin = std::max(0, int(std::floor(lo.y - 0.5f))), y_end = std::min(height - 1, int(std::ceil(hi.y - 0.5f)));
        // A centre exactly on an edge counts; the slack only absorbs rounding.
        constexpr float slack = -1e-6f;
        for (int y = y_begin; y <= y_end; ++y) {
            for (int x = x_begin; x <= x_end; ++x) {
                const glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
                const float wa = cross2(b - p, c - p) / area;
                const float wb = cross2(c - p, a - p) / area;
                const float wc = 1.f - wa - wb;
                if (wa < slack || wb < slack || wc < slack) continue;
                glm::vec3 n = face_normal;
                if (has_normals) {
                    const glm::vec3 blended = wa * mesh.normals[ia] + wb * mesh.normals[ib] + wc * mesh.normals[ic];
                    if (glm::length(blended) > 0) n = glm::normalize(blended);
                }
                const size_t tile = size_t(y / tile_size) * size_t(tiles_x_) + size_t(x / tile_size);
                const int bit = (y % tile_size) * tile_size + x % tile_size;
                SurfaceTexel& t = texels_[tile * 64 + size_t(bit)];
                t.position = wa * pa + wb * pb + wc * pc;
                t.normal_bytes[0] = pack(n.x);
                t.normal_bytes[1] = pack(n.y);
                t.normal_bytes[2] = pack(n.z);
                masks[tile] |= uint64_t(1) << bit;
            }
        }
    }

    tile_slot_.assign(grid, -1);
    bool first_box = true;
    for (size_t g = 0; g < grid; ++g) {
        if (!masks[g]) continue;
        MapTile tile;
        tile.x0 = int(g % size_t(tiles_x_)) * tile_size;
        tile.y0 = int(g / size_t(tiles_x_)) * tile_size;
        tile.covered = masks[g];
        tile.first = uint32_t(tiles_.size() * 64);
        // Squeeze the slots forward; the destination never lies past the source.
        std::copy_n(texels_.begin() + std::ptrdiff_t(g * 64), 64, texels_.begin() + std::ptrdiff_t(tile.first));
        for (uint64_t bits = tile.covered; bits; bits &= bits - 1) {
            const glm::vec3& p = texels_[tile.first + uint32_t(std::countr_zero(bits))].position;
            if (bits == tile.covered) tile.min = tile.max = p;
            tile.min = glm::min(tile.min, p);
            tile.max = glm::max(tile.max, p);
        }
        if (first_box) bounds_ = {tile.min, tile.max};
        bounds_.min = glm::min(bounds_.min, tile.min);
        bounds_.max = glm::max(bounds_.max, tile.max);
        first_box = false;
        covered_count_ += size_t(std::popcount(tile.covered));
        tile_slot_[g] = int32_t(tiles_.size());
        tiles_.push_back(tile);
    }
    texels_.resize(tiles_.size() * 64);
    texels_.shrink_to_fit();
    if (bad_indices) {
        why = std::to_string(bad_indices) + " triangles name vertices the mesh does not have; they were left out";
        return false;
    }
    return true;
}

const SurfaceTexel* PositionMap::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
    const int32_t slot = tile_slot_[size_t(y / tile_size) * size_t(tiles_x_) + size_t(x / tile_size)];
    if (slot < 0) return nullptr;
    const MapTile& tile = tiles_[size_t(slot)];
    const int bit = (y % tile_size) * tile_size + x % tile_size;
    return (tile.covered >> bit) & 1 ? &texels_[tile.first + uint32_t(bit)] : nullptr;
}

}  // namespace bi

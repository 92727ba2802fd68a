// Rasterises a mesh's uv triangles into texture space once per mesh version. A texel is covered
// when its centre ((x + 0.5) / width, (y + 0.5) / height) lies inside or on the edge of a uv
// triangle, so two triangles sharing an edge leave no gap and a texel outside every triangle
// stays uncovered. Slots are laid out for the whole grid of tiles while rasterising, then the
// tiles without a covered texel are squeezed out in place, the others put in block order.
// Bands of tile rows are rasterised side by side, each through every triangle in index order,
// so each texel ends as the one pass over all triangles would leave it.

#include "platform/paint/PositionMap.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/ParallelFor.h"

namespace bi {

namespace {

float cross2(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

int8_t pack(float v) {
    return int8_t(std::lround(std::clamp(v, -1.f, 1.f) * 127.f));
}

// Tile rows per band: a 256-texel map rasterises in eight bands.
constexpr int band_tile_rows = 4;

}  // namespace

void PositionMap::clear() {
    width_ = height_ = tiles_x_ = 0;
    tiles_.clear();
    blocks_.clear();
    texels_.clear();
    tile_slot_.clear();
    covered_count_ = 0;
    bounds_ = {};
}

bool PositionMap::build(const Mesh& mesh, int width, int height, std::string& why) {
    clear();
    if (mesh.uvs.size() != mesh.vertices.size()) {
        why = "the mesh has " + std::to_string(mesh.uvs.size()) + " uvs for " +
              std::to_string(mesh.vertices.size()) + " vertices";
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
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        if (mesh.indices[i] >= mesh.vertices.size() ||
            mesh.indices[i + 1] >= mesh.vertices.size() ||
            mesh.indices[i + 2] >= mesh.vertices.size())
            ++bad_indices;
    const auto rasterise = [&](int band) {
        const int band_begin = band * band_tile_rows * tile_size;
        const int band_end = std::min(height, band_begin + band_tile_rows * tile_size);
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const uint32_t ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
            if (ia >= mesh.vertices.size() || ib >= mesh.vertices.size() ||
                ic >= mesh.vertices.size())
                continue;
            const glm::vec2 a = mesh.uvs[ia] * scale, b = mesh.uvs[ib] * scale,
                            c = mesh.uvs[ic] * scale;
            const glm::vec2 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
            const int y_begin = std::max(band_begin, int(std::floor(lo.y - 0.5f)));
            const int y_end = std::min(band_end - 1, int(std::ceil(hi.y - 0.5f)));
            if (y_begin > y_end) continue;
            const float area = cross2(b - a, c - a);
            if (std::abs(area) < 1e-12f) continue;
            const glm::vec3 &pa = mesh.vertices[ia], &pb = mesh.vertices[ib],
                            &pc = mesh.vertices[ic];
            const glm::vec3 face = glm::cross(pb - pa, pc - pa);
            const glm::vec3 face_normal =
                glm::length(face) > 0 ? glm::normalize(face) : glm::vec3(0, 1, 0);
            const int x_begin = std::max(0, int(std::floor(lo.x - 0.5f)));
            const int x_end = std::min(width - 1, int(std::ceil(hi.x - 0.5f)));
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
                        const glm::vec3 blended =
                            wa * mesh.normals[ia] + wb * mesh.normals[ib] + wc * mesh.normals[ic];
                        if (glm::length(blended) > 0) n = glm::normalize(blended);
                    }
                    const size_t tile =
                        size_t(y / tile_size) * size_t(tiles_x_) + size_t(x / tile_size);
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
    };
    run_jobs((tiles_y + band_tile_rows - 1) / band_tile_rows, rasterise);

    // Block order can put a tile ahead of grid slots not read yet, so the tiles go to a new array.
    std::vector<SurfaceTexel> packed;
    packed.reserve(
        size_t(std::count_if(masks.begin(), masks.end(), [](uint64_t m) { return m != 0; })) * 64);
    tile_slot_.assign(grid, -1);
    const int blocks_x = (tiles_x_ + block_tiles - 1) / block_tiles,
              blocks_y = (tiles_y + block_tiles - 1) / block_tiles;
    for (int by = 0; by < blocks_y; ++by) {
        for (int bx = 0; bx < blocks_x; ++bx) {
            MapBlock block;
            block.first_tile = uint32_t(tiles_.size());
            for (int ty = by * block_tiles; ty < std::min(tiles_y, (by + 1) * block_tiles); ++ty) {
                for (int tx = bx * block_tiles; tx < std::min(tiles_x_, (bx + 1) * block_tiles);
                     ++tx) {
                    const size_t g = size_t(ty) * size_t(tiles_x_) + size_t(tx);
                    if (!masks[g]) continue;
                    MapTile tile;
                    tile.x0 = tx * tile_size;
                    tile.y0 = ty * tile_size;
                    tile.covered = masks[g];
                    tile.first = uint32_t(packed.size());
                    packed.insert(packed.end(), texels_.begin() + std::ptrdiff_t(g * 64),
                                  texels_.begin() + std::ptrdiff_t(g * 64 + 64));
                    for (uint64_t bits = tile.covered; bits; bits &= bits - 1) {
                        const glm::vec3& p =
                            packed[tile.first + uint32_t(std::countr_zero(bits))].position;
                        if (bits == tile.covered) tile.min = tile.max = p;
                        tile.min = glm::min(tile.min, p);
                        tile.max = glm::max(tile.max, p);
                    }
                    if (tiles_.size() == block.first_tile) {
                        block.min = tile.min;
                        block.max = tile.max;
                    }
                    block.min = glm::min(block.min, tile.min);
                    block.max = glm::max(block.max, tile.max);
                    covered_count_ += size_t(std::popcount(tile.covered));
                    tile_slot_[g] = int32_t(tiles_.size());
                    tiles_.push_back(tile);
                }
            }
            block.end_tile = uint32_t(tiles_.size());
            if (block.end_tile == block.first_tile) continue;
            if (blocks_.empty()) bounds_ = {block.min, block.max};
            bounds_.min = glm::min(bounds_.min, block.min);
            bounds_.max = glm::max(bounds_.max, block.max);
            blocks_.push_back(block);
        }
    }
    texels_ = std::move(packed);
    if (bad_indices) {
        why = std::to_string(bad_indices) +
              " triangles name vertices the mesh does not have; they were left out";
        return false;
    }
    return true;
}

const SurfaceTexel* PositionMap::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
    const int32_t slot =
        tile_slot_[size_t(y / tile_size) * size_t(tiles_x_) + size_t(x / tile_size)];
    if (slot < 0) return nullptr;
    const MapTile& tile = tiles_[size_t(slot)];
    const int bit = (y % tile_size) * tile_size + x % tile_size;
    return (tile.covered >> bit) & 1 ? &texels_[tile.first + uint32_t(bit)] : nullptr;
}

}  // namespace bi

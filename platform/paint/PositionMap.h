#pragma once
// The surface of a mesh laid out in texture space: for each texel whose centre lies inside a
// triangle of the mesh's uvs, the object-space position and normal of the surface there. Brushes
// read it to find the texels near a point; texels are grouped in 8x8 tiles and tiles in blocks of
// 8x8 tiles, each with the object-space box of its texels, so a stroke looks only into the
// blocks and tiles near it.
//
// Where uv triangles overlap, a texel keeps the surface of the last triangle (in index order).

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace bi {

// One covered texel. The normal is packed to bytes: the brushes only ask which way it faces.
struct SurfaceTexel {
    glm::vec3 position{0};
    int8_t normal_bytes[3] = {0, 0, 0};
    glm::vec3 normal() const {
        return glm::vec3(normal_bytes[0], normal_bytes[1], normal_bytes[2]) / 127.f;
    }
};

struct MapTile {
    int x0 = 0, y0 = 0;        // bottom-left texel of the tile
    uint64_t covered = 0;      // bit (row * 8 + column) set where a texel is covered
    glm::vec3 min{0}, max{0};  // object-space box of the covered texels
    uint32_t first = 0;        // index of the tile's 64 slots in the texel array
};

// A run of tiles from one 64x64-texel square of the texture.
struct MapBlock {
    glm::vec3 min{0}, max{0};
    uint32_t first_tile = 0, end_tile = 0;
};

class PositionMap {
public:
    static constexpr int tile_size = 8;
    static constexpr int block_tiles = 8;  // tiles along each side of a block
    static constexpr uint64_t full_tile = ~uint64_t(0);

    // Rasterises the mesh's uv triangles at width x height texels. False with the reason when
    // the mesh is not as it should be: without one uv per vertex the map stays empty; triangles
    // that name missing vertices are left out.
    bool build(const Mesh& mesh, int width, int height, std::string& why);
    void clear();

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return tiles_.empty(); }
    size_t covered_count() const { return covered_count_; }
    const Bounds& bounds() const { return bounds_; }

    // Tiles that hold at least one covered texel, block by block.
    const std::vector<MapTile>& tiles() const { return tiles_; }
    const std::vector<MapBlock>& blocks() const { return blocks_; }
    const SurfaceTexel& texel(const MapTile& tile, int bit) const {
        return texels_[tile.first + uint32_t(bit)];
    }
    // Index of a tile's texel in the texture, row by row from the bottom-left.
    size_t texel_index(const MapTile& tile, int bit) const {
        return size_t(tile.y0 + bit / tile_size) * size_t(width_) +
               size_t(tile.x0 + bit % tile_size);
    }

    // The surface at texel (x, y), or nullptr where no triangle covers it.
    const SurfaceTexel* at(int x, int y) const;

private:
    int width_ = 0, height_ = 0, tiles_x_ = 0;
    std::vector<MapTile> tiles_;
    std::vector<MapBlock> blocks_;
    std::vector<SurfaceTexel> texels_;  // 64 slots per tile
    std::vector<int32_t> tile_slot_;    // per tile of the grid: index in tiles_, or -1
    size_t covered_count_ = 0;
    Bounds bounds_;
};

}  // namespace bi

// Baking and querying one navigation mesh. The bake follows Recast's single-tile pipeline:
// rasterise, filter what an agent cannot stand on, clear obstacles, erode by the agent radius,
// partition into regions, trace contours, build polygons and the height detail, then hand the
// result to Detour. Every polygon is flagged walkable so the default query filter accepts it.

#include "platform/nav/NavMesh.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <DetourAlloc.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <glm/gtc/constants.hpp>
#include <utility>

#include "platform/core/ContentHash.h"
#include "platform/core/Random.h"

namespace bi {

namespace {

// Area ids while baking. Obstacles carry the highest id so that, where an obstacle and the
// ground meet in one voxel column, the obstacle wins the merge and the column is cleared.
constexpr unsigned char ground_area = 1;
constexpr unsigned char obstacle_area = 2;
constexpr unsigned short walk_flag = 1;
// Size of the node pool a query searches with; a path search that uses it up ends with a partial
// result instead of growing the pool.
constexpr int query_nodes = 2048;
// Vertical voxel size: Recast rounds walkable heights up by up to this much.
constexpr float cell_height = 0.05f;
// Beyond this a single tile gets slow to bake and large to hold; a coarser voxel is needed.
constexpr long max_cells = 4'000'000;

// A stateless deleter, so the pointers below release each Recast object through its matching
// rcFree function on every early return of the bake.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail =
    std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Keeps Recast's first error, which names the step and the limit that was hit.
class BakeContext : public rcContext {
public:
    // Logging has to be on in the base class, because rcContext drops messages before doLog when
    // it is off.
    BakeContext() : rcContext(true) { enableTimer(false); }
    std::string first_error;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR && first_error.empty()) first_error.assign(msg, size_t(len));
    }
};

glm::vec3 to_vec(const float* v) {
    return {v[0], v[1], v[2]};
}

}  // namespace

// All indices are checked before anything is appended, so a refused mesh leaves the geometry as it
// was.
bool NavMesh::Geometry::add(const Mesh& mesh, const glm::mat4& to_world, bool walkable) {
    for (uint32_t i : mesh.indices)
        if (i >= mesh.vertices.size()) return false;
    // Indices are shifted by the vertices already held: with 8 of them present, the mesh's index 2
    // becomes 10.
    const int base = int(vertices.size() / 3);
    for (const glm::vec3& v : mesh.vertices) {
        const glm::vec3 w = glm::vec3(to_world * glm::vec4(v, 1));
        vertices.insert(vertices.end(), {w.x, w.y, w.z});
    }
    // A mirroring transform turns the winding over, and with it the side Recast takes as up.
    const bool mirrored = glm::determinant(glm::mat3(to_world)) < 0;
    // One or two indices left over at the end are ignored: 7 indices give two triangles.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const int a = base + int(mesh.indices[t]), b = base + int(mesh.indices[t + 1]),
                  c = base + int(mesh.indices[t + 2]);
        if (mirrored)
            triangles.insert(triangles.end(), {a, c, b});
        else
            triangles.insert(triangles.end(), {a, b, c});
        // One entry per triangle, pushed in step with the triangle's indices, since
        // triangle_count() is the length of this list.
        obstacle.push_back(walkable ? 0 : 1);
    }
    return true;
}

std::unique_ptr<NavMesh> NavMesh::bake(const Geometry& g, const Settings& s, std::string& error) {
    if (g.triangle_count() == 0) {
        error = "there are no source triangles";
        return nullptr;
    }
    // The tests are written as negated comparisons so that a NaN, which fails every comparison, is
    // refused as well.
    if (!(s.voxel_size > 0) || !(s.agent_height > 0) || !(s.agent_radius >= 0) ||
        !(s.max_climb >= 0) || !(s.max_slope >= 0 && s.max_slope < 90)) {
        error =
            "the settings are out of range (voxel size and agent height above 0, radius and climb "
            "at least 0, "
            "slope from 0 to 90 degrees)";
        return nullptr;
    }

    rcConfig cfg{};
    cfg.cs = s.voxel_size;
    cfg.ch = cell_height;
    cfg.walkableSlopeAngle = s.max_slope;
    // Sizes become whole voxels, rounded against the agent: height and radius up, climb down. A
    // radius of 0.35 with 0.2 voxels is 1.75 and becomes 2 cells; a climb of 0.42 over 0.05 is 8.4
    // and becomes 8.
    cfg.walkableHeight = int(std::ceil(s.agent_height / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.max_climb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agent_radius / cfg.cs));
    // Recast wants this in cells: 12 metres at a voxel size of 0.25 are 48.
    cfg.maxEdgeLen = int(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region sizes count cells, so their real area grows with the square of the voxel size. At 0.2
    // an isolated region under 64 cells, 2.56 square metres, is dropped; regions under 400 cells
    // are merged into neighbours where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour refuses tiles whose polygons have more corners than this.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    const int vertex_count = int(g.vertices.size() / 3);
    const int triangle_count = int(g.triangle_count());
    rcCalcBounds(g.vertices.data(), vertex_count, cfg.bmin, cfg.bmax);
    // Ground lying on a voxel boundary is rounded up a whole voxel; starting the grid just under
    // one voxel below the lowest point puts the usual floor, the level's lowest, at its height.
    cfg.bmin[1] -= 0.99f * cfg.ch;
    cfg.bmax[1] += s.agent_height;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Width and height count cells along x and z. Checking here, before the heightfield is
    // allocated, keeps an oversized level from costing memory or time.
    if (long(cfg.width) * long(cfg.height) > max_cells) {
        error = "the level is " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                " voxels, more than " + std::to_string(max_cells) + "; use a larger voxel size";
        return nullptr;
    }

    BakeContext ctx;
    // Captures the context by reference, so it reports whatever Recast has logged by the time of
    // the call; with nothing logged, the step name stands alone.
    auto fail = [&](const char* step) {
        error =
            std::string(step) + " failed" + (ctx.first_error.empty() ? "" : ": " + ctx.first_error);
        return nullptr;
    };

    // Ground up to the slope limit, obstacles everywhere they are.
    const float min_up = std::cos(glm::radians(s.max_slope));
    // Triangles that are too steep or degenerate keep the null area: they are still rasterised as
    // solid matter, but nothing can stand on them.
    std::vector<unsigned char> areas(size_t(triangle_count), RC_NULL_AREA);
    for (int t = 0; t < triangle_count; ++t) {
        if (g.obstacle[size_t(t)]) {
            areas[size_t(t)] = obstacle_area;
            continue;
        }
        const glm::vec3 a = to_vec(&g.vertices[size_t(g.triangles[size_t(t * 3)] * 3)]);
        const glm::vec3 b = to_vec(&g.vertices[size_t(g.triangles[size_t(t * 3 + 1)] * 3)]);
        const glm::vec3 c = to_vec(&g.vertices[size_t(g.triangles[size_t(t * 3 + 2)] * 3)]);
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float length = glm::length(n);
        // For a unit normal, y is the cosine of the slope. With a limit of 45 degrees min_up is
        // about 0.707, so a 30 degree ramp (0.866) is ground, while a face looking down is
        // negative and is not. Testing the length first avoids dividing by zero.
        if (length > 0 && n.y / length > min_up) areas[size_t(t)] = ground_area;
    }

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return fail("creating the heightfield");
    // The climb passed here is the merge threshold: where overlapping spans have tops no farther
    // apart than this, the merged span takes the higher area id, which is what lets obstacles win
    // over ground.
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), vertex_count, g.triangles.data(),
                              areas.data(), triangle_count, *solid, cfg.walkableClimb))
        return fail("rasterising");
    // The first filter adds walkable spans, such as kerbs within climbing height, and the next two
    // take away ledges and places too low to stand in. Run in this order, the added spans are
    // checked too.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compacting the heightfield");
    // The compact form holds its own copy of the spans, so the solid one can go before the
    // memory-hungry steps that follow.
    solid.reset();
    // Obstacles must turn unwalkable before the erosion, which shrinks the area away from
    // unwalkable cells. Cleared afterwards, they would leave a mesh reaching right up to them,
    // with no room for the agent's radius.
    for (int i = 0; i < chf->spanCount; ++i)
        if (chf->areas[i] == obstacle_area) chf->areas[i] = RC_NULL_AREA;
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        return fail("eroding by the agent radius");
    // The watershed partition in rcBuildRegions grows its regions from this field, so it has to be
    // built first.
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("building the distance field");
    // The border size is 0 because a single tile has no neighbours to overlap with.
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("building regions");

    ContourSet contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail("tracing contours");
    PolyMesh polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys))
        return fail("building polygons");
    // No step failed here, yet filtering, erosion or the region limit left no surface, so the
    // message names the agent's size instead.
    if (polys->npolys == 0) {
        error = "nothing is walkable for an agent of radius " + std::to_string(s.agent_radius) +
                " and height " + std::to_string(s.agent_height);
        return nullptr;
    }
    // Detour indexes vertices with 16 bits and would refuse this tile; testing here gives the
    // reason in the message.
    if (polys->nverts >= 0xffff) return fail("too many vertices for one tile");
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail))
        return fail("building the height detail");
    // Recast lifts the height detail one voxel above the polygons; put it back on them.
    for (int i = 0; i < detail->nverts; ++i) detail->verts[i * 3 + 1] -= cfg.ch;
    // Recast leaves the flags at zero, and the filter set in from_tile accepts only polygons
    // carrying walk_flag, so without this the queries would find nothing.
    for (int i = 0; i < polys->npolys; ++i)
        polys->flags[i] = polys->areas[i] != RC_NULL_AREA ? walk_flag : 0;

    // The parameters only borrow the arrays of polys and detail; dtCreateNavMeshData copies them
    // into one new block, so both can be freed on return.
    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Unlike the values in cfg, these are in metres.
    params.walkableHeight = s.agent_height;
    params.walkableRadius = s.agent_radius;
    params.walkableClimb = s.max_climb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets box searches such as findNearestPoly skip most polygons instead of scanning
    // the tile.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return fail("creating the Detour data");

    // The detail vertices include the polygons' own, so they span the walkable surface.
    Bounds bounds{to_vec(detail->verts), to_vec(detail->verts)};
    // Starts at 1 because vertex 0 has already seeded both corners.
    for (int i = 1; i < detail->nverts; ++i) {
        bounds.min = glm::min(bounds.min, to_vec(&detail->verts[i * 3]));
        bounds.max = glm::max(bounds.max, to_vec(&detail->verts[i * 3]));
    }
    return from_tile(data, size, s, bounds, error);
}

// Shared last step of bake and from_prepared_form. An early return destroys the half-built mesh,
// whose destructor copes with handles that are still null.
std::unique_ptr<NavMesh> NavMesh::from_tile(unsigned char* data, int size, const Settings& s,
                                            const Bounds& bounds, std::string& error) {
    std::unique_ptr<NavMesh> nav(new NavMesh());
    nav->settings_ = s;
    nav->mesh_ = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns the block once init succeeds. On failure it has not
    // taken it, so it is freed here.
    if (!nav->mesh_ || dtStatusFailed(nav->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "loading the Detour mesh failed";
        return nullptr;
    }
    nav->query_ = dtAllocNavMeshQuery();
    // The block belongs to the mesh by now, so this path must not free it: destroying nav does.
    if (!nav->query_ || dtStatusFailed(nav->query_->init(nav->mesh_, query_nodes))) {
        error = "starting queries failed";
        return nullptr;
    }
    nav->filter_.setIncludeFlags(walk_flag);
    nav->bounds_ = bounds;
    // Needs the loaded tile, and also sets the size that polygon_count() reports.
    nav->label_islands();
    return nav;
}

namespace {

// Changes whenever the bake makes a different mesh of the same input (its steps or their
// constants above), so that no prepared form of the old bake is taken.
constexpr uint64_t bake_version = 1;

// Written and read as raw bytes in the machine's own byte order. The line ending closing the magic
// makes a file whose line endings were converted fail the comparison.
struct PreparedHeader {
    char magic[8] = {'b', 'i', 'n', 'a', 'v', '1', '\r', '\n'};
    uint64_t key = 0;
    uint64_t tile_size = 0;
    uint64_t tile_hash = 0;
    float bounds[6] = {};
};
// 8 bytes of magic, three 8-byte numbers and six 4-byte floats leave no padding, so every byte
// written is defined, and a changed layout stops the build.
static_assert(sizeof(PreparedHeader) == 56);

// The count goes in ahead of the items, so that elements moving from the end of one list to the
// start of the next still change the input of the hash.
template <class T>
uint64_t hash_items(const std::vector<T>& items, uint64_t h) {
    const uint64_t count = items.size();
    return content_hash(items.data(), items.size() * sizeof(T),
                        content_hash(&count, sizeof count, h));
}

}  // namespace

uint64_t NavMesh::bake_key(const Geometry& g, const Settings& s) {
    // A new setting that affects the bake has to be added here too, or a form prepared with
    // another value of it would be accepted.
    const float settings[] = {s.agent_radius, s.agent_height, s.max_climb, s.max_slope,
                              s.voxel_size};
    uint64_t h = content_hash(&bake_version, sizeof bake_version);
    h = content_hash(settings, sizeof settings, h);
    h = hash_items(g.vertices, h);
    h = hash_items(g.triangles, h);
    return hash_items(g.obstacle, h);
}

std::vector<uint8_t> NavMesh::prepared_form(uint64_t key) const {
    // Only the const overload of getTile is public, and mesh_ points to a non-const mesh even in a
    // const method, hence as_const.
    const dtMeshTile* tile = std::as_const(*mesh_).getTile(0);
    PreparedHeader header;
    header.key = key;
    header.tile_size = uint64_t(tile->dataSize);
    header.tile_hash = content_hash(tile->data, size_t(tile->dataSize));
    const float bounds[6] = {bounds_.min.x, bounds_.min.y, bounds_.min.z,
                             bounds_.max.x, bounds_.max.y, bounds_.max.z};
    std::memcpy(header.bounds, bounds, sizeof bounds);
    std::vector<uint8_t> out(sizeof header + size_t(tile->dataSize));
    std::memcpy(out.data(), &header, sizeof header);
    std::memcpy(out.data() + sizeof header, tile->data, size_t(tile->dataSize));
    return out;
}

std::unique_ptr<NavMesh> NavMesh::from_prepared_form(std::string_view bytes, uint64_t key,
                                                     const Settings& settings) {
    PreparedHeader header;
    // Default-made, to supply the expected magic.
    const PreparedHeader wanted;
    if (bytes.size() < sizeof header) return nullptr;
    std::memcpy(&header, bytes.data(), sizeof header);
    const std::string_view tile = bytes.substr(sizeof header);
    // The stored size must match the remaining bytes exactly, so a file cut short or with bytes
    // appended is refused. Detour takes sizes as int, hence the upper limit; the hash, the
    // costliest test, comes last.
    if (std::memcmp(header.magic, wanted.magic, sizeof header.magic) != 0 || header.key != key ||
        header.tile_size != tile.size() || tile.size() > size_t(INT32_MAX) ||
        header.tile_hash != content_hash(tile))
        return nullptr;
    // Detour will release this block with dtFree, so it must come from dtAlloc; the caller's bytes
    // are only a view.
    auto* data = static_cast<unsigned char*>(dtAlloc(int(tile.size()), DT_ALLOC_PERM));
    if (!data) return nullptr;
    std::memcpy(data, tile.data(), tile.size());
    const Bounds bounds{{header.bounds[0], header.bounds[1], header.bounds[2]},
                        {header.bounds[3], header.bounds[4], header.bounds[5]}};
    // The reason is dropped: callers of this function only learn that the result is null.
    std::string error;
    return from_tile(data, int(tile.size()), settings, bounds, error);
}

NavMesh::~NavMesh() {
    // The query points into the mesh, so it goes first.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

// Flood fill over the polygon links. With polygons 0 and 1 linked and 2 apart, the labels come out
// as 0, 0, 1.
void NavMesh::label_islands() {
    const dtNavMesh& mesh = *mesh_;
    const dtMeshTile* tile = mesh.getTile(0);
    const int count = tile->header->polyCount;
    island_.assign(size_t(count), -1);
    std::vector<int> open;
    int next = 0;
    for (int seed = 0; seed < count; ++seed) {
        if (island_[size_t(seed)] >= 0) continue;
        island_[size_t(seed)] = next;
        open.assign(1, seed);
        while (!open.empty()) {
            const dtPoly& poly = tile->polys[open.back()];
            open.pop_back();
            for (unsigned int l = poly.firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
                const auto n = size_t(mesh.decodePolyIdPoly(tile->links[l].ref));
                // Labelled when pushed, not when popped, so that no polygon enters the stack
                // twice.
                if (n < island_.size() && island_[n] < 0) {
                    island_[n] = next;
                    open.push_back(int(n));
                }
            }
        }
        ++next;
    }
}

// A reference of 0 decodes to polygon 0, so callers test for 0 before asking.
int NavMesh::island_of(dtPolyRef ref) const {
    const auto i = size_t(mesh_->decodePolyIdPoly(ref));
    return i < island_.size() ? island_[i] : -1;
}

dtPolyRef NavMesh::nearest(const glm::vec3& point, const glm::vec3& half_extents,
                           glm::vec3& on_mesh) const {
    dtPolyRef ref = 0;
    float found[3];
    // The search succeeds with a reference of 0 when the box holds no polygon; on_mesh is then
    // left untouched.
    if (dtStatusFailed(query_->findNearestPoly(&point.x, &half_extents.x, &filter_, &ref, found)))
        return 0;
    if (ref) on_mesh = to_vec(found);
    return ref;
}

dtPolyRef NavMesh::nearest(dtPolyRef hint, const glm::vec3& point, const glm::vec3& half_extents,
                           glm::vec3& on_mesh) const {
    float closest[3];
    bool over = false;
    // The validity test rejects a hint that the mesh or filter does not accept. With a climb of
    // 0.4, a point 0.3 above the hinted polygon takes the shortcut; at 0.6 another storey might be
    // nearer, so the full search decides.
    if (hint && query_->isValidPolyRef(hint, &filter_) &&
        dtStatusSucceed(query_->closestPointOnPoly(hint, &point.x, closest, &over)) && over &&
        std::abs(closest[1] - point.y) <= std::min(settings_.max_climb, half_extents.y)) {
        on_mesh = to_vec(closest);
        return hint;
    }
    return nearest(point, half_extents, on_mesh);
}

std::optional<glm::vec3> NavMesh::sample(const glm::vec3& point, float max_distance) const {
    if (!(max_distance >= 0)) return std::nullopt;
    glm::vec3 on_mesh;
    // The search covers a box, whose corners lie beyond the distance: for 1 metre, a find 0.9 away
    // along both x and z is 1.27 away and is refused.
    if (!nearest(point, glm::vec3(max_distance), on_mesh) ||
        glm::distance(point, on_mesh) > max_distance)
        return std::nullopt;
    return on_mesh;
}

std::optional<glm::vec3> NavMesh::random_point(const glm::vec3& center, float radius,
                                               Random& random) const {
    if (!(radius >= 0)) return std::nullopt;
    // Even with a tiny radius the search reaches at least an agent's height up and down, so a
    // centre above the floor still finds it.
    const float reach = std::max(radius, settings_.agent_height);
    glm::vec3 start;
    const dtPolyRef start_ref = nearest(center, glm::vec3(radius, reach, radius), start);
    if (!start_ref) return std::nullopt;
    const int island = island_of(start_ref);
    // Points drawn uniformly over the disc, kept when they land on the reachable mesh.
    constexpr int attempts = 32;
    // A thin, tall box looks almost straight up and down from each drawn point.
    const glm::vec3 probe(0.01f, reach, 0.01f);
    for (int i = 0; i < attempts; ++i) {
        const float angle = random.range(0.f, glm::two_pi<float>());
        // The square root evens out the density: a quarter of the disc's area lies within half its
        // radius, and a draw of 0.25 gives exactly half the radius.
        const float distance = radius * std::sqrt(random.value());
        const glm::vec3 p =
            center + glm::vec3(std::cos(angle) * distance, 0, std::sin(angle) * distance);
        dtPolyRef ref = 0;
        float found[3];
        bool over = false;
        // Requiring the point to be over the polygon, rather than snapping it to the nearest edge,
        // keeps results from piling up along borders and inside obstacles. Other islands are
        // refused as unreachable; after 32 misses there is no result.
        if (dtStatusSucceed(
                query_->findNearestPoly(&p.x, &probe.x, &filter_, &ref, found, &over)) &&
            ref && over && island_of(ref) == island)
            return to_vec(found);
    }
    return std::nullopt;
}

}  // namespace bi

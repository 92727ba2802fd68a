// Paint strokes and colour recounts.
//   A stroke of the roller (sphere) or the spray (decal) on a character's 256 x 256 texture, at
//   points spread evenly over its surface: goal at or under 50 us. (The capsule's unwrap gives
//   every ring 256 texels, so near its poles a stroke touches several times more texels than on
//   its side.)
//   A full recount of an arena beside a plain read of the same texture's bytes in the same run:
//   goal at or under twice the plain read; at 512 x 512 (the game's arenas: 20 x 20 m, the
//   floor plane's 200 triangles) and at 1024 x 1024. The full recount shares the tiles out over
//   the parallel loop; the count on one thread is measured beside it. The counter's update after
//   a frame of painting (three painters' strokes, as it runs every frame of a paint war) shows
//   what the per-tile counts save.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "bench/BoundRatio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/paint/ColorCounter.h"
#include "platform/paint/PaintDecal.h"
#include "platform/paint/PaintModule.h"
#include "platform/paint/PaintSphere.h"
#include "platform/paint/PaintableTexture.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PixelKernels.h"

namespace {

using namespace bi;

constexpr Color painters[3] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 0.5f, 0, 1}};

struct World {
    Engine engine{[] {
        EngineOptions o;
        o.echo_log = false;
        return o;
    }()};
    World() { install_paint(engine); }

    PaintableTexture& paintable(std::shared_ptr<Mesh> mesh, int size) {
        Scene::Build build(engine.scene());
        GameObject& o = engine.scene().create("Painted");
        o.add_component<MeshFilter>().mesh = std::move(mesh);
        o.add_component<MeshRenderer>();
        auto& p = o.add_component<PaintableTexture>();
        p.width = p.height = size;
        return p;
    }
    template <class Brush>
    Brush& brush(float radius) {
        auto& b = engine.scene().create("Brush").add_component<Brush>();
        b.radius = radius;
        b.hardness = 0.5f;
        return b;
    }
};

// Points spread evenly over a character's surface (by area, as a roller wanders over it), in a
// fixed order, each with its surface normal.
struct SurfacePoint {
    glm::vec3 position, normal;
};
std::vector<SurfacePoint> surface_points(const Mesh& mesh, size_t count) {
    std::vector<float> cumulative_area;
    float total = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 &a = mesh.vertices[mesh.indices[i]],
                        &b = mesh.vertices[mesh.indices[i + 1]],
                        &c = mesh.vertices[mesh.indices[i + 2]];
        total += 0.5f * glm::length(glm::cross(b - a, c - a));
        cumulative_area.push_back(total);
    }
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<SurfacePoint> points;
    for (size_t n = 0; n < count; ++n) {
        const size_t t = size_t(
            std::lower_bound(cumulative_area.begin(), cumulative_area.end(), unit(random) * total) -
            cumulative_area.begin());
        float u = unit(random), v = unit(random);
        if (u + v > 1) u = 1 - u, v = 1 - v;
        const uint32_t* corner = &mesh.indices[t * 3];
        const glm::vec3 &a = mesh.vertices[corner[0]], &b = mesh.vertices[corner[1]],
                        &c = mesh.vertices[corner[2]];
        points.push_back({a + u * (b - a) + v * (c - a), glm::normalize(glm::cross(b - a, c - a))});
    }
    return points;
}

template <class Brush>
void character_stroke(benchmark::State& state) {
    World world;
    auto mesh = Mesh::capsule(0.5f, 2);  // 1 unit wide, 2 tall, 256 texels around
    world.paintable(mesh, 256);
    Brush& brush = world.brush<Brush>(0.15f);
    const std::vector<SurfacePoint> points = surface_points(*mesh, 1000);
    size_t i = 0;
    for (auto _ : state) {
        const SurfacePoint& p = points[i % points.size()];
        brush.color = painters[i % 3];
        if constexpr (std::is_same_v<Brush, PaintDecal>) {
            brush.paint(p.position + p.normal * 0.1f, -p.normal);  // sprayed from just outside
        } else {
            brush.paint(p.position);
        }
        ++i;
    }
}
void sphere_stroke_256(benchmark::State& state) {
    character_stroke<PaintSphere>(state);
}
void decal_stroke_256(benchmark::State& state) {
    character_stroke<PaintDecal>(state);
}
BENCHMARK(sphere_stroke_256)->Unit(benchmark::kMicrosecond);
BENCHMARK(decal_stroke_256)->Unit(benchmark::kMicrosecond);

// A 20 x 20 m arena of `size` x `size` texels, covered with blobs of the painters' colours.
struct Arena {
    explicit Arena(int size) : size(size), arena(world.paintable(Mesh::plane(20, 20, 10), size)) {
        counter.textures = {Ref<PaintableTexture>(&arena)};
        counter.entries = {{"Player", painters[0]}, {"Bot1", painters[1]}, {"Bot2", painters[2]}};
        brush.hardness = 1;
        for (int i = 0; i < 3000; ++i) stroke(i % 3, 0.3f + float(i % 7) * 0.1f);
        counter.recount();
    }
    World world;
    int size;
    PaintableTexture& arena;
    PaintSphere& brush = world.brush<PaintSphere>(0.5f);
    ColorCounter& counter = world.engine.scene().create("Counter").add_component<ColorCounter>();
    std::mt19937 random{11};

    void stroke(int painter, float radius) {
        std::uniform_real_distribution<float> at(-10, 10);
        brush.color = painters[painter];
        brush.radius = radius;
        brush.paint({at(random), 0, at(random)});
    }
};

void arena_stroke(benchmark::State& state) {
    Arena a(int(state.range(0)));
    int i = 0;
    for (auto _ : state) a.stroke(i++ % 3, 0.5f);
}
BENCHMARK(arena_stroke)->Arg(512)->Arg(1024)->Unit(benchmark::kMicrosecond);

void arena_full_recount(benchmark::State& state) {
    Arena a(int(state.range(0)));
    for (auto _ : state) {
        a.arena.texture()
            ->apply();  // as if someone else had edited the texture: every tile is read again
        a.counter.recount();
        benchmark::DoNotOptimize(a.counter.entries[0].count);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * a.size * a.size * 4);
    state.counters["player_share"] = a.counter.entries[0].share;
}
BENCHMARK(arena_full_recount)->Arg(512)->Arg(1024)->Unit(benchmark::kMicrosecond);

// The counter's colours in a matcher of their own, for counting outside the counter.
ColorMatcher matcher_of(const Arena& a) {
    std::vector<Color> colours;
    for (const ColorCounter::Entry& e : a.counter.entries) colours.push_back(e.color);
    return ColorMatcher(colours, a.counter.tolerance);
}

// Every tile of the arena on this thread, straight through the matcher, handed over in batches
// as the counter hands them.
void count_on_one_thread(Arena& a, const ColorMatcher& matcher) {
    const PositionMap& map = a.arena.position_map();
    const std::vector<MapTile>& tiles = map.tiles();
    const uint8_t* pixels = a.arena.texture()->rgba().data();
    constexpr size_t batch_tiles = 64;
    uint32_t origins[batch_tiles];
    uint64_t covered[batch_tiles];
    std::vector<uint8_t> counts(batch_tiles * matcher.size());
    uint64_t total = 0;
    for (size_t from = 0; from < tiles.size(); from += batch_tiles) {
        const size_t batch = std::min(batch_tiles, tiles.size() - from);
        for (size_t j = 0; j < batch; ++j) {
            const MapTile& tile = tiles[from + j];
            origins[j] = uint32_t(map.texel_index(tile, 0));
            covered[j] = tile.covered;
        }
        matcher.count_tiles(pixels, size_t(a.size), origins, covered, batch, counts.data());
        for (size_t j = 0; j < batch * matcher.size(); ++j) total += counts[j];
    }
    benchmark::DoNotOptimize(total);
}

// Every byte of the texture read once: the bound of a whole-texture pass.
void read_plainly(const std::vector<uint8_t>& bytes) {
    uint64_t sum = 0;
    for (size_t i = 0; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, &bytes[i], 8);
        sum += word;
    }
    benchmark::DoNotOptimize(sum);
}

// The same count on one thread, straight through the matcher: what the parallel loop shares out.
void arena_count_one_thread(benchmark::State& state) {
    Arena a(int(state.range(0)));
    const ColorMatcher matcher = matcher_of(a);
    for (auto _ : state) count_on_one_thread(a, matcher);
    state.SetBytesProcessed(int64_t(state.iterations()) * a.size * a.size * 4);
}
BENCHMARK(arena_count_one_thread)->Arg(512)->Arg(1024)->Unit(benchmark::kMicrosecond);

void arena_plain_read(benchmark::State& state) {
    Arena a(int(state.range(0)));
    const std::vector<uint8_t>& bytes = a.arena.texture()->rgba();
    for (auto _ : state) read_plainly(bytes);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(arena_plain_read)->Arg(512)->Arg(1024)->Unit(benchmark::kMicrosecond);

// A whole-texture count, beside the plain read of the same texture timed in the same run (the
// `per_bound` counter): second argument 0, the counter's recount from scratch over the parallel
// loop; 1, the same tiles on this thread alone, straight through the matcher.
void arena_count_beside_read(benchmark::State& state) {
    Arena a(int(state.range(0)));
    const ColorMatcher matcher = matcher_of(a);
    const std::vector<uint8_t>& bytes = a.arena.texture()->rgba();
    const auto pool = [&] {
        a.arena.texture()->apply();
        a.counter.recount();
        benchmark::DoNotOptimize(a.counter.entries[0].count);
    };
    const auto one_thread = [&] { count_on_one_thread(a, matcher); };
    const auto read = [&] { read_plainly(bytes); };
    if (state.range(1) == 0)
        bench::time_against_bound(state, pool, read, 4);
    else
        bench::time_against_bound(state, one_thread, read, 4);
    state.SetLabel(kernels().name);
}
BENCHMARK(arena_count_beside_read)
    ->ArgsProduct({{512, 1024}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// One frame of a paint war for the counter: three painters' strokes, then its update (what it
// does every frame; publishing the shares at its interval adds only the sums).
void arena_update_after_three_strokes(benchmark::State& state) {
    Arena a(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        for (int p = 0; p < 3; ++p) a.stroke(p, 0.75f);
        state.ResumeTiming();
        a.counter.recount();
        benchmark::DoNotOptimize(a.counter.entries[0].count);
    }
}
BENCHMARK(arena_update_after_three_strokes)->Arg(512)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace

// Physics costs on this machine, in Google Benchmark:
// - one physics step with 6 characters walking among 30 trigger volumes (the hiding spots),
//   alone and inside a level of solid boxes and mesh props on a mesh floor;
// - one character controller move, in that level; and a walk on a floor of box tiles, as the
//   game's levels are built, beside one capsule sweep of that walk in the same run (the ratio
//   says how many sweeps a move costs);
// - one raycast into that level.
// Run: physics_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshFilter.h"

#include "bench/BoundRatio.h"

namespace bi {
namespace {

constexpr float dt = 0.02f;

// Stands for the game's hiding spots and characters, which react to every event.
struct EventCounter : Component {
    int events = 0;
    void on_trigger_enter(Collider&) override { ++events; }
    void on_trigger_stay(Collider&) override { ++events; }
    void on_trigger_leave(Collider&) override { ++events; }
};

struct Arena {
    explicit Arena(bool level)
        : engine(EngineOptions{.echo_log = false}), world(install_physics(engine)) {
        Scene& scene = engine.scene();
        // 30 volumes, 2 m cubes 3 m apart, over a 18 x 15 m patch.
        for (int i = 0; i < 30; ++i) {
            GameObject& o = scene.create("Spot");
            o.transform().set_position({3.f * float(i % 6) - 7.5f, 1, 3.f * float(i / 6) - 6});
            o.add_component<EventCounter>();
            auto& b = o.add_component<BoxCollider>();
            b.set_size({2, 2, 2});
            b.set_trigger(true);
        }
        for (int i = 0; i < 6; ++i) {
            GameObject& o = scene.create("Character");
            o.add_component<EventCounter>();
            auto& cc = o.add_component<CharacterController>();
            cc.set_radius(0.4f);
            cc.set_height(1.8f);
            cc.set_center({0, 0.9f, 0});
            characters.push_back(&cc);
        }
        if (level) build_level(scene);
        place_characters(0);
        engine.run_frames(10, dt);  // play begins; the level settles into Bullet's static tree
    }

    void build_level(Scene& scene) {
        GameObject& floor = scene.create("Floor");
        floor.add_component<MeshFilter>().mesh = Mesh::plane(80, 80, 40);
        floor.add_component<MeshCollider>();
        uint32_t seed = 7;
        auto random = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1u << 24);
        };
        for (int i = 0; i < 120; ++i) {
            GameObject& o = scene.create("Wall");
            o.transform().set_position({random() * 76 - 38, 1.5f, random() * 76 - 38});
            o.transform().set_euler_angles({0, random() * 90, 0});
            o.add_component<BoxCollider>().set_size({1 + random() * 5, 3, 0.3f + random()});
        }
        const std::shared_ptr<Mesh> prop = Mesh::cylinder(0.6f, 1.2f, 16);
        for (int i = 0; i < 40; ++i) {
            GameObject& o = scene.create("Prop");
            o.transform().set_position({random() * 76 - 38, 0.6f, random() * 76 - 38});
            o.add_component<MeshFilter>().mesh = prop;
            o.add_component<MeshCollider>();
        }
    }

    // Each character walks its own circle through the volumes.
    glm::vec3 where(size_t i, int frame) const {
        const float t = float(frame) * dt * (0.6f + 0.1f * float(i));
        const float r = 2.f + 1.2f * float(i);
        return {r * std::cos(t + float(i)), 0.02f, r * std::sin(t + float(i))};
    }
    void place_characters(int frame) {
        for (size_t i = 0; i < characters.size(); ++i)
            characters[i]->transform().set_position(where(i, frame));
    }

    Engine engine;
    PhysicsWorld& world;
    std::vector<CharacterController*> characters;
};

void step_with(benchmark::State& state, bool level) {
    Arena arena(level);
    int frame = 1;
    for (auto _ : state) {
        arena.place_characters(frame++);
        arena.world.on_fixed_step(arena.engine, dt);
    }
}

void BM_StepSixCharactersThirtyVolumes(benchmark::State& state) {
    step_with(state, false);
}
BENCHMARK(BM_StepSixCharactersThirtyVolumes);

void BM_StepSixCharactersThirtyVolumesInLevel(benchmark::State& state) {
    step_with(state, true);
}
BENCHMARK(BM_StepSixCharactersThirtyVolumesInLevel);

void BM_ControllerMoveInLevel(benchmark::State& state) {
    Arena arena(true);
    CharacterController& cc = *arena.characters[0];
    int frame = 0;
    for (auto _ : state) {
        // Walks a circle at 3 m/s under gravity, through walls and props where they stand.
        const float t = float(frame++) * dt;
        cc.move({3 * dt * std::cos(t * 0.3f), -0.1f, 3 * dt * std::sin(t * 0.3f)});
    }
}
BENCHMARK(BM_ControllerMoveInLevel);

// The character walks a circle over 4 m floor tiles between walls it slides along, under the
// game's gravity step; `grounded` is the share of moves that ended on the floor (1).
void BM_ControllerWalkOnTiles(benchmark::State& state) {
    Engine engine(EngineOptions{.echo_log = false});
    PhysicsWorld& world = install_physics(engine);
    Scene& scene = engine.scene();
    for (int x = -5; x < 5; ++x)
        for (int z = -5; z < 5; ++z) {
            GameObject& tile = scene.create("Floor");
            tile.transform().set_position({4.f * float(x) + 2, -0.5f, 4.f * float(z) + 2});
            tile.add_component<BoxCollider>().set_size({4, 1, 4});
        }
    for (const float side : {-1.f, 1.f}) {
        GameObject& wall = scene.create("Wall");
        wall.transform().set_position({6 * side, 1.5f, 0});
        wall.add_component<BoxCollider>().set_size({0.5f, 3, 40});
    }
    GameObject& character = scene.create("Character");
    character.transform().set_position({0, 0.05f, 0});
    auto& cc = character.add_component<CharacterController>();
    cc.set_radius(0.4f);
    cc.set_height(1.8f);
    cc.set_center({0, 0.9f, 0});
    engine.run_frames(10, dt);
    constexpr float step = 1 / 60.f, speed = 5, gravity = 9.81f;
    // A circle 14 m across: it meets the walls 12 m apart and slides along them a while.
    int frame = 0, grounded = 0;
    auto walk = [&] {
        const float t = float(frame++) * step * speed / 7;
        cc.move({speed * step * std::cos(t), -gravity * step, speed * step * std::sin(t)});
        grounded += cc.is_grounded();
    };
    const QueryFilter others{.ignore = &character};
    RaycastHit hit;
    auto sweep = [&] {
        const glm::vec3 at = cc.transform().position() + glm::vec3(0, 0.9f, 0);
        benchmark::DoNotOptimize(world.capsule_cast(at - glm::vec3(0, 0.5f, 0),
                                                    at + glm::vec3(0, 0.5f, 0), 0.4f, {1, 0, 0},
                                                    speed * step, hit, others));
    };
    bench::time_against_bound(state, walk, sweep);
    state.counters["grounded"] = double(grounded) / double(std::max(frame, 1));
}
BENCHMARK(BM_ControllerWalkOnTiles)->UseManualTime();

void BM_RaycastInLevel(benchmark::State& state) {
    Arena arena(true);
    struct Ray {
        glm::vec3 origin, direction;
    };
    std::vector<Ray> rays;
    uint32_t seed = 11;
    auto random = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    for (int i = 0; i < 1024; ++i) {
        const float a = random() * 6.2832f;
        rays.push_back(
            {{random() * 70 - 35, 1 + random(), random() * 70 - 35},
             glm::normalize(glm::vec3(std::cos(a), -0.05f - 0.2f * random(), std::sin(a)))});
    }
    size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        const Ray& r = rays[i++ & 1023];
        hits += arena.world.raycast(r.origin, r.direction, 30, hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_ratio"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_RaycastInLevel);

}  // namespace
}  // namespace bi

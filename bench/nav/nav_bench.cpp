// Navigation on a level-sized mesh (a 20 x 40 m floor with eight box obstacles): the crowd update
// of eight agents walking between random points or chasing one moving point, one whole frame of
// the engine around it, and the bake of the level. Goal: the crowd update of eight agents at or
// under 30 us.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavWorld.h"
#include "platform/render/MeshFilter.h"

namespace {

using namespace bi;

constexpr float frame = 1.f / 60.f;

struct Level {
    Engine engine{EngineOptions{.echo_log = false}};
    NavWorld& world = install_nav(engine);
    NavMeshSurface* surface = nullptr;
    std::vector<NavMeshAgent*> agents;

    explicit Level(int agent_count) {
        GameObject& root = engine.scene().create("Level");
        surface = &root.add_component<NavMeshSurface>();
        add(root, Mesh::plane(20, 40), glm::vec3(0), true);
        for (int i = 0; i < 8; ++i)
            add(root, Mesh::cube({2, 1.5f, 3}), glm::vec3(i % 2 ? 4 : -4, 0.75f, -15 + i * 4.f),
                false);
        for (int i = 0; i < agent_count; ++i) {
            GameObject& o = engine.scene().create("Agent");
            o.transform().set_position({-8 + i * 2.f, 0, -18});
            agents.push_back(&o.add_component<NavMeshAgent>());
        }
        engine.step(frame);
        for (NavMeshAgent* a : agents) retarget(*a);
        engine.run_for(1, frame);  // under way
    }
    void add(GameObject& root, std::shared_ptr<Mesh> mesh, const glm::vec3& at, bool walkable) {
        GameObject& o = engine.scene().create("Piece", &root);
        o.transform().set_local_position(at);
        o.add_component<MeshFilter>().mesh = std::move(mesh);
        o.add_component<NavMeshSource>().walkable = walkable;
    }
    void retarget(NavMeshAgent& a) {
        if (auto p = world.random_point({0, 0, 0}, 20)) a.set_destination(*p);
    }
    // Keeps every agent walking, as the game's wandering does.
    void keep_walking() {
        for (NavMeshAgent* a : agents)
            if (!a->path_pending() && a->remaining_distance() < 0.5f) retarget(*a);
    }
};

// The navigation stage alone: steering, avoidance, moving and writing back the transforms.
void crowd_update(benchmark::State& state) {
    Level level(int(state.range(0)));
    for (auto _ : state) {
        level.world.after_frame_update(level.engine);
        level.keep_walking();
    }
}
BENCHMARK(crowd_update)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

// The same crowd chasing: every agent asks for a new destination every frame, as seekers do.
void crowd_update_chasing(benchmark::State& state) {
    Level level(int(state.range(0)));
    float t = 0;
    for (auto _ : state) {
        t += frame;
        const glm::vec3 quarry(6 * std::sin(t), 0, 15 * std::cos(t * 0.3f));
        for (NavMeshAgent* a : level.agents) a->set_destination(quarry);
        level.world.after_frame_update(level.engine);
    }
}
BENCHMARK(crowd_update_chasing)->Arg(8)->Unit(benchmark::kMicrosecond);

// One whole engine frame with the wandering crowd.
void frame_with_crowd(benchmark::State& state) {
    Level level(int(state.range(0)));
    for (auto _ : state) {
        level.engine.step(frame);
        level.keep_walking();
    }
}
BENCHMARK(frame_with_crowd)->Arg(8)->Unit(benchmark::kMicrosecond);

// Baking the level when it is enabled again (the crowd is rebuilt and the agents placed too).
void bake_level(benchmark::State& state) {
    Level level(8);
    for (auto _ : state) {
        level.surface->set_enabled(false);
        level.surface->set_enabled(true);
        benchmark::DoNotOptimize(level.world.has_mesh());
    }
    state.counters["polygons"] = level.world.last_bake().polygons;
}
BENCHMARK(bake_level)->Unit(benchmark::kMillisecond);

}  // namespace

// Agents: walking to a destination around the obstacle, arriving at the stopping distance, the
// path state on the way, chasing a moving target, stop and resume, warp, placement, avoidance
// between agents, scaled time and turning.

#include "tests/platform/nav/NavTest.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace bi::test {
namespace {

class NavAgent : public NavTest {
protected:
    NavAgent() {
        level();
        engine.step(frame);  // baked
    }
    // Steps until the agent has arrived (no path pending, within its stopping distance and
    // standing still) or `seconds` pass; calls `each` after every frame.
    template <class F>
    bool walk(NavMeshAgent& a, double seconds, F&& each) {
        for (double t = 0; t < seconds; t += frame) {
            engine.step(frame);
            each();
            if (!a.path_pending() && a.remaining_distance() <= a.stopping_distance + 0.05f &&
                glm::length(a.velocity()) < 0.01f)
                return true;
        }
        return false;
    }
    bool walk(NavMeshAgent& a, double seconds) {
        return walk(a, seconds, [] {});
    }
};

TEST_F(NavAgent, WalksAroundTheObstacleAndStandsAtItsStoppingDistance) {
    // From one corner to the other: the straight line runs through the box.
    const glm::vec3 start(-5, 0, -15), goal(5, 0, 15);
    for (float stopping : {0.f, 0.5f, 1.25f, 3.f}) {
        SCOPED_TRACE(testing::Message() << "stopping distance " << stopping);
        NavMeshAgent& a = agent("Walker", start);
        a.stopping_distance = stopping;
        engine.step(frame);
        ASSERT_TRUE(a.set_destination(goal));
        EXPECT_TRUE(a.path_pending());
        EXPECT_FALSE(a.has_path());
        EXPECT_NEAR(a.remaining_distance(), glm::distance(position(a), a.destination()), 1e-4f);

        int pending_frames = 0;
        float last_remaining = std::numeric_limits<float>::infinity(), most_growth = 0;
        bool clear_of_box = true;
        const bool arrived = walk(a, 20, [&] {
            if (a.path_pending()) {
                ++pending_frames;
                return;
            }
            EXPECT_TRUE(a.has_path());
            most_growth = std::max(most_growth, a.remaining_distance() - last_remaining);
            last_remaining = a.remaining_distance();
            clear_of_box = clear_of_box && !in_box(position(a), 0.3f);
        });
        ASSERT_TRUE(arrived);
        EXPECT_LE(pending_frames, 2);
        EXPECT_LE(most_growth, 1e-3f);  // never walks away from the goal
        EXPECT_TRUE(clear_of_box);
        // Braked to stand at the stopping distance, not run past it.
        const float left = glm::distance(position(a), goal);
        EXPECT_LE(left, stopping + 0.1f);
        EXPECT_GE(left, stopping - 0.25f);
        if (stopping > 0) {
            EXPECT_LT(a.remaining_distance(), stopping);  // "arrived" reads true
        }
        EXPECT_TRUE(a.has_path());
        engine.scene().destroy_now(a.game_object());
    }
}

TEST_F(NavAgent, ChasingATargetEveryFrameStopsShortOfIt) {
    // As a seeker does: a new destination every frame, at the target's position. The target
    // walks at 1.5 m/s for five seconds, then stands.
    struct Case {
        const char* name;
        glm::vec3 seeker_from, target_from, target_heading;
    } cases[] = {
        {"across the open floor", {-8, 0, -15}, {-8, 0, -5}, {0, 0, 1}},
        {"round the box", {0, 0, -8}, {-3, 0, -3}, {0, 0, 1}},  // hugging its side, then past it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent& seeker = agent("Seeker", c.seeker_from);
        seeker.stopping_distance = 1.25f;
        engine.step(frame);
        glm::vec3 target = c.target_from;
        bool clear_of_box = true;
        for (double t = 0; t < 10; t += frame) {
            if (t < 5) target += c.target_heading * (1.5f * frame);
            ASSERT_TRUE(seeker.set_destination(target));
            engine.step(frame);
            clear_of_box = clear_of_box && !in_box(position(seeker), 0.3f);
        }
        EXPECT_TRUE(clear_of_box);
        const float gap = glm::distance(position(seeker), target);
        EXPECT_LE(gap, 1.25f);
        EXPECT_GE(gap, 1.0f);
        EXPECT_LT(seeker.remaining_distance(), seeker.stopping_distance);
        EXPECT_LT(glm::length(seeker.velocity()), 0.01f);
        // The same destination again keeps the path: nothing pending, the distance still known.
        seeker.set_destination(target);
        EXPECT_FALSE(seeker.path_pending());
        EXPECT_TRUE(seeker.has_path());
        engine.scene().destroy_now(seeker.game_object());
    }
}

TEST_F(NavAgent, ATargetJustAcrossAFenceIsReachedAroundIt) {
    // A thin fence: its far side is a metre or so from its near side, but far on foot.
    GameObject& l = *engine.scene().find("Level");
    piece(l, "Fence", Mesh::cube({8, 1.5f, 0.1f}), {0, 0.75f, 10}, false);
    l.get_component<NavMeshSurface>()->set_enabled(false);
    l.get_component<NavMeshSurface>()->set_enabled(true);
    NavMeshAgent& seeker = agent("Seeker", {0, 0, 8});
    engine.step(frame);
    seeker.set_destination({0, 0, 9.5f});
    engine.run_for(0.2, frame);  // on its way, on a fresh path
    const glm::vec3 near_side = seeker.destination();
    for (double t = 0; t < 10; t += frame) {
        seeker.set_destination({0, 0, 10.5f});
        engine.step(frame);
    }
    ASSERT_LT(glm::distance(seeker.destination(), near_side),
              2.f);  // close enough to drag the path end
    EXPECT_GT(seeker.destination().z, 10);
    EXPECT_LT(glm::distance(position(seeker), seeker.destination()), 0.1f);
}

TEST_F(NavAgent, SpeedAndAccelerationSetThePace) {
    NavMeshAgent& a = agent("Runner", {-8, 0, -18});
    a.speed = 2;
    a.acceleration = 4;
    engine.step(frame);
    a.set_destination({-8, 0, 18});
    engine.run_for(0.25, frame);
    EXPECT_NEAR(glm::length(a.velocity()), 1.0f, 0.15f);  // still speeding up at 4 m/s^2
    engine.run_for(2, frame);
    EXPECT_NEAR(glm::length(a.velocity()), 2.0f, 0.05f);
    a.speed = 4;  // changes take effect on the way
    engine.run_for(1, frame);
    EXPECT_NEAR(glm::length(a.velocity()), 4.0f, 0.05f);
}

TEST_F(NavAgent, StopHoldsThePathAndResumeFinishesIt) {
    NavMeshAgent& a = agent("Walker", {-8, 0, -15});
    engine.step(frame);
    a.set_destination({-8, 0, 15});
    engine.run_for(2, frame);
    a.stop();
    EXPECT_TRUE(a.is_stopped());
    engine.run_for(1, frame);  // slows down at its acceleration, then stands
    const glm::vec3 held = position(a);
    const float remaining = a.remaining_distance();
    engine.run_for(1, frame);
    EXPECT_LT(glm::distance(position(a), held), 1e-4f);
    EXPECT_LT(glm::length(a.velocity()), 1e-3f);
    EXPECT_TRUE(a.has_path());
    EXPECT_NEAR(a.remaining_distance(), remaining, 1e-3f);

    a.resume();
    EXPECT_FALSE(a.is_stopped());
    EXPECT_TRUE(walk(a, 15));
    EXPECT_LT(glm::distance(position(a), glm::vec3(-8, 0, 15)), 0.1f);
}

TEST_F(NavAgent, WarpMovesAtOnceAndDropsThePath) {
    NavMeshAgent& a = agent("Walker", {-8, 0, -15});
    engine.step(frame);
    a.set_destination({8, 0, 15});
    engine.run_for(1, frame);

    ASSERT_TRUE(a.warp({8, 0, -18}));
    EXPECT_LT(across(position(a), {8, 0, -18}), 0.01f);
    EXPECT_FALSE(a.has_path());
    EXPECT_FALSE(a.path_pending());
    EXPECT_EQ(a.remaining_distance(), 0);
    engine.run_for(1, frame);
    EXPECT_LT(across(position(a), {8, 0, -18}), 0.01f);  // stands where it was put

    // Into the obstacle: out at its edge. Far from the mesh: refused, and nothing moves.
    ASSERT_TRUE(a.warp({0.5f, 0, 0}));
    EXPECT_FALSE(in_box(position(a), 0.3f));
    EXPECT_LT(across(position(a), {0.5f, 0, 0}), 2.5f);
    const glm::vec3 before = position(a);
    EXPECT_FALSE(a.warp({100, 0, 100}));
    EXPECT_EQ(position(a), before);
}

TEST_F(NavAgent, PlacedOnTheNearestPolygonWhenEnabled) {
    struct Case {
        glm::vec3 at;
        bool on_mesh;
    } cases[] = {
        {{3, 1.5f, 10}, true},    // above the floor
        {{0.5f, 1, 0.5f}, true},  // inside the box
        {{10.5f, 0, 0}, true},    // just off the edge
        {{40, 0, 0}, false},      // far away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y << ", " << c.at.z);
        engine.log().clear();
        NavMeshAgent& a = agent("Placed", c.at);
        EXPECT_EQ(a.is_on_nav_mesh(), c.on_mesh);
        if (c.on_mesh) {
            EXPECT_TRUE(on_mesh(position(a)));
            EXPECT_NEAR(position(a).y, 0, 0.01f);  // stands on the floor
        } else {
            EXPECT_EQ(position(a), c.at);
            EXPECT_TRUE(engine.log().contains(
                "'Placed': no navigation mesh within 4 m of (40.00, 0.00, 0.00)"));
            EXPECT_FALSE(a.set_destination({0, 0, 10}));
            EXPECT_TRUE(a.warp({5, 0, 5}));  // a warp brings it back
            EXPECT_TRUE(a.is_on_nav_mesh());
        }
        engine.scene().destroy_now(a.game_object());
    }
}

TEST_F(NavAgent, DestinationsSnapToTheMeshOrAreRefused) {
    NavMeshAgent& a = agent("Walker", {-8, 0, -15});
    EXPECT_TRUE(a.set_destination({0, 0, 0}));  // inside the box: its edge instead
    EXPECT_FALSE(in_box(a.destination(), 0.3f));
    const glm::vec3 kept = a.destination();
    EXPECT_FALSE(a.set_destination({50, 0, 0}));
    EXPECT_EQ(a.destination(), kept);
    EXPECT_TRUE(a.path_pending());  // the first request still stands
    a.set_enabled(false);
    EXPECT_FALSE(a.set_destination({5, 0, 5}));
    EXPECT_FALSE(a.is_on_nav_mesh());
}

TEST_F(NavAgent, AgentsStepAroundEachOther) {
    struct Case {
        const char* name;
        glm::vec3 a_from, a_to, b_from, b_to;
    } cases[] = {
        {"head on", {-7, 0, 10}, {7, 0, 10}, {7, 0, 10.1f}, {-7, 0, 10}},
        {"crossing", {-7, 0, 10}, {7, 0, 10}, {0, 0, 3}, {0, 0, 17}},
        {"past one standing", {-7, 0, 10}, {7, 0, 10}, {0, 0, 10}, {0, 0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent& a = agent("A", c.a_from);
        NavMeshAgent& b = agent("B", c.b_from);
        a.set_destination(c.a_to);
        b.set_destination(c.b_to);
        float closest = std::numeric_limits<float>::infinity();
        for (double t = 0; t < 15; t += frame) {
            engine.step(frame);
            closest = std::min(closest, across(position(a), position(b)));
        }
        EXPECT_GE(closest, (a.radius + b.radius) * 0.9f);
        EXPECT_LT(across(position(a), c.a_to), 0.75f);
        EXPECT_LT(across(position(b), c.b_to), 0.75f);
        engine.scene().destroy_now(a.game_object());
        engine.scene().destroy_now(b.game_object());
    }
}

// Two files of five walk head on through each other: in the press each agent has several
// others in its way at once, and all still pass without walking into one another.
TEST_F(NavAgent, FilesPassThroughEachOther) {
    std::vector<NavMeshAgent*> agents;
    std::vector<glm::vec3> goals;
    for (int i = 0; i < 5; ++i)
        for (float side : {-1.f, 1.f}) {
            const float z = 8 + float(i);
            agents.push_back(&agent("Walker", {7 * side, 0, z}));
            goals.push_back({-7 * side, 0, z});
        }
    engine.step(frame);
    for (size_t i = 0; i < agents.size(); ++i) ASSERT_TRUE(agents[i]->set_destination(goals[i]));
    float closest = std::numeric_limits<float>::infinity();
    for (double t = 0; t < 20; t += frame) {
        engine.step(frame);
        for (size_t i = 0; i < agents.size(); ++i)
            for (size_t j = i + 1; j < agents.size(); ++j)
                closest = std::min(closest, across(position(*agents[i]), position(*agents[j])));
    }
    EXPECT_GE(closest, agents[0]->radius * 2 * 0.9f);
    for (size_t i = 0; i < agents.size(); ++i)
        EXPECT_LT(across(position(*agents[i]), goals[i]), 0.75f) << "walker " << i;
}

TEST_F(NavAgent, DisabledAgentsLeaveTheCrowd) {
    NavMeshAgent& walker = agent("Walker", {-7, 0, 10});
    NavMeshAgent& idle = agent("Idle", {0, 0, 10});
    engine.step(frame);
    idle.set_enabled(false);
    EXPECT_FALSE(idle.is_on_nav_mesh());
    const glm::vec3 idle_at = position(idle);
    walker.set_destination({7, 0, 10});
    float closest = std::numeric_limits<float>::infinity();
    for (double t = 0; t < 6; t += frame) {
        engine.step(frame);
        closest = std::min(closest, across(position(walker), position(idle)));
    }
    EXPECT_LT(closest, 0.1f);            // walked straight through where the other one stands
    EXPECT_EQ(position(idle), idle_at);  // nobody pushed it
    idle.set_enabled(true);
    EXPECT_TRUE(idle.is_on_nav_mesh());
    EXPECT_FALSE(idle.has_path());
}

TEST_F(NavAgent, ScaledTimeDrivesThem) {
    NavMeshAgent& a = agent("Walker", {-8, 0, -15});
    engine.step(frame);
    a.set_destination({-8, 0, 15});
    engine.run_for(1, frame);
    engine.time().set_time_scale(0);
    const glm::vec3 frozen = position(a);
    engine.run_for(2, frame);
    EXPECT_EQ(position(a), frozen);

    // Half speed time: half the distance of a full-speed second.
    engine.time().set_time_scale(0.5f);
    engine.run_for(1, frame);
    const float half = glm::distance(position(a), frozen);
    engine.time().set_time_scale(1);
    const glm::vec3 from = position(a);
    engine.run_for(1, frame);
    EXPECT_NEAR(half, glm::distance(position(a), from) / 2, 0.05f);
}

TEST_F(NavAgent, TurnsTowardItsMotionOnlyWhenAsked) {
    for (bool turning : {true, false}) {
        SCOPED_TRACE(turning ? "update rotation" : "fixed rotation");
        NavMeshAgent& a = agent("Walker", {-8, 0, 10});
        a.update_rotation = turning;
        a.angular_speed = 90;
        engine.step(frame);
        a.set_destination({8, 0, 10});  // facing +z, walking +x: a quarter turn
        engine.run_for(0.5, frame);
        const float turned =
            glm::degrees(std::acos(std::clamp(a.transform().forward().z, -1.f, 1.f)));
        if (turning) {
            EXPECT_LE(turned, 45.f + 2);  // no faster than the angular speed
            EXPECT_GT(turned, 20.f);
        } else {
            EXPECT_LT(turned, 1e-3f);
        }
        engine.run_for(2, frame);
        const glm::vec3 f = a.transform().forward();
        if (turning) {
            EXPECT_GT(f.x, 0.99f);
            EXPECT_NEAR(f.y, 0, 1e-4f);
        } else {
            EXPECT_GT(f.z, 0.9999f);
        }
        engine.scene().destroy_now(a.game_object());
    }
}

TEST_F(NavAgent, ATransformMovedElsewhereTakesTheAgentAlong) {
    NavMeshAgent& a = agent("Walker", {-8, 0, -15});
    engine.step(frame);
    a.set_destination({-8, 0, 15});
    engine.run_for(1, frame);
    a.transform().set_position({8, 0, -15});
    engine.step(frame);
    EXPECT_LT(across(position(a), {8, 0, -15}), 0.2f);  // not pulled back
    EXPECT_TRUE(walk(a, 20));
    EXPECT_LT(glm::distance(position(a), glm::vec3(-8, 0, 15)), 0.1f);
}

TEST_F(NavAgent, ManyAgentsFitTheCrowd) {
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 40; ++i)
        agents.push_back(&agent("Agent", {-9 + float(i % 10) * 2, 0, -18 + float(i / 10) * 2}));
    engine.step(frame);
    for (NavMeshAgent* a : agents) {
        EXPECT_TRUE(a->is_on_nav_mesh());
        EXPECT_TRUE(a->set_destination(position(*a) + glm::vec3(0, 0, 20)));
    }
    engine.run_for(10, frame);
    int arrived = 0;
    for (NavMeshAgent* a : agents) arrived += glm::distance(position(*a), a->destination()) < 1.f;
    EXPECT_EQ(arrived, 40);
}

}  // namespace
}  // namespace bi::test

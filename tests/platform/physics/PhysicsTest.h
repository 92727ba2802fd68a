/*
 * Tests derive from a fixture whose constructor builds an engine, installs physics in it and adds
 * a journal system. Objects made through the fixture's helpers carry a logging component, so the
 * trigger events they receive while the engine steps end up in that one journal, in the order they
 * were delivered. A test places its colliders, steps the engine and then takes the lines, which
 * also empties the journal for the next check.
 */
#pragma once
// What the physics tests share: an engine with physics installed that keeps its log to itself,
// helpers that place colliders, and `TriggerLog`, a component that writes every trigger event
// it receives into a journal as "Self.enter(Other)".

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace bi::test {

constexpr float step_dt = 0.02f;  // one fixed step per frame

// Table cases print as their names.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

struct TriggerJournal : EngineSystem {
    std::vector<std::string> lines;
};

class TriggerLog : public Component {
public:
    void on_trigger_enter(Collider& other) override { note("enter", other); }
    void on_trigger_stay(Collider& other) override { note("stay", other); }
    void on_trigger_leave(Collider& other) override { note("leave", other); }

private:
    void note(const char* what, Collider& other) {
        // The journal is looked up through the engine and used without a null check, so an engine
        // whose objects carry this component needs a TriggerJournal added first, as PhysicsTest
        // does.
        engine().system<TriggerJournal>()->lines.push_back(game_object().name() + "." + what + "(" +
                                                           other.game_object().name() + ")");
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest()
        : engine(EngineOptions{.echo_log = false}),
          world(install_physics(engine)),
          journal(engine.add_system<TriggerJournal>()) {}

    Scene& scene() { return engine.scene(); }
    std::vector<std::string> take() { return std::exchange(journal.lines, {}); }

    GameObject& object(const std::string& name, const glm::vec3& position) {
        GameObject& o = scene().create(name);
        o.transform().set_position(position);
        o.add_component<TriggerLog>();
        return o;
    }
    BoxCollider& box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                     bool trigger) {
        auto& c = object(name, position).add_component<BoxCollider>();
        c.set_size(size);
        c.set_trigger(trigger);
        return c;
    }
    CapsuleCollider& capsule(const std::string& name, const glm::vec3& position,
                             float radius = 0.5f, float height = 2, bool trigger = false) {
        auto& c = object(name, position).add_component<CapsuleCollider>();
        c.set_radius(radius);
        c.set_height(height);
        c.set_trigger(trigger);
        return c;
    }

    // The engine must stay declared before the two references: members are initialised in this
    // order, and both references come from calls on the engine.
    Engine engine;
    PhysicsWorld& world;
    TriggerJournal& journal;
};

}  // namespace bi::test

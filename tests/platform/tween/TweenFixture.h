#pragma once
// What the tween tests share: an engine that keeps its log to itself, its tween system, and
// objects to tween. Deltas are powers of two, so times add up exactly.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace bi::test {

class TweenTest : public ::testing::Test {
protected:
    TweenTest() : engine(EngineOptions{.echo_log = false}), tweens(install_tween(engine)) {}

    GameObject& object(const char* name = "Thing") { return engine.scene().create(name); }
    // The x of an object's local scale: what most timing tests tween, from 0 to 1 linearly.
    static float x(const GameObject& o) { return o.transform().local_scale().x; }
    Tween linear_scale(GameObject& o, float end = 1, float duration = 1) {
        o.transform().set_local_scale(glm::vec3(0));
        return tweens.scale_to(&o, glm::vec3(end), duration).ease(Ease::linear);
    }
    void run(double seconds, float dt = 0.125f) { engine.run_for(seconds, dt); }

    Engine engine;
    TweenSystem& tweens;
};

}  // namespace bi::test

/*
 * Drives particle effects frame by frame with a fixed step and checks their counts, ages and
 * playing state. Most tests build effects through the fixture's helper, start them by hand and
 * then run the engine, since emission and ageing happen as frames run. Playing outlasts emitting:
 * an effect that has stopped emitting at its duration still plays until its particles are gone.
 * The determinism test builds its own engines instead, because the seed is fixed when an engine is
 * made.
 */
#include "platform/render/ParticleEffect.h"
#include "tests/platform/render/RenderFixture.h"

namespace bi {
namespace {

constexpr float dt = 0.1f;

class Particles : public RenderFixture {
protected:
    // Off by default, so a test decides when the effect starts. Activating the object at the end
    // does not wake an effect under a hidden parent, which lets a test wake it later by showing
    // the parent.
    ParticleEffect& effect(const std::string& name, GameObject* parent = nullptr,
                           bool play_on_awake = false) {
        GameObject& o = object(name, glm::vec3(0), parent);
        o.set_active(false);  // so that the flag is set before the effect wakes
        ParticleEffect& e = o.add_component<ParticleEffect>();
        e.play_on_awake = play_on_awake;
        o.set_active(true);
        return e;
    }
};

TEST_F(Particles, PlayAndStopReachTheEffectsOnChildObjects) {
    ParticleEffect& root = effect("Splash");
    ParticleEffect& child = effect("Drops", &root.game_object());
    ParticleEffect& grandchild = effect("Mist", &child.game_object());
    ParticleEffect& hidden = effect("Hidden", &root.game_object());
    hidden.game_object().set_active(false);

    root.play(false);
    EXPECT_TRUE(root.is_playing());
    EXPECT_FALSE(child.is_playing()) << "without children only this one";
    root.stop(false);

    root.play();
    for (ParticleEffect* e : {&root, &child, &grandchild})
        EXPECT_TRUE(e->is_playing()) << e->game_object().name();
    EXPECT_FALSE(hidden.is_playing()) << "a hidden effect does not play";

    // Stopping goes down to the grandchild but not up, so the root must still be playing.
    child.stop();
    EXPECT_TRUE(root.is_playing());
    EXPECT_FALSE(child.is_playing());
    EXPECT_FALSE(grandchild.is_playing());
    root.stop();
    EXPECT_FALSE(root.is_playing());
}

TEST_F(Particles, EmitsAtTheRateWithTheStartValuesAndAgesThem) {
    ParticleEffect& e = effect("Trail");
    e.emission_rate = 20;
    e.burst_count = 3;
    e.start_color = {1, 0.5f, 0, 1};
    e.start_speed = 2;
    e.start_size = 0.25f;
    // Lies between nine and ten steps of 0.1 s, so small rounding errors in a summed age cannot
    // decide whether a particle is still alive when counted.
    e.start_lifetime = 0.95f;
    e.cone_angle = 10;
    e.game_object().transform().set_euler_angles({0, 90, 0});  // forward is +x
    e.game_object().transform().set_position({0, 1, 0});
    e.play();
    EXPECT_EQ(e.particles().size(), 3u) << "the burst comes at once";

    engine().run_frames(5, dt);  // 0.5 s at 20 per second
    // 3 from the burst plus 20 * 0.5 = 10 from the rate.
    ASSERT_EQ(e.particles().size(), 13u);
    for (const Particle& p : e.particles()) {
        EXPECT_EQ(p.color, e.start_color);
        EXPECT_EQ(p.size, 0.25f);
        EXPECT_NEAR(glm::length(p.velocity), 2, 1e-4f);
        EXPECT_GT(glm::normalize(p.velocity).x, std::cos(glm::radians(10.f)) - 1e-4f)
            << "inside the cone";
        // Holds only while particles start at the object's position and fly straight at the start
        // speed.
        EXPECT_NEAR(glm::distance(p.position, glm::vec3(0, 1, 0)), p.age * 2, 1e-4f);
    }
    // The front particle is one of the burst, so its age is the whole 0.5 s run.
    EXPECT_NEAR(e.particles().front().age, 0.5f, 1e-5f);

    engine().run_frames(10, dt);
    EXPECT_EQ(e.particles().size(), 20u) << "a second's worth: older ones have died";
    for (const Particle& p : e.particles()) EXPECT_LT(p.age, 1);

    e.stop();
    EXPECT_FALSE(e.is_playing());
    EXPECT_EQ(e.particles().size(), 20u) << "stopping lets the particles in flight live on";
    engine().run_frames(10, dt);
    EXPECT_TRUE(e.particles().empty());
}

TEST_F(Particles, ANonLoopingEffectStopsPlayingOnceItsLastParticleDies) {
    ParticleEffect& e = effect("Coins");
    e.looping = false;
    e.duration = 0.5f;
    e.emission_rate = 10;
    e.start_lifetime = 0.25f;
    e.play();
    // Five steps reach the 0.5 s duration. Particles come 0.1 s apart and live 0.25 s, so no more
    // than three of the five are alive at the end, and three more steps outlast them.
    engine().run_frames(5, dt);
    EXPECT_FALSE(e.is_emitting());
    EXPECT_TRUE(e.is_playing()) << "particles are still alive";
    EXPECT_EQ(e.particles().size(), 3u) << "emission stopped at the duration";
    engine().run_frames(3, dt);
    EXPECT_FALSE(e.is_playing());

    e.play();
    EXPECT_TRUE(e.is_playing()) << "it plays again";
}

TEST_F(Particles, ShownEffectsPlayOnAwakeAndHiddenOnesStopAndClear) {
    GameObject& holder = object("Holder");
    holder.set_active(false);
    ParticleEffect& e = effect("Death", &holder, true);
    EXPECT_FALSE(e.is_playing());
    holder.set_active(true);
    EXPECT_TRUE(e.is_playing());
    engine().run_frames(3, dt);
    EXPECT_FALSE(e.particles().empty());
    EXPECT_EQ(world().particle_effects(), std::vector<ParticleEffect*>{&e});

    // Hiding differs from stop(): the particles in flight go at once, without another frame.
    holder.set_active(false);
    EXPECT_FALSE(e.is_playing());
    EXPECT_TRUE(e.particles().empty());
    EXPECT_TRUE(world().particle_effects().empty());
}

TEST(ParticleDeterminism, TheSameSeedGivesTheSameParticles) {
    auto run = [](uint64_t seed) {
        EngineOptions options;
        options.echo_log = false;
        options.seed = seed;
        Engine engine(options);
        install_render(engine);
        ParticleEffect& e = engine.scene().create("Fx").add_component<ParticleEffect>();
        e.cone_angle = 60;
        engine.run_frames(10, dt);
        std::vector<glm::vec3> positions;
        for (const Particle& p : e.particles()) positions.push_back(p.position);
        return positions;
    };
    EXPECT_EQ(run(7), run(7));
    // Two empty lists would be equal, so this also shows that the runs gave particles.
    EXPECT_NE(run(7), run(8));
}

}  // namespace
}  // namespace bi

#pragma once
// A particle effect simulated headless: while playing it emits particles from its object's
// position along directions inside a cone around the object's forward, and ages them on scaled
// time; the window draws `particles()` as camera-facing billboards. Directions come from the
// engine's Random, so a run with the same seed gives the same particles.
//
// Play and stop reach, by default, the effects on child objects too. Only live effects
// (enabled, on an active object) play; an effect shown later plays on its own when
// `play_on_awake` is set, each time it is shown. Hiding an effect stops and clears it.
// `is_playing` holds from play until stop, or until a non-looping effect's duration is over
// and its last particle has died.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace bi {

template <class T>
class TypeBuilder;

struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    Color color{1};
    float size = 1;
    float age = 0;
    float lifetime = 1;
};

class ParticleEffect : public Component {
public:
    float duration = 5;  // seconds of one emission cycle
    bool looping = true;
    bool play_on_awake = true;
    float start_lifetime = 5;  // seconds
    float start_speed = 5;     // world units per second
    float start_size = 1;      // world units
    Color start_color = colors::white;
    float emission_rate = 10;  // particles per second
    int burst_count = 0;       // particles emitted at once at the start of each cycle
    float cone_angle = 25;     // half angle around forward, degrees
    int max_particles = 1000;

    void play(bool with_children = true);
    // Stops emitting; particles in flight live out their lifetime unless `clear` is set.
    void stop(bool with_children = true, bool clear = false);
    bool is_playing() const { return playing_; }
    bool is_emitting() const { return emitting_; }
    // Seconds into the current emission cycle.
    float cycle_time() const { return cycle_time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void on_enabled() override;
    void on_disabled() override;
    void on_frame() override;
    static void reflect(TypeBuilder<ParticleEffect>& t);

private:
    template <class F>
    void for_each_effect(bool with_children, F&& f);
    void start();
    void simulate(float dt);
    void emit(int count);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycle_time_ = 0;
    float emission_debt_ = 0;  // fractional particles carried to the next frame
};

}  // namespace bi

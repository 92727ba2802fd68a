/*
 * Runs a simple particle system: each frame it ages and moves the live particles, removes the
 * expired ones and emits new ones. Two flags drive it: `emitting_` covers the time in which new
 * particles appear, while `playing_` lasts until the last of them has died.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderWorld.h"

namespace bi {

template <class F>
void ParticleEffect::for_each_effect(bool with_children, F&& f) {
    if (!with_children) {
        f(*this);
        return;
    }
    for (ParticleEffect* effect : game_object().get_components_in_children<ParticleEffect>())
        f(*effect);
}

void ParticleEffect::play(bool with_children) {
    for_each_effect(with_children, [](ParticleEffect& e) { e.start(); });
}

void ParticleEffect::stop(bool with_children, bool clear) {
    for_each_effect(with_children, [clear](ParticleEffect& e) {
        // Without `clear`, the particles already out keep moving and ageing in simulate until they
        // expire.
        e.playing_ = e.emitting_ = false;
        if (clear) e.particles_.clear();
    });
}

void ParticleEffect::start() {
    // A hidden effect would not simulate; it plays when shown, through play_on_awake.
    if (!is_active_and_enabled() || playing_) return;
    playing_ = emitting_ = true;
    cycle_time_ = 0;
    // Dropping the leftover fraction makes each run begin with the burst alone.
    emission_debt_ = 0;
    emit(burst_count);
}

void ParticleEffect::simulate(float dt) {
    // Existing particles advance before new ones are emitted, so a new particle is first seen at
    // its origin with age 0.
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        const float before = cycle_time_;
        cycle_time_ += dt;
        // A one-shot effect of 5 s that stands at 4.9 s and gets a 0.2 s frame ends here and earns
        // only 0.1 s of emission.
        const bool ends = !looping && cycle_time_ >= duration;
        // The rate covers only the part of the frame that lies inside the duration.
        emission_debt_ += emission_rate * (ends ? std::max(0.f, duration - before) : dt);
        // Frame times in floats sum to a hair under whole particles (ten 0.1 s steps at 10 per
        // second); a thousandth of slack keeps the count the rate promises.
        const int due = int(emission_debt_ + 1e-3f);
        // The fraction is carried over: 10 per second with 0.25 s frames emits 2, keeps 0.5, then
        // emits 3. The slack can round up past the debt, hence the floor of 0.
        emission_debt_ = std::max(0.f, emission_debt_ - float(due));
        emit(due);
        if (ends) {
            emitting_ = false;
            cycle_time_ = duration;
        } else if (duration > 0) {
            // Subtracting keeps the overshoot, so loops stay in step, and a frame spanning two
            // durations fires two bursts. A duration of 0 would never leave this loop, hence the
            // condition above.
            while (cycle_time_ >= duration) {
                cycle_time_ -= duration;
                emit(burst_count);
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleEffect::emit(int count) {
    const glm::vec3 origin = transform().position();
    const glm::quat rotation = transform().rotation();
    const float cos_limit = std::cos(glm::radians(std::clamp(cone_angle, 0.f, 180.f)));
    Random& random = engine().random();
    // Particles beyond the limit are dropped, not postponed, since simulate has already taken them
    // off the debt.
    for (int i = 0; i < count && int(particles_.size()) < max_particles; ++i) {
        // Uniform over the cone's cap: the cosine of the angle to forward is uniform.
        const float cos_t = random.range(cos_limit, 1.f);
        // An angle of 0 gives only forward (+z), 180 the whole sphere. The clamp keeps rounding
        // from handing sqrt a negative number.
        const float sin_t = std::sqrt(std::max(0.f, 1 - cos_t * cos_t));
        const float phi = random.range(0.f, glm::two_pi<float>());
        const glm::vec3 direction =
            rotation * glm::vec3(sin_t * std::cos(phi), sin_t * std::sin(phi), cos_t);
        particles_.push_back(
            {origin, direction * start_speed, start_color, start_size, 0, start_lifetime});
    }
}

void ParticleEffect::on_enabled() {
    if (RenderWorld* world = engine().system<RenderWorld>()) world->track(*this);
    if (play_on_awake) start();
}

void ParticleEffect::on_disabled() {
    if (RenderWorld* world = engine().system<RenderWorld>()) world->untrack(*this);
    // Clearing `playing_` matters here, because start does nothing while it is set and the effect
    // could not replay when enabled again.
    stop(false, true);
}

void ParticleEffect::on_frame() {
    simulate(engine().time().delta());
}

void ParticleEffect::reflect(TypeBuilder<ParticleEffect>& t) {
    t.field("duration", &ParticleEffect::duration);
    t.field("looping", &ParticleEffect::looping);
    t.field("playOnAwake", &ParticleEffect::play_on_awake);
    t.field("startLifetime", &ParticleEffect::start_lifetime);
    t.field("startSpeed", &ParticleEffect::start_speed);
    t.field("startSize", &ParticleEffect::start_size);
    t.field("startColor", &ParticleEffect::start_color);
    t.field("emissionRate", &ParticleEffect::emission_rate);
    t.field("burstCount", &ParticleEffect::burst_count);
    t.field("coneAngle", &ParticleEffect::cone_angle);
    t.field("maxParticles", &ParticleEffect::max_particles);
}

}  // namespace bi

/*
 * Emits particles from an object and moves them by hand each step. play() restarts the emission
 * clock and fires the burst, then simulate() ages and moves what is alive before adding the new
 * particles that are due. The runner keeps plain pointers, so a system joins in onCreate() and
 * must leave in onDestroy().
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"

namespace platform {

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
    // Counts per play and per second, bounded so that content cannot ask for unbounded memory or work.
    t.field("emissionRate", &ParticleSystem::emissionRate, Range<float>{0, ParticleSystem::kMaxParticles});
    t.field("burst", &ParticleSystem::burst, Range<int>{0, ParticleSystem::kMaxParticles});
    t.field("lifetime", &ParticleSystem::lifetime).field("startSpeed", &ParticleSystem::startSpeed);
    t.field("spread", &ParticleSystem::spread).field("radius", &ParticleSystem::radius);
    t.field("startSize", &ParticleSystem::startSize).field("endSize", &ParticleSystem::endSize);
    t.field("startColor", &ParticleSystem::startColor).field("endAlpha", &ParticleSystem::endAlpha);
    t.field("gravity", &ParticleSystem::gravity).field("duration", &ParticleSystem::duration);
    t.field("playOnCreate", &ParticleSystem::playOnCreate)
        .field("maxParticles", &ParticleSystem::maxParticles, Range<int>{1, ParticleSystem::kMaxParticles});
}

void ParticleSystem::onCreate() {
    particles_.reserve(static_cast<std::size_t>(std::max(1, maxParticles)));
    // Ties the random sequence to the object's index, so neighbours do not emit in step: index 2
    // seeds 15851.
    random_.reseed(object().handle().index * 7919u + 13u);
    if (auto* runner = world().system<ParticleRunner>()) {
        runner->add(this);
        registered_ = true;
    }
    // Comes last because the burst uses the reserved storage and the seeded generator.
    if (playOnCreate) play();
}

void ParticleSystem::onDestroy() {
    if (!registered_) return;
    if (auto* runner = world().system<ParticleRunner>()) runner->remove(this);
    registered_ = false;
}

void ParticleSystem::play() {
    emitting_ = true;
    playTime_ = 0;
    // Drops the fraction owed by an earlier play; particles still alive are kept.
    emitDebt_ = 0;
    for (int i = 0; i < burst; ++i) emit();
}

void ParticleSystem::stop() {
    emitting_ = false;
}

void ParticleSystem::emit() {
    if (particles_.size() >= static_cast<std::size_t>(maxParticles)) return;
    // A direction within `spread` degrees of the object's up axis.
    float cosMax = std::cos(std::min(spread, 180.0f) * kDegToRad);
    // Draws the height along the axis, not the angle, because equal heights on a unit sphere cover
    // equal areas; an even angle would crowd the axis. A spread of 90 gives heights 0 to 1, a half
    // sphere.
    float z = random_.range(cosMax, 1.0f);
    float a = random_.range(0.0f, 2 * kPi);
    // Rounding could take the difference just below zero, and its root would be NaN.
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    Vec3 local{r * std::cos(a), z, r * std::sin(a)};
    Quat q = object().rotation();
    Vec3 dir = q.rotate(local);
    Particle p;
    p.position = object().position() + dir * (radius * random_.range(0.0f, 1.0f));
    p.velocity = dir * startSpeed;
    p.lifetime = lifetime * random_.range(0.8f, 1.2f);
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so i stays put and that one is aged in this same
            // pass. Order is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!emitting_) return;
    playTime_ += dt;
    if (duration > 0 && playTime_ >= duration) emitting_ = false;
    // Carries fractions between steps: rate 10 with dt 0.25 owes 2.5, so two come out and 0.5
    // waits. When the system is full emit() does nothing, yet the debt is still paid, so no
    // backlog bursts out later.
    emitDebt_ += emissionRate * dt;
    while (emitDebt_ >= 1) {
        emit();
        emitDebt_ -= 1;
    }
}

void ParticleRunner::remove(ParticleSystem* p) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), p), systems_.end());
}

void ParticleRunner::lateFrame(World& world, float dt, float) {
    if (!world.drawn()) return;  // particles are only seen
    for (ParticleSystem* p : systems_)
        if (p->enabled() && p->object().activeInHierarchy()) p->simulate(dt);
}

}  // namespace platform

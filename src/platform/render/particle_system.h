// Particle systems: points emitted from the object, moving under gravity, fading out.
//
// Simulated in the frame loop (scaled time) whether or not anything is drawn, so game code and
// tests see the same state headless. Particles live in a fixed pool made at creation.
#pragma once

#include <vector>

#include "platform/content/fields.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace platform {

struct Particle {
    Vec3 position, velocity;
    float age = 0, lifetime = 1;
};

class ParticleSystem : public ComponentOf<ParticleSystem> {
public:
    static constexpr const char* kTypeName = "ParticleSystem";
    static void describe(TypeBuilder<ParticleSystem>& t);

    void play();
    // Stops emitting; the particles already out live their lives.
    void stop();
    bool isPlaying() const { return emitting_; }
    void setStartColor(Color c) { startColor = c; }
    // Advances the simulation (called by the particle system runner).
    void simulate(float dt);
    const std::vector<Particle>& particles() const { return particles_; }

    void onCreate() override;
    void onDestroy() override;

    float emissionRate = 10;  // particles per second while playing
    int burst = 0;            // particles emitted at once by play()
    float lifetime = 1;       // seconds
    float startSpeed = 1;     // units per second, in a random direction within the cone
    float spread = 30;        // cone half-angle in degrees around the object's +y; 180: all round
    float radius = 0;         // emission from a sphere of this radius
    float startSize = 0.2f, endSize = 0.05f;
    Color startColor;
    float endAlpha = 0;  // alpha at the end of a particle's life, as a share of the start alpha
    float gravity = 0;   // units per second squared, downwards
    float duration = 0;  // seconds of emission per play; 0: until stopped
    bool playOnCreate = false;
    // The most particles one system may hold, whatever its content asks.
    static constexpr int kMaxParticles = 10000;
    int maxParticles = 200;

private:
    std::vector<Particle> particles_;
    Random random_{7};
    bool emitting_ = false;
    float emitDebt_ = 0, playTime_ = 0;
    bool registered_ = false;
    void emit();
};

// Runs every registered particle system each frame.
class ParticleRunner : public System {
public:
    void add(ParticleSystem* p) { systems_.push_back(p); }
    void remove(ParticleSystem* p);
    void lateFrame(World&, float dt, float) override;
    const std::vector<ParticleSystem*>& systems() const { return systems_; }

private:
    std::vector<ParticleSystem*> systems_;
};

}  // namespace platform

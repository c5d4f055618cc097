// A simple particle emitter drawn in the world (or in a canvas's world, on the "UI" layer):
// sprites flying out of the object at a rate or in bursts, with gravity, size over life and a fade.
//   auto* fx = obj->AddComponent<ParticleEffect>();
//   fx->burstCount = 20; fx->rate = 0; fx->looping = false; fx->playOnAwake = false;
//   fx->Play();      // Stop() ends the emission, the particles alive finish their lives
// Units are the object's local units (world units for a world object at scale 1; reference
// pixels for one inside a canvas): sizes, speeds, gravity and radius are scaled by the object's
// scale when a particle is born. Particles live in world space (they stay where they were emitted
// when the object moves). Randomness comes from Engine::Random, so a seeded run repeats exactly.
#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace Engine {

// A random range; min == max is a constant.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
};

class ParticleEffect : public Renderable {
public:
    SpritePtr sprite;                    // null: flat squares in `startColor`
    bool playOnAwake = true;             // starts playing when first enabled
    bool looping = true;                 // false: one cycle of `duration`, then the emission stops
    float duration = 1.0f;               // seconds per cycle
    float rate = 10.0f;                  // particles per second while emitting
    int burstCount = 0;                  // particles at the start of every cycle
    int maxParticles = 200;              // alive at once; emission beyond is dropped
    FloatRange lifetime{1.0f, 1.0f};     // seconds
    FloatRange startSpeed{2.0f, 2.0f};   // units per second
    float direction = 90.0f;             // degrees counter-clockwise from +x (90 = up)
    float spreadAngle = 360.0f;          // degrees, the whole cone around `direction`
    float radius = 0.0f;                 // particles are born within this circle around the object
    Vector2 gravity{0.0f, 0.0f};         // units per second squared
    FloatRange startSize{0.2f, 0.2f};    // units: the sprite's width (its height keeps the aspect)
    float endSizeFactor = 1.0f;          // size at the end of life, times the start size
    FloatRange startRotation{0.0f, 0.0f};   // degrees
    FloatRange angularSpeed{0.0f, 0.0f};    // degrees per second
    Color startColor = Color::White();   // tints the sprite
    bool fadeOut = true;                 // alpha falls to 0 over each particle's life

    struct Particle {
        Vector3 position;  // world
        Vector2 velocity;  // world units per second
        Vector2 gravity;   // world units per second squared
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;      // world units
        float rotation = 0.0f;  // degrees
        float angularSpeed = 0.0f;
    };

    // Starts emitting from the beginning of a cycle (a burst fires at once). No-op while emitting.
    void Play();
    // Stops emitting; the particles alive finish their lives.
    void Stop();
    // Removes every particle (emission goes on if playing).
    void Clear();
    // Stop() and Clear() together.
    void StopAndClear();
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    [[nodiscard]] bool IsEmitting() const { return _emitting; }
    // Emitting, or particles still alive.
    [[nodiscard]] bool IsPlaying() const { return _emitting || !_particles.empty(); }
    [[nodiscard]] int ParticleCount() const { return static_cast<int>(_particles.size()); }
    [[nodiscard]] const std::vector<Particle>& Particles() const { return _particles; }

    // Enabling plays when playOnAwake; disabling stops and clears.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(RenderContext& ctx) override;
    // The screen box around the particles alive; empty when there are none.
    [[nodiscard]] Rect ScreenRect(const Camera& camera) const override;

    // Advances by `dt` seconds (Update does this with Time::DeltaTime()).
    void Simulate(float dt);

private:
    void Spawn();
    std::vector<Particle> _particles;
    double _cycleTime = 0.0;      // seconds into the current cycle
    int64_t _emittedInCycle = 0;  // rate-driven particles emitted in this cycle
    bool _emitting = false;
};

}  // namespace Engine

/*
 * Emits, moves and draws a list of particles held in world space. Update passes the frame time to
 * Simulate, which first ages and moves the living particles and then emits the ones now due, so a
 * new particle stays at its birthplace until the next step. Bursts, rate emission and direct Emit
 * calls all go through Emit, which enforces maxParticles.
 */
#include "engine/fx/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

// An equal or reversed range gives min and draws no random number, which affects the sequence a
// seeded run sees.
float Pick(FloatRange r) { return r.max > r.min ? Random::Range(r.min, r.max) : r.min; }

// A particle's age reaching its lifetime within float rounding of a fixed-step sum.
constexpr float kAgeEpsilon = 1e-5f;

}  // namespace

void ParticleEffect::OnEnable() {
    Renderable::OnEnable();
    if (playOnAwake) Play();
}

void ParticleEffect::OnDisable() {
    Renderable::OnDisable();
    StopAndClear();
}

void ParticleEffect::Play() {
    if (_emitting) return;
    _emitting = true;
    _cycleTime = 0.0;
    _emittedInCycle = 0;
    // The burst is not counted in _emittedInCycle, so it takes nothing away from the rate
    // emission.
    Emit(burstCount);
}

void ParticleEffect::Stop() { _emitting = false; }

void ParticleEffect::Clear() { _particles.clear(); }

void ParticleEffect::StopAndClear() {
    Stop();
    Clear();
}

void ParticleEffect::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        if (static_cast<int>(_particles.size()) >= maxParticles) return;
        Spawn();
    }
}

void ParticleEffect::Spawn() {
    const Transform& t = GetTransform();
    // The absolute value keeps sizes and speeds positive on an object mirrored by a negative
    // scale.
    const float scale = std::abs(t.LossyScale().x);
    Particle p;
    p.position = t.Position();
    if (radius > 0.0f) {
        // Uniform over the disc.
        const float a = Random::Range(0.0f, 2.0f * kPi);
        // The square root makes up for the area growing with the square of the distance: a quarter
        // of the particles fall within half the radius.
        const float d = radius * scale * std::sqrt(Random::Value());
        p.position += Vector3{std::cos(a) * d, std::sin(a) * d, 0.0f};
    }
    // With direction 90 and spreadAngle 60 on an unrotated object, the angles run from 60 to 120
    // degrees.
    const float angle = (direction + t.Rotation() + Random::Range(-0.5f, 0.5f) * spreadAngle) * kPi / 180.0f;
    const float speed = Pick(startSpeed) * scale;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // Gravity, speed and size are fixed at birth, so later changes to these fields or to the
    // object's scale affect only new particles.
    p.gravity = gravity * scale;
    // The lower bound keeps Draw from dividing the age by zero.
    p.lifetime = std::max(Pick(lifetime), 1e-3f);
    p.size = Pick(startSize) * scale;
    p.rotation = Pick(startRotation);
    p.angularSpeed = Pick(angularSpeed);
    _particles.push_back(p);
}

void ParticleEffect::Update() { Simulate(Time::DeltaTime()); }

void ParticleEffect::Simulate(float dt) {
    if (dt > 0.0f) {
        for (Particle& p : _particles) {
            p.age += dt;
            p.velocity += p.gravity * dt;
            p.position += Vector3{p.velocity.x * dt, p.velocity.y * dt, 0.0f};
            p.rotation += p.angularSpeed * dt;
        }
        std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime - kAgeEpsilon; });
    }
    if (!_emitting) return;
    double t = _cycleTime + dt;
    // A cycle of zero length would leave t unchanged at each pass, and the loop below would never
    // end.
    const double cycle = std::max(duration, 1e-3f);
    // Each pass handles one cycle, so a long step can cross several. With rate 10 and duration 1,
    // a step of 0.1 from 0.95 emits the tenth particle, wraps to 0.05 and fires the next burst.
    for (;;) {
        // Rate emission counted from the cycle's start, so it never drifts with the step.
        const double upTo = std::min(t, cycle);
        const auto due = static_cast<int64_t>(std::floor(rate * upTo + 1e-6));
        if (due > _emittedInCycle) Emit(static_cast<int>(due - _emittedInCycle));
        // Particles dropped at the maxParticles limit count as emitted and are not made up for
        // later. The maximum keeps the count from falling when rate is lowered in mid-cycle.
        _emittedInCycle = std::max(_emittedInCycle, due);
        if (t < cycle - 1e-6) {
            _cycleTime = t;
            return;
        }
        if (!looping) {
            _emitting = false;
            _cycleTime = cycle;
            return;
        }
        // The cycle may end up to 1e-6 early, which would make the remainder slightly negative.
        t = std::max(t - cycle, 0.0);
        _cycleTime = 0.0;
        _emittedInCycle = 0;
        Emit(burstCount);
    }
}

void ParticleEffect::Draw(RenderContext& ctx) {
    if (_particles.empty()) return;
    const Texture* tex = sprite ? sprite->GetTexture().get() : nullptr;
    QuadUv uv{};
    float aspect = 1.0f;
    if (sprite && tex) {
        const RectInt& r = sprite->Rect();
        const float tw = float(std::max(tex->Width(), 1)), th = float(std::max(tex->Height(), 1));
        uv = {float(r.x) / tw, float(r.y) / th, float(r.x + r.width) / tw, float(r.y + r.height) / th};
        // Height over width: a 64 by 32 sprite gives 0.5, so its quad is half as high as it is
        // wide.
        aspect = r.width > 0 ? float(r.height) / float(r.width) : 1.0f;
    }
    for (const Particle& p : _particles) {
        const float life = Clamp01(p.age / p.lifetime);
        const float w = p.size * Lerp(1.0f, endSizeFactor, life);
        const float hx = 0.5f * w, hy = 0.5f * w * aspect;
        Color c = startColor;
        if (fadeOut) c.a *= 1.0f - life;
        const float rad = p.rotation * kPi / 180.0f;
        const float cs = std::cos(rad), sn = std::sin(rad);
        auto corner = [&](float x, float y) {
            return p.position + Vector3{x * cs - y * sn, x * sn + y * cs, 0.0f};
        };
        ctx.DrawQuad(tex, uv, {corner(-hx, -hy), corner(hx, -hy), corner(hx, hy), corner(-hx, hy)}, c);
    }
}

Rect ParticleEffect::ScreenRect(const Camera& camera) const {
    if (_particles.empty()) return {};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Particle& p : _particles) {
        // Takes the larger of the start and end sizes, so the box does not depend on the
        // particle's age.
        const float h = 0.5f * p.size * std::max(1.0f, endSizeFactor);
        const Vector2 a = camera.WorldToScreenPoint(p.position - Vector3{h, h, 0.0f});
        const Vector2 b = camera.WorldToScreenPoint(p.position + Vector3{h, h, 0.0f});
        // Both corners go into both bounds, since the screen's axes may run opposite to the
        // world's.
        minX = std::min({minX, a.x, b.x});
        maxX = std::max({maxX, a.x, b.x});
        minY = std::min({minY, a.y, b.y});
        maxY = std::max({maxY, a.y, b.y});
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace Engine

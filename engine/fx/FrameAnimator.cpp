/*
 * Plays a sprite sequence and a sine wobble from one clock, _time, which Update advances and Apply
 * turns into a frame and a pose. OnEnable records the rest pose, and each wobble pose is computed
 * from it rather than from the previous one, so no error builds up.
 */
#include "engine/fx/FrameAnimator.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

bool Wobbles(const Wobble& w) { return w.offset.x != 0.0f || w.offset.y != 0.0f || w.scale != 0.0f || w.rotation != 0.0f; }

}  // namespace

SpriteRenderer* FrameAnimator::Target() {
    if (SpriteRenderer* r = target.Get()) return r;
    return GetGameObject().GetComponent<SpriteRenderer>();
}

int FrameAnimator::FrameIndex() const {
    if (frames.empty() || !(frameRate > 0.0f)) return 0;
    // With 3 frames at 8 per second, 0.5 s gives k = 4: frame 1 when looping, else the last frame,
    // 2. The small addend keeps a time summed just short of a boundary from showing the previous
    // frame.
    const auto n = static_cast<int64_t>(frames.size());
    // Fixed steps: frame k starts at exactly k / frameRate seconds.
    const auto k = static_cast<int64_t>(std::floor(_time * frameRate + 1e-6));
    return static_cast<int>(loop ? k % n : std::min(k, n - 1));
}

void FrameAnimator::OnEnable() {
    const Transform& t = GetTransform();
    _restPosition = t.LocalPosition();
    _restScale = t.LocalScale();
    _restRotation = t.LocalRotation();
    _hasRest = true;
    _time = 0.0;
    Apply();
}

void FrameAnimator::OnDisable() {
    // Without a wobble the pose was never touched here, so moves made by other code stay.
    if (_hasRest && Wobbles(wobble)) {
        Transform& t = GetTransform();
        t.SetLocalPosition(_restPosition);
        t.SetLocalScale(_restScale);
        t.SetLocalRotation(_restRotation);
    }
    _hasRest = false;
}

void FrameAnimator::Restart() {
    _time = 0.0;
    Apply();
}

void FrameAnimator::Update() {
    _time += Time::DeltaTime();
    Apply();
}

void FrameAnimator::Apply() {
    if (!frames.empty()) {
        if (SpriteRenderer* r = Target()) r->sprite = frames[static_cast<size_t>(FrameIndex())];
    }
    // While disabled there is no rest pose, so Restart then changes only the sprite.
    if (!_hasRest || !Wobbles(wobble)) return;
    const float s = static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * wobble.frequency * _time));
    Transform& t = GetTransform();
    t.SetLocalPosition(_restPosition + Vector3{wobble.offset.x * s, wobble.offset.y * s, 0.0f});
    t.SetLocalScale(_restScale * (1.0f + wobble.scale * s));
    t.SetLocalRotation(_restRotation + wobble.rotation * s);
}

}  // namespace Engine

/*
 * Plays a punch tween on the object's scale around a saved rest value, which Stop puts back, so
 * repeated restarts do not make the object drift in size.
 */
#include "game/core/PunchScale.h"

#include "engine/object/GameObject.h"

namespace Core {

void PunchScale::Restart() {
    // Must come before the scale is read: otherwise a restart in mid-swing would take the swollen
    // scale as the new rest.
    Stop();
    Engine::Transform* t = &GetTransform();
    _rest = t->LocalScale().x;
    const float rest = _rest;
    _tween = Engine::Tween::Punch(
        GetGameObject().GetLife(), [t] { return t->LocalScale().x; },
        [t](float s) { t->SetLocalScale({s, s, 1.0f}); }, rest * punch, {.duration = duration}, vibrato);
    _tween->OnComplete([this] { _tween.reset(); });
}

void PunchScale::Stop() {
    if (!_tween) return;
    _tween->Kill();
    _tween.reset();
    GetTransform().SetLocalScale({_rest, _rest, 1.0f});
}

void PunchScale::OnDisable() { Stop(); }

}  // namespace Core

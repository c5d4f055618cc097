// Typed tween shortcuts for transforms, sprite renderers and cameras. Each tween holds its
// target's life: when the object (or component) is destroyed the tween is killed.
//   TweenMove(icon, target, {.duration = 0.5f})->OnComplete([] { ... });
//   TweenFade(renderer, 0.0f, {.duration = 1.0f, .ease = Ease::Linear});
#pragma once
#include <cassert>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace Engine {

// World position.
inline TweenPtr TweenMove(Transform& t, Vector3 end, TweenDef def = {}) {
    Transform* p = &t;
    return Tween::To<Vector3>(t.Owner().GetLife(), [p] { return p->Position(); },
                              [p](Vector3 v) { p->SetPosition(v); }, end, def);
}
inline TweenPtr TweenMove(GameObject* obj, Vector3 end, TweenDef def = {}) {
    assert(obj && "TweenMove: no object");
    return TweenMove(obj->GetTransform(), end, def);
}

// Position relative to the parent.
inline TweenPtr TweenMoveLocal(Transform& t, Vector3 end, TweenDef def = {}) {
    Transform* p = &t;
    return Tween::To<Vector3>(t.Owner().GetLife(), [p] { return p->LocalPosition(); },
                              [p](Vector3 v) { p->SetLocalPosition(v); }, end, def);
}
inline TweenPtr TweenMoveLocal(GameObject* obj, Vector3 end, TweenDef def = {}) {
    assert(obj && "TweenMoveLocal: no object");
    return TweenMoveLocal(obj->GetTransform(), end, def);
}

// Local scale.
inline TweenPtr TweenScale(Transform& t, Vector3 end, TweenDef def = {}) {
    Transform* p = &t;
    return Tween::To<Vector3>(t.Owner().GetLife(), [p] { return p->LocalScale(); },
                              [p](Vector3 v) { p->SetLocalScale(v); }, end, def);
}
inline TweenPtr TweenScale(Transform& t, float uniform, TweenDef def = {}) {
    return TweenScale(t, Vector3{uniform, uniform, uniform}, def);
}
inline TweenPtr TweenScale(GameObject* obj, Vector3 end, TweenDef def = {}) {
    assert(obj && "TweenScale: no object");
    return TweenScale(obj->GetTransform(), end, def);
}
inline TweenPtr TweenScale(GameObject* obj, float uniform, TweenDef def = {}) {
    assert(obj && "TweenScale: no object");
    return TweenScale(obj->GetTransform(), uniform, def);
}

// World rotation about z, degrees counter-clockwise (the parent's rotation is kept).
inline TweenPtr TweenRotate(Transform& t, float endDegrees, TweenDef def = {}) {
    Transform* p = &t;
    return Tween::To<float>(t.Owner().GetLife(), [p] { return p->Rotation(); },
                            [p](float v) { p->SetLocalRotation(v - (p->Parent() ? p->Parent()->Rotation() : 0.0f)); },
                            endDegrees, def);
}
inline TweenPtr TweenRotate(GameObject* obj, float endDegrees, TweenDef def = {}) {
    assert(obj && "TweenRotate: no object");
    return TweenRotate(obj->GetTransform(), endDegrees, def);
}

// A rotation punch: swings the local rotation by up to `punchDegrees` and settles back.
inline TweenPtr TweenPunchRotation(Transform& t, float punchDegrees, TweenDef def = {}, int vibrato = 10,
                                   float elasticity = 1.0f) {
    Transform* p = &t;
    return Tween::Punch(t.Owner().GetLife(), [p] { return p->LocalRotation(); },
                        [p](float v) { p->SetLocalRotation(v); }, punchDegrees, def, vibrato, elasticity);
}
inline TweenPtr TweenPunchRotation(GameObject* obj, float punchDegrees, TweenDef def = {}, int vibrato = 10,
                                   float elasticity = 1.0f) {
    assert(obj && "TweenPunchRotation: no object");
    return TweenPunchRotation(obj->GetTransform(), punchDegrees, def, vibrato, elasticity);
}

// The world position along a Catmull-Rom curve from where it is through `points`.
inline TweenPtr TweenPath(Transform& t, std::vector<Vector3> points, TweenDef def = {}) {
    Transform* p = &t;
    return Tween::Path(t.Owner().GetLife(), [p] { return p->Position(); }, [p](Vector3 v) { p->SetPosition(v); },
                       std::move(points), def);
}
inline TweenPtr TweenPath(GameObject* obj, std::vector<Vector3> points, TweenDef def = {}) {
    assert(obj && "TweenPath: no object");
    return TweenPath(obj->GetTransform(), std::move(points), def);
}

// The renderer's alpha (its colour kept).
inline TweenPtr TweenFade(SpriteRenderer* r, float endAlpha, TweenDef def = {}) {
    assert(r && "TweenFade: no sprite renderer");
    return Tween::To<float>(r->GetLife(), [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, endAlpha, def);
}

// The renderer's whole colour, alpha included.
inline TweenPtr TweenColor(SpriteRenderer* r, Color end, TweenDef def = {}) {
    assert(r && "TweenColor: no sprite renderer");
    return Tween::To<Color>(r->GetLife(), [r] { return r->color; }, [r](Color c) { r->color = c; }, end, def);
}

// The camera's orthographic size (half the view height, world units).
inline TweenPtr TweenCameraSize(Camera* c, float endSize, TweenDef def = {}) {
    assert(c && "TweenCameraSize: no camera");
    return Tween::To<float>(c->GetLife(), [c] { return c->orthographicSize; },
                            [c](float s) { c->orthographicSize = s; }, endSize, def);
}

}  // namespace Engine

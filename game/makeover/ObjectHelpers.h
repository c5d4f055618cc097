// Small null-tolerant helpers of the makeover pieces: showing an object or a component's object,
// and killing an animation handle.
//   SetActive(gm->Needle(), false);
//   KillTween(_scrollerTween);
#pragma once
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"

namespace Controller {

inline void SetActive(Engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}
template <class C>
void SetActive(C* component, bool active) {
    if (component) component->GetGameObject().SetActive(active);
}

inline void KillTween(Engine::TweenPtr& t) {
    if (t) t->Kill();
}

}  // namespace Controller

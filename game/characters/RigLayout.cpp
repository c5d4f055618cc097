#include "game/characters/RigLayout.h"

#include "engine/object/Transform.h"
#include "engine/render/RenderTweens.h"
#include "game/core/PlayHud.h"
#include "game/data/GameData.h"
#include "game/data/Steps.h"

namespace Controller {

const RigLayout::Place& RigLayout::For(int step) const { return Steps::IsSkinCare(step) ? skinCare : dressing; }

void RigLayout::Show(int step, bool animate) {
    const Place& place = For(step);
    if (!rig || _shown == &place) return;
    _shown = &place;
    for (Engine::TweenPtr* t : {&_scaleTween, &_moveTween}) {
        if (*t) (*t)->Kill();
        t->reset();
    }
    const Engine::Vector3 scale{place.scale, place.scale, 1.0f};
    const Engine::Vector3 at{rig->LocalPosition().x, place.y, rig->LocalPosition().z};
    if (!animate) {
        rig->SetLocalScale(scale);
        rig->SetLocalPosition(at);
        return;
    }
    _scaleTween = Engine::TweenScale(*rig, scale, {.duration = kDuration, .ease = Engine::Ease::Linear});
    _moveTween = Engine::TweenMoveLocal(*rig, at, {.duration = kDuration, .ease = Engine::Ease::Linear});
}

void RigLayout::Start() {
    // The makeover resumes at the stored step of the played character.
    Show(Data::GameData::GetCurrentStep(Data::GameData::Level()), false);
    if (auto* hud = Core::PlayHud::Instance(); hud && _stepChanged == 0) {
        _hud = hud;
        _stepChanged = hud->OnStepChanged.Add([this](int step, bool) { Show(step, true); });
    }
}

void RigLayout::OnDisable() {
    if (auto* hud = _hud.Get()) hud->OnStepChanged.Remove(_stepChanged);
    _stepChanged = 0;
    for (Engine::TweenPtr* t : {&_scaleTween, &_moveTween}) {
        if (*t) (*t)->Kill();
        t->reset();
    }
}

}  // namespace Controller

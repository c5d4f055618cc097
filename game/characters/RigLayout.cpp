/*
 * Hangs the rig at the place its makeover step calls for and keeps the stay point level with the
 * picture's ground. Show asks For for the place and acts only when it differs from the last one
 * shown. For and StandOnGround both measure the ground anew through GroundHeight, so a new picture
 * changes their results. The last step is remembered so that a background choice can run Show
 * again without a step change.
 */
#include "game/characters/RigLayout.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/Character.h"
#include "game/core/PlayHud.h"
#include "game/data/CharacterData.h"
#include "game/data/GameData.h"
#include "game/data/Steps.h"

namespace Controller {

RigLayout::Place RigLayout::For(int step) const {
    if (Steps::IsSkinCare(step)) return skinCare;
    Place place = dressing;
    if (Steps::IsDressing(step)) {
        // With the ground at -3 and standingHeight -1 the rig hangs at -2, so the soles are at -1
        // - 2 = -3. Without a picture the authored height stays.
        if (const std::optional<float> ground = GroundHeight()) place.y = *ground - standingHeight;
    }
    return place;
}

std::optional<float> RigLayout::GroundHeight() const {
    const Core::PlayHud* hud = Core::PlayHud::Instance();
    const Engine::SpriteRenderer* picture = hud ? hud->background : nullptr;
    if (!picture || !picture->sprite) return std::nullopt;
    // The picture's height in the world, its top edge, and the ground line's share of the way down.
    const Engine::Transform& t = picture->GetTransform();
    const float height = picture->sprite->WorldSize().y * t.LossyScale().y;
    const float top = t.Position().y + height * (1.0f - picture->sprite->Pivot().y);
    return top - height * hud->ground / Data::CharacterData::kPictureHeight;
}

void RigLayout::Show(int step, bool animate) {
    _step = step;
    const Place place = For(step);
    // An unchanged place leaves a running tween alone; the step is recorded above even then.
    if (!rig || _shown == place) return;
    _shown = place;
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

void RigLayout::StandOnGround(bool move) {
    auto* character = GetGameObject().GetComponent<Character>();
    Engine::Transform* stay = character ? character->stayPoint : nullptr;
    const std::optional<float> ground = GroundHeight();
    if (!stay || !ground) return;
    const Engine::Vector3 at = stay->Position();
    // The inverse of the rig's offset: ground -3 and dressing.y -2 put the point at -1. It is
    // moved before StayPoint sends her there.
    stay->SetPosition({at.x, *ground - dressing.y, at.z});
    if (_step >= Steps::kBackground) character->StayPoint(move);
}

void RigLayout::Start() {
    // The makeover resumes at the stored step of the played character.
    _step = Data::GameData::GetCurrentStep(Data::GameData::Level());
    // Needs _step already set, as it decides whether she moves too.
    StandOnGround(false);
    Show(_step, false);
    // A zero id means not subscribed, which prevents adding the listeners twice.
    if (auto* hud = Core::PlayHud::Instance(); hud && _stepChanged == 0) {
        _hud = hud;
        _stepChanged = hud->OnStepChanged.Add([this](int step, bool) { Show(step, true); });
        _bgChosen = hud->OnBgItemSelected.Add([this](int, int) {
            StandOnGround(true);
            Show(_step, true);
        });
    }
}

void RigLayout::OnDisable() {
    if (auto* hud = _hud.Get()) {
        hud->OnStepChanged.Remove(_stepChanged);
        hud->OnBgItemSelected.Remove(_bgChosen);
    }
    _stepChanged = _bgChosen = 0;
    for (Engine::TweenPtr* t : {&_scaleTween, &_moveTween}) {
        if (*t) (*t)->Kill();
        t->reset();
    }
}

}  // namespace Controller

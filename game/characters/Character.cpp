#include "game/characters/Character.h"

#include "engine/fx/ParticleEffect.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "game/data/GameData.h"

namespace Controller {

void Character::LoadData() {
    CharacterId = Data::GameData::Level();
    for (int part = 0; part < kParts; ++part) {
        std::string id = Data::GameData::GetCharacterPart(CharacterId, part);
        _shown[static_cast<size_t>(part)] = id == Data::GameData::kNeverStored ? "" : id;
    }
}

void Character::SetData(int part, const std::string& itemId, bool /*loadImmediately*/) {
    if (part < 0 || part >= kParts) return;
    _shown[static_cast<size_t>(part)] = itemId;
}

void Character::Move(float y) {
    if (_moveTween) _moveTween->Kill();
    Engine::Transform& t = GetTransform();
    _moveTween = Engine::Tween::To<float>(
        GetLife(), [&t] { return t.LocalPosition().y; },
        [&t](float v) {
            auto p = t.LocalPosition();
            t.SetLocalPosition({p.x, v, p.z});
        },
        y, {.duration = 0.5f});
}

void Character::StayPoint(bool move) {
    if (_moveTween) _moveTween->Kill();
    Engine::Transform& t = GetTransform();
    if (!move) {
        t.SetLocalPosition(stayPoint);
        return;
    }
    _moveTween = Engine::Tween::To<Engine::Vector3>(
        GetLife(), [&t] { return t.LocalPosition(); }, [&t](Engine::Vector3 v) { t.SetLocalPosition(v); }, stayPoint,
        {.duration = 1.0f});
}

void Character::PlayClickFx() {
    if (bodyFx) bodyFx->Play();
}

void Character::PlayAnimation(const std::string& name, bool loop, std::function<void()> onComplete) {
    // Until the rig plays real animations, every one lasts a second.
    _animation = name;
    _animationLoops = loop;
    _onAnimationComplete = std::move(onComplete);
    _animationEnds = Engine::Time::Now() + 1.0;
}

void Character::Update() {
    if (_animation.empty() || Engine::Time::Now() + Engine::Time::kEpsilon < _animationEnds) return;
    auto done = _onAnimationComplete;
    if (_animationLoops) {
        _animationEnds += 1.0;
    } else {
        _onAnimationComplete = nullptr;
        _animationEnds = 1e300;
    }
    if (done) done();
}

}  // namespace Controller

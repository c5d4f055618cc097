#include "game/makeover/ScreenFlash.h"

#include <utility>

#include "engine/fx/ParticleEffect.h"
#include "engine/math/Random.h"
#include "game/audio/SoundManager.h"

namespace Controller {

void ScreenFlash::RandomFlash(int count, std::function<void()> onComplete) {
    _randomFlash = StartRoutine(FlashRoutine(count, std::move(onComplete)));
}

Engine::Routine ScreenFlash::FlashRoutine(int count, std::function<void()> onComplete) {
    for (int i = 0; i < count; ++i) {
        if (flash) flash->Play();
        if (auto* sound = Core::SoundManager::Instance()) sound->PlaySound(Core::SFX::Shooting, 1.0f, false);
        co_await Engine::WaitSeconds(Engine::Random::Range(kMinWait, kMaxWait));
    }
    co_await Engine::WaitEndOfFrame();
    if (onComplete) onComplete();
}

}  // namespace Controller

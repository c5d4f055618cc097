/*
 * Plays a timed series of shutter sounds and flashes as a routine, then calls back. With reduced
 * flashing the bright effect gives way to one slow veil, whose rise and fall are two chained
 * tweens sharing one handle.
 */
#include "game/makeover/ScreenFlash.h"

#include <utility>

#include "engine/fx/ParticleEffect.h"
#include "engine/math/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/SoundManager.h"
#include "game/data/GameData.h"

namespace Controller {

void ScreenFlash::RandomFlash(int count, std::function<void()> onComplete) {
    _randomFlash = StartRoutine(FlashRoutine(count, std::move(onComplete)));
}

Engine::Routine ScreenFlash::FlashRoutine(int count, std::function<void()> onComplete) {
    // Read once per series, so a change of the setting takes effect from the next one.
    const bool reduced = Data::GameData::ReduceFlashing();
    for (int i = 0; i < count; ++i) {
        if (reduced) {
            if (i == 0) SoftFlash();
        } else if (flash) {
            flash->Play();
        }
        if (auto* sound = Core::SoundManager::Instance()) sound->PlaySound(Core::SFX::Shooting, 1.0f, false);
        co_await Engine::WaitSeconds(Engine::Random::Range(kMinWait, kMaxWait));
    }
    co_await Engine::WaitEndOfFrame();
    // A count of 0 skips the loop but still gets here, at the end of the frame.
    if (onComplete) onComplete();
}

void ScreenFlash::SoftFlash() {
    if (!softFlash) return;
    // Series can overlap; an older fade left running would compete for the same alpha.
    if (_softTween) _softTween->Kill();
    softFlash->color.a = 0.0f;
    _softTween = Engine::UiTweens::Fade(softFlash, kSoftAlpha, {.duration = kSoftRise, .ease = Engine::Ease::InOutSine});
    _softTween->OnComplete([this] {
        _softTween = Engine::UiTweens::Fade(softFlash, 0.0f, {.duration = kSoftFall, .ease = Engine::Ease::InOutSine});
    });
}

void ScreenFlash::OnDisable() {
    if (_softTween) _softTween->Kill();
    _softTween.reset();
    if (softFlash) softFlash->color.a = 0.0f;
}

}  // namespace Controller

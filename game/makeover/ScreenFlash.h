// Camera flashes: `count` times the flash effect and the shutter sound, each followed by a random
// wait of 0.3 to 0.5 s, then onComplete at the end of that frame.
//   flash->RandomFlash(3, [] { ... });   // onComplete 0.9 to 1.5 s later
// With the stored ReduceFlashing switch on, a series shows no bright flash at all: `softFlash`
// rises once to a faint veil and fades away (one slow change, far below what can trigger a
// seizure), while the shutter sounds and every timing stay the same.
#pragma once
#include <functional>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

#include "engine/tween/Tween.h"

namespace Engine {
class Graphic;
class ParticleEffect;
}

namespace Controller {

class ScreenFlash : public Engine::Component {
public:
    static constexpr float kMinWait = 0.3f;  // seconds after each flash
    static constexpr float kMaxWait = 0.5f;

    static constexpr float kSoftAlpha = 0.08f;   // the veil's highest alpha, white over the scene
    static constexpr float kSoftRise = 0.35f;    // seconds up, then down
    static constexpr float kSoftFall = 0.65f;

    Engine::ParticleEffect* flash = nullptr;  // one camera flash when played
    Engine::Graphic* softFlash = nullptr;     // a veil over the screen, transparent at rest

    // Starts the flashes and returns at once; a running series goes on beside a new one.
    void RandomFlash(int count, std::function<void()> onComplete);

    void OnDisable() override;

private:
    Engine::Routine FlashRoutine(int count, std::function<void()> onComplete);
    void SoftFlash();
    Engine::RoutineHandle _randomFlash;
    Engine::TweenPtr _softTween;
};

}  // namespace Controller

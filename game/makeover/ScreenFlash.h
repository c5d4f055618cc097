// Camera flashes: `count` times the flash effect and the shutter sound, each followed by a random
// wait of 0.3 to 0.5 s, then onComplete at the end of that frame.
//   flash->RandomFlash(3, [] { ... });   // onComplete 0.9 to 1.5 s later
#pragma once
#include <functional>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace Engine {
class ParticleEffect;
}

namespace Controller {

class ScreenFlash : public Engine::Component {
public:
    static constexpr float kMinWait = 0.3f;  // seconds after each flash
    static constexpr float kMaxWait = 0.5f;

    Engine::ParticleEffect* flash = nullptr;  // one camera flash when played

    // Starts the flashes and returns at once; a running series goes on beside a new one.
    void RandomFlash(int count, std::function<void()> onComplete);

private:
    Engine::Routine FlashRoutine(int count, std::function<void()> onComplete);
    Engine::RoutineHandle _randomFlash;
};

}  // namespace Controller

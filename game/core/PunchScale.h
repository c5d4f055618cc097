// A short attention animation on its object: the local scale punches up by `punch` and settles
// back over `duration`. Restart() plays it again from its beginning; disabling stops it at rest.
//   auto* warn = heartBar->AddComponent<Core::PunchScale>();
//   warn->Restart();
#pragma once
#include "engine/object/Component.h"
#include "engine/tween/Tween.h"

namespace Core {

class PunchScale : public Engine::Component {
public:
    float punch = 0.25f;     // fraction of the rest scale at the largest swing
    float duration = 0.6f;   // seconds
    int vibrato = 6;         // swings over the duration

    void Restart();
    [[nodiscard]] bool IsPlaying() const { return _tween && _tween->IsActive(); }

    void OnDisable() override;

private:
    void Stop();
    Engine::TweenPtr _tween;
    float _rest = 1.0f;
};

}  // namespace Core

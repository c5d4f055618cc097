// Where the character's rig hangs under her object, and at what scale, in the two halves of a
// makeover. Skin care shows a large face with the list panel down; from the first dressing step
// on the panel is up and she is shown smaller and higher, so that the body part of every dressing
// step, and her whole look at the background step, stand above the panel. Follows the HUD's
// OnStepChanged; a change of half is animated, the place at the start is taken at once.
//   auto* layout = characterObj->AddComponent<Controller::RigLayout>();
//   layout->rig = &rigObj->GetTransform();
#pragma once
#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Transform;
}

namespace Core {
class PlayHud;
}

namespace Controller {

class RigLayout : public Engine::Component {
public:
    struct Place {
        float scale = 1.0f;  // the rig's local scale (it is authored in reference pixels, 0.01 units each)
        float y = 0.0f;      // the soles' height under the character's object, world units
    };
    static constexpr float kDuration = 0.5f;  // seconds, with the camera's zoom

    Engine::Transform* rig = nullptr;  // scene-set
    Place skinCare{};
    Place dressing{};

    // The place for a makeover step.
    [[nodiscard]] const Place& For(int step) const;
    // Puts the rig at the place of `step`, over kDuration when `animate`.
    void Show(int step, bool animate);

    void Start() override;
    void OnDisable() override;

private:
    Engine::TweenPtr _scaleTween, _moveTween;
    const Place* _shown = nullptr;
    Engine::Ref<Core::PlayHud> _hud;
    Engine::ListenerId _stepChanged = 0;
};

}  // namespace Controller

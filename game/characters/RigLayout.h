// Where the character's rig hangs under her object, and at what scale, in the two halves of a
// makeover, and where she stands. Skin care shows a large face with the list panel down; from the
// first dressing step on the panel is up and she is shown smaller and higher, so that the body
// part of every dressing step, and her whole look at the background step, stand above the panel.
// In the dressing steps her soles stand on the ground line of the picture shown behind her (with
// her object at the controller's zoomed-out height); at the background step her object stands at
// the stay point, which this keeps on that ground, so that choosing a background moves her onto
// the chosen picture's ground. Follows the HUD's OnStepChanged and OnBgItemSelected; a change of
// half is animated, the place at the start is taken at once.
//   auto* layout = characterObj->AddComponent<Controller::RigLayout>();
//   layout->rig = &rigObj->GetTransform();
#pragma once
#include <optional>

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
        [[nodiscard]] bool operator==(const Place&) const = default;
    };
    static constexpr float kDuration = 0.5f;  // seconds, with the camera's zoom

    Engine::Transform* rig = nullptr;  // scene-set
    Place skinCare{};
    Place dressing{};
    // Her object's local height while the controller shows her whole in the dressing steps (its
    // zoomed-out move), world units: the dressing steps stand her soles on the ground from there.
    float standingHeight = -1.0f;

    // The place for a makeover step: skin care's; in the dressing steps the dressing scale with her
    // soles on the shown ground; at the background step the dressing place as authored.
    [[nodiscard]] Place For(int step) const;
    // Puts the rig at the place of `step`, over kDuration when `animate`.
    void Show(int step, bool animate);
    // The world height of the shown picture's ground line; none without the HUD's picture.
    [[nodiscard]] std::optional<float> GroundHeight() const;
    // Puts the character's stay point on the shown ground; at the background step she also moves
    // there (over 1 s when `move`).
    void StandOnGround(bool move);

    void Start() override;
    void OnDisable() override;

private:
    Engine::TweenPtr _scaleTween, _moveTween;
    std::optional<Place> _shown;
    int _step = 0;
    Engine::Ref<Core::PlayHud> _hud;
    Engine::ListenerId _stepChanged = 0, _bgChosen = 0;
};

}  // namespace Controller

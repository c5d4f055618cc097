// The first-time hint of the skin-care steps: a hand that plays the step's gesture where the
// finger should go (a tap on the next blemish for the needle and the cream, a long press for the
// washing, strokes over the foam, the mask and the hair), until the player's first success in
// that step; stored once per install (GameData::GetSkinCareHintDone).
//   auto* hint = obj->AddComponent<Controller::SkinCareHint>();
//   hint->manager = gm; hint->hand = handRenderer;   // a world sprite, its pivot at the fingertip
// It is a world sprite, never a UI element, so it takes no pointer events. It hides at once
// while the finger is down, and comes back after the finger has rested kIdleDelay seconds. The
// component sits on an object that stays active; the hand is a child it shows and hides.
#pragma once
#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace Engine {
class SpriteRenderer;
}

namespace Controller {

class GameManager;

class SkinCareHint : public Engine::Component {
public:
    static constexpr float kIdleDelay = 1.0f;   // seconds without the finger before it shows
    static constexpr float kFadeIn = 0.25f;     // seconds
    static constexpr float kTapCycle = 1.2f;    // seconds of one tap (needle, cream)
    static constexpr float kHoldCycle = 2.4f;   // seconds of one long press (washing)
    static constexpr float kStrokeCycle = 1.6f; // seconds of one stroke there and back
    static constexpr float kSize = 0.6f;        // the hand's scale when lifted (the art is large)

    GameManager* manager = nullptr;
    Engine::SpriteRenderer* hand = nullptr;

    void Start() override;
    void Update() override;

    // Shown this frame, with its fingertip at Finger().
    [[nodiscard]] bool IsShowing() const;
    [[nodiscard]] Engine::Vector3 Finger() const { return _finger; }
    // Where the player's finger goes for the step's gesture to start (world units), or false when
    // the step has nothing to hint at (every blemish done, no surface).
    [[nodiscard]] bool Target(int step, Engine::Vector3& at) const;

private:
    void Hide();
    float _idle = 0.0f;   // seconds the hint has been wanted and the finger up
    Engine::Vector3 _finger{};
    int _step = -1;
    bool _done = false;  // the stored flag of _step, read when the step changes
};

}  // namespace Controller

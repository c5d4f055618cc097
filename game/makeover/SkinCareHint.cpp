#include "game/makeover/SkinCareHint.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/data/GameData.h"
#include "game/data/Steps.h"
#include "game/makeover/CleaningFace.h"
#include "game/makeover/FaceDot.h"
#include "game/makeover/GameManager.h"
#include "game/makeover/MoveObjectWithMouse.h"

namespace Controller {
namespace {

using Engine::Vector3;

constexpr float kPi = 3.14159265f;
constexpr float kPressed = 0.85f;           // the hand's size while it presses
constexpr Vector3 kApproach{0.5f, -0.5f, 0.0f};  // world units: where a tap comes from
constexpr float kScrubWidth = 1.4f;         // world units each side of the surface's middle
constexpr float kCombLength = 2.6f;         // world units of a comb stroke, downwards

// The finger for a tool whose tip `onDot` from the tool touches a dot at `dot`.
Vector3 FingerOnDot(Vector3 dot, Vector3 onDot) { return dot - (MoveObjectWithMouse::kFingerOffset - onDot); }

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

void SkinCareHint::Start() { Hide(); }

bool SkinCareHint::IsShowing() const { return hand && hand->GetGameObject().ActiveSelf() && hand->color.a > 0.0f; }

void SkinCareHint::Hide() {
    _idle = 0.0f;
    if (hand) hand->GetGameObject().SetActive(false);
}

bool SkinCareHint::Target(int step, Vector3& at) const {
    if (!manager) return false;
    switch (step) {
        case Steps::kNeedle:
        case Steps::kCream:
            for (FaceDot* dot : manager->faceDots) {
                const bool done = step == Steps::kNeedle ? dot->FillCompleted : dot->ScaleCompleted;
                if (done || !dot->circle || !dot->circle->ActiveSelf()) continue;
                at = FingerOnDot(dot->GetTransform().Position(),
                                 step == Steps::kNeedle ? CleaningFace::kNeedleOnDot : CleaningFace::kCreamOnDot);
                return true;
            }
            return false;
        case Steps::kComb: {
            // Down the long hair on her right (the left of the screen), clear of the face.
            if (!manager->scratchSprite || !manager->scratchSprite->sprite) return false;
            const Engine::Rect r = manager->scratchSprite->WorldBounds();
            at = {r.x + r.width * 0.2f, r.y + r.height * 0.55f, 0.0f};
            return true;
        }
        default:
            if (!Steps::IsSkinCare(step) || !manager->scratchSprite) return false;
            at = manager->scratchSprite->GetTransform().Position();
            at.z = 0.0f;
            return true;
    }
}

void SkinCareHint::Update() {
    if (!manager || !hand) return;
    const int step = manager->Step();
    if (step != _step) {
        _step = step;
        _done = false;
        Hide();
    }
    // Read until it is set (a cached one-row query): the success lands in the middle of a step.
    if (!_done) _done = !Steps::IsSkinCare(step) || Data::GameData::GetSkinCareHintDone(step);
    Vector3 at{};
    const bool waiting = manager->skinCareNextButton && manager->skinCareNextButton->ActiveInHierarchy();
    const bool wanted = !_done && !waiting && !manager->LockDrag && !manager->StepCompleted() && Target(step, at);
    // Out of the finger's way: gone while it is down, back once it has rested.
    if (!wanted || Engine::Input::GetMouseButton()) {
        Hide();
        return;
    }
    _idle += Engine::Time::DeltaTime();
    if (_idle < kIdleDelay) return;
    const float t = _idle - kIdleDelay;

    float size = 1.0f;
    Vector3 finger = at;
    if (step == Steps::kNeedle || step == Steps::kCream) {
        // Comes in from below right, presses, lifts.
        const float u = std::fmod(t, kTapCycle) / kTapCycle;
        const float in = Smooth(std::min(u / 0.4f, 1.0f));
        finger = at + kApproach * (1.0f - in);
        if (u > 0.45f && u < 0.7f) size = kPressed;
    } else if (step == Steps::kWash) {
        // Presses and holds.
        const float u = std::fmod(t, kHoldCycle) / kHoldCycle;
        finger = at + kApproach * (u < 0.2f ? 1.0f - Smooth(u / 0.2f) : 0.0f);
        if (u >= 0.2f && u < 0.85f) size = kPressed;
    } else if (step == Steps::kComb) {
        // Strokes down the hair, one after another.
        const float u = std::fmod(t, kStrokeCycle) / kStrokeCycle;
        finger = at + Vector3{0.0f, kCombLength * (0.5f - Smooth(u)), 0.0f};
        size = kPressed;
    } else {
        // Scrubs (or paints) from side to side.
        const float u = std::fmod(t, kStrokeCycle) / kStrokeCycle;
        finger = at + Vector3{kScrubWidth * std::sin(2.0f * kPi * u), 0.3f * std::sin(4.0f * kPi * u), 0.0f};
        size = kPressed;
    }
    _finger = finger;
    hand->GetGameObject().SetActive(true);
    hand->GetTransform().SetPosition(finger);
    hand->GetTransform().SetLocalScale({size * kSize, size * kSize, 1.0f});
    hand->color.a = std::min(t / kFadeIn, 1.0f);
}

}  // namespace Controller

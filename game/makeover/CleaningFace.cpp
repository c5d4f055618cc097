/*
 * Handles the needle's or cream's tip touching a blemish: it locks the drag, puts the tool on the
 * dot and starts the dot's one-second animation. When that ends, the dot calls back into the
 * matching completion method, which counts it in _index, unlocks the drag and hands the tool back
 * to the finger. The last dot a step needs also ends the step and sets the count back to 0.
 */
#include "game/makeover/CleaningFace.h"

#include "engine/object/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameUtils.h"
#include "game/data/Steps.h"
#include "game/makeover/FaceDot.h"
#include "game/makeover/GameManager.h"
#include "game/makeover/MoveObjectWithMouse.h"
#include "game/makeover/ObjectHelpers.h"

namespace Controller {

void CleaningFace::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (!other.CompareTag(FaceDot::kTag)) return;
    FaceDot* dot = other.GetGameObject().GetComponent<FaceDot>();
    GameManager* gm = GameManager::Instance();
    if (!dot || !gm) return;
    const int step = gm->Step();
    // Only the needle's and the cream's steps work on dots; anything else would lock the drag
    // with no animation to release it.
    if (step != Steps::kNeedle && step != Steps::kCream) return;
    if (dot->FillCompleted && step == Steps::kNeedle) return;
    if (dot->ScaleCompleted && step == Steps::kCream) return;
    // A dot hides its circle as soon as its animation starts, so a second touch during that second
    // is turned away here and the dot is not counted twice.
    if (!dot->circle || !dot->circle->ActiveSelf()) return;

    Core::VibrationController::Vibrate(25);
    gm->LockDrag = true;
    Core::SoundManager* sound = Core::SoundManager::Instance();
    const Engine::Vector3 at = dot->GetTransform().Position();
    if (step == Steps::kNeedle) {
        if (sound) sound->PlaySound(Core::SFX::Pop, 1.0f, false);
        if (parent) parent->SetPosition(at + kNeedleOnDot);
        if (sound) sound->PlaySound(Core::SFX::SlimeSplat, 1.0f, false);
        dot->Fill([this] { NeedleCompleted(); });
    } else {
        if (parent) parent->SetPosition(at + kCreamOnDot);
        if (sound) sound->PlaySound(Core::SFX::Cream, 1.0f, false);
        gm->ActiveCream(true);
        dot->Scale([this] { CreamCompleted(); });
    }
}

void CleaningFace::BackToFinger() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (gm->MouseDown()) {
        if (parent) parent->SetPosition(Core::GameUtils::MousePosition() + MoveObjectWithMouse::kFingerOffset);
    } else {
        gm->ActiveItemSkinCare(false);
    }
}

void CleaningFace::NeedleCompleted() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    _index += 1;
    // The needle has to finish all the dots: with a FaceDotLength() of 5 the step completes when
    // the count goes from 4 to 5.
    if (_index == gm->FaceDotLength()) {
        gm->SetStepCompleted(true);
        gm->ActiveSkinCareNextButton();
        gm->ActiveItemSkinCare(false);
        _index = 0;
        SetActive(gm->Needle(), false);
    }
    gm->LockDrag = false;
    BackToFinger();
}

void CleaningFace::CreamCompleted() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    _index += 1;
    gm->LockDrag = false;
    BackToFinger();
    // One dot fewer than for the needle: with a FaceDotLength() of 5 the fourth creamed dot calls
    // the next-button handler itself, with no press needed.
    if (_index == gm->FaceDotLength() - 1) {
        gm->OnSkinCareNextButton();
        gm->ActiveItemSkinCare(false);
        _index = 0;
        SetActive(gm->Cream(), false);
    }
}

}  // namespace Controller

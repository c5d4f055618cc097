#include "game/makeover/FaceDot.h"

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameUtils.h"
#include "game/makeover/GameManager.h"

namespace Controller {
namespace {

void SetActive(Engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

}  // namespace

// ---- FaceDot ----

void FaceDot::Start() {
    if (fill) height = fill->size.y;
}

void FaceDot::Finish(const std::function<void()>& onComplete) {
    if (Collider) Collider->SetEnabled(false);
    GameManager* gm = GameManager::Instance();
    if (gm && !gm->MouseDown()) gm->ActiveItemSkinCare(false);
    if (onComplete) onComplete();
}

void FaceDot::Fill(std::function<void()> onComplete) {
    SetActive(circle, false);
    if (_tween) _tween->Kill();
    _tween = Engine::Tween::To<float>(
        GetLife(), [this] { return height; },
        [this](float v) {
            height = v;
            if (fill) fill->size.y = v;
        },
        kPoppedHeight, {.duration = 1.0f});
    _tween->OnComplete([this, onComplete = std::move(onComplete)] {
        Finish(onComplete);
        if (fill) fill->GetGameObject().SetActive(false);
        FillCompleted = true;
        SetActive(acne, false);
    });
}

void FaceDot::Scale(std::function<void()> onComplete) {
    SetActive(circle, false);
    if (_tween) _tween->Kill();
    if (cream) {
        _tween = Engine::TweenScale(cream->GetTransform(), Engine::Vector3::One(), {.duration = 1.0f});
    } else {
        _creamProgress = 0.0f;
        _tween = Engine::Tween::To<float>(
            GetLife(), [this] { return _creamProgress; }, [this](float v) { _creamProgress = v; }, 1.0f,
            {.duration = 1.0f});
    }
    _tween->OnComplete([this, onComplete = std::move(onComplete)] {
        Finish(onComplete);
        ScaleCompleted = true;
    });
}

void FaceDot::Fade(float f) {
    if (cream) cream->color.a = f;
}

// ---- MoveObjectWithMouse ----

void MoveObjectWithMouse::Start() { _cam = Engine::Camera::Main(); }

void MoveObjectWithMouse::Update() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->StepCompleted() || gm->LockDrag || gm->Step() > 6) return;
    if (Core::GameUtils::IsPointerOverUIElement() || !Engine::Input::GetMouseButton()) return;
    if (!GetGameObject().ActiveInHierarchy()) return;
    if (!_cam) _cam = Engine::Camera::Main();
    if (!_cam) return;
    _mouse = _cam->ScreenToWorldPoint(Engine::Input::MousePosition());
    _mouse.z = 0.0f;
    GetTransform().SetPosition(_mouse + kFingerOffset);
}

// ---- CleaningFace ----

void CleaningFace::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (!other.CompareTag(FaceDot::kTag)) return;
    FaceDot* dot = other.GetGameObject().GetComponent<FaceDot>();
    GameManager* gm = GameManager::Instance();
    if (!dot || !gm) return;
    const int step = gm->Step();
    // Only the needle's and the cream's steps work on dots; anything else would lock the drag
    // with no animation to release it.
    if (step != 0 && step != 1) return;
    if (dot->FillCompleted && step == 0) return;
    if (dot->ScaleCompleted && step == 1) return;
    if (!dot->circle || !dot->circle->ActiveSelf()) return;

    Core::VibrationController::Vibrate(25);
    gm->LockDrag = true;
    Core::SoundManager* sound = Core::SoundManager::Instance();
    const Engine::Vector3 at = dot->GetTransform().Position();
    if (step == 0) {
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
    if (_index == gm->FaceDotLength() - 1) {
        gm->OnSkinCareNextButton();
        gm->ActiveItemSkinCare(false);
        _index = 0;
        SetActive(gm->Cream(), false);
    }
}

}  // namespace Controller

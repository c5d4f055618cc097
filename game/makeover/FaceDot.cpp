/*
 * Animates a blemish: Fill shrinks the filling and Scale grows the cream, each over one second.
 * Both keep their tween in the same handle, so starting one kills the other, and both end through
 * Finish before they set their own completion flag. The filling's height is read in Start, which
 * has to run before Fill.
 */
#include "game/makeover/FaceDot.h"

#include "engine/object/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "game/makeover/GameManager.h"
#include "game/makeover/ObjectHelpers.h"

namespace Controller {

void FaceDot::Start() {
    if (fill) height = fill->size.y;
}

void FaceDot::Finish(const std::function<void()>& onComplete) {
    if (Collider) Collider->SetEnabled(false);
    GameManager* gm = GameManager::Instance();
    // With the finger still down the tool stays; GameManager's own release shrinks it later.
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
        // Without a blob a plain counter runs from 0 to 1, so the completion still comes after one
        // second.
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

}  // namespace Controller

/*
 * Turns failed saves and a damaged store into messages shown one at a time. Show records the kind
 * and queues it; Update takes the front of the queue once no fade is held and the loading overlay
 * is gone; Present runs the fade in and the fade out. _fade doubles as the busy flag, so the queue
 * moves on only after it is reset.
 */
#include "game/screens/UiNotice.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "game/core/Loading.h"
#include "game/data/GameData.h"
#include "game/photos/ScreenShotHandler.h"

namespace UiPopup {
namespace {

// The notice waits while the loading overlay covers the screen.
bool LoadingShown() {
    if (!Core::Loading::HasInstance()) return false;
    const Engine::GameObject* overlay = Core::Loading::Instance()->loadingGo;
    return overlay && overlay->ActiveInHierarchy();
}

}  // namespace

void UiNotice::Start() {
    if (Data::GameData::StoreSalvaged()) Show(Kind::Damaged);
    if (Data::GameData::SavesFailing()) Show(Kind::NotKept);
}

void UiNotice::OnEnable() {
    _onSaveFailed = Data::GameData::OnSaveFailed.Add([this] { Show(Kind::NotKept); });
    _onPhotoNotKept = Gallery::ScreenShotHandler::OnPhotoNotKept.Add([this] { Show(Kind::NotKept); });
}

void UiNotice::OnDisable() {
    Data::GameData::OnSaveFailed.Remove(_onSaveFailed);
    Gallery::ScreenShotHandler::OnPhotoNotKept.Remove(_onPhotoNotKept);
    if (_fade) _fade->Kill();
    // Reset as well as killed: a held _fade would block every later message in Update.
    _fade.reset();
    if (group) group->alpha = 0.0f;
}

void UiNotice::Show(Kind kind) {
    if (WasShown(kind)) return;
    // Marked before queuing, so repeated save failures add nothing. NotKept is bit value 1,
    // Damaged 2.
    _shown |= Bit(kind);
    Engine::Log::Info("notice", kind == Kind::NotKept ? kNotKeptText : kDamagedText);
    _waiting.push_back(kind);
    Update();
}

void UiNotice::Update() {
    if (_waiting.empty() || _fade || LoadingShown()) return;
    const Kind kind = _waiting.front();
    _waiting.pop_front();
    Present(kind);
}

void UiNotice::Present(Kind kind) {
    const char* message = kind == Kind::NotKept ? kNotKeptText : kDamagedText;
    if (!group || !text) return;
    text->SetText(message);
    _fade = Engine::UiTweens::Fade(group, 1.0f, {.duration = kFadeIn});
    _fade->OnComplete([this] {
        // Replacing _fade keeps it set through the stay, so the next message waits 0.3 + 5 + 0.6 =
        // 5.9 seconds.
        _fade = Engine::UiTweens::Fade(group, 0.0f, {.duration = kFadeOut, .delay = kStay});
        _fade->OnComplete([this] { _fade.reset(); });
    });
}

}  // namespace UiPopup

// A short, friendly message over every screen when something the player did cannot be kept: the
// progress (a full or read-only data folder: a store write or a photo that failed) or a damaged
// store found at start. Each kind shows once a run; the message fades in (once the loading
// overlay is gone, so the player sees it on the screen that follows), stays a few seconds and
// fades out by itself, and never takes a touch, so the game plays on under it. A persistent
// singleton of the start-up scene.
//   notice->Show(UiNotice::Kind::NotKept);   // also raised by GameData and ScreenShotHandler
#pragma once
#include <cstdint>
#include <deque>

#include "engine/event/Event.h"
#include "engine/tween/Tween.h"
#include "game/core/Singletons.h"

namespace Engine {
class CanvasGroup;
class UiText;
}  // namespace Engine

namespace UiPopup {

class UiNotice : public Core::DontDestroy<UiNotice> {
public:
    enum class Kind : uint8_t { NotKept, Damaged };
    static constexpr const char* kNotKeptText =
        "Your progress can't be saved right now: your device's storage is full or locked.\nYou can keep playing!";
    static constexpr const char* kDamagedText = "Some of your saved progress was damaged and may be lost. Sorry!";
    static constexpr float kFadeIn = 0.3f;   // seconds
    static constexpr float kStay = 5.0f;     // seconds fully shown
    static constexpr float kFadeOut = 0.6f;  // seconds

    // Scene-set: the group fading the message's panel (alpha 0 while nothing shows) and its text.
    Engine::CanvasGroup* group = nullptr;
    Engine::UiText* text = nullptr;

    // Shows the message of `kind` unless it was asked for already this run; one arriving while
    // another shows follows it.
    void Show(Kind kind);
    [[nodiscard]] bool WasShown(Kind kind) const { return (_shown & Bit(kind)) != 0; }

    void Start() override;  // what the store found at start (read-only, damaged)
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static uint8_t Bit(Kind kind) { return static_cast<uint8_t>(1u << static_cast<unsigned>(kind)); }
    void Present(Kind kind);

    uint8_t _shown = 0;
    std::deque<Kind> _waiting;  // to show, in order, once nothing else shows and nothing covers it
    Engine::TweenPtr _fade;
    Engine::ListenerId _onSaveFailed = 0, _onPhotoNotKept = 0;
};

}  // namespace UiPopup

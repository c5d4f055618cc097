// The popup that ends a makeover, in three stages over the finished doll:
//   0 posing: pose buttons play pose1..poseN on her rig; the capture button takes the photo (the
//     camera frame drops onto her, the screen flashes, the photo is shown and slides away, a
//     firework plays); Level rises when the photo panel leaves;
//   1 tapping: a 5 s countdown (5 .. 1) during which every tap of the heart button adds a heart;
//     on the very first completion it waits for the first tap, with a hint;
//   2 result: the tapped hearts fly into the reward; get takes it, the video button five times it.
// The reward is 50 hearts plus one per tap. It is stored as PendingReward together with the
// raised Level, and every way out (get, video, any close, a restart after a kill) credits what is
// owed exactly once. Its controls sit above and below her, never over her.
//   UiManager::Instance()->OpenComplete(character->Anim());   // Init, then Open
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/screens/UiBase.h"

namespace Engine {
class RectTransform;
class SkeletonAnimation;
class UiImage;
class UiText;
}  // namespace Engine
namespace Controller {
class ScreenFlash;
}
namespace Data {
class GalleryData;
}

namespace UiPopup {

class UiButton;

class UiComplete : public UiBase {
public:
    using UiBase::Open;
    static constexpr int kBaseReward = 50;
    static constexpr int kVideoFactor = 5;
    static constexpr float kPoseMix = 0.2f;          // seconds of crossfade into a pose
    static constexpr float kFrameDelay = 0.25f;      // the camera frame waits, then drops
    static constexpr float kFrameDrop = 0.75f;       // seconds
    static constexpr float kFrameLeave = 0.75f;      // seconds, down to kFrameAwayY
    static constexpr float kFrameAwayY = -1500.0f;   // anchored y, reference pixels
    static constexpr float kPanelDelay = 1.0f;       // after the flashes
    static constexpr float kPanelMove = 0.5f;        // seconds up, and later down
    static constexpr float kPanelStay = 2.0f;
    static constexpr float kPanelUpY = 200.0f;       // reference pixels
    static constexpr float kPanelAwayY = -1600.0f;

    // Scene-set, in this order.
    Data::GalleryData* galleryData = nullptr;
    Engine::GameObject* buttonGet = nullptr;        // scaled to 0 until the result is ready
    Engine::GameObject* heartCountBar = nullptr;    // scaled to 0 until the photo has been shown
    std::vector<Engine::GameObject*> phases;        // posing, tapping, result
    Engine::GameObject* clockTimer = nullptr;       // shaken while the countdown runs
    Engine::UiText* heartText = nullptr;            // taps not yet flown
    Engine::UiText* heartGetText = nullptr;         // "50 <sprite index=0>"
    Engine::UiText* heartRewardText = nullptr;      // five times that
    Engine::UiText* timerText = nullptr;            // 5 .. 1
    int heart = 0;                                  // the reward not yet credited
    Engine::GameObject* iconAd = nullptr;           // on the video button
    UiButton* buttonReward = nullptr;               // the video button
    Engine::RectTransform* cameraFrame = nullptr;
    // The rect the camera frame leaves in (kFrameAwayY is measured in it): it moves there when the
    // photo has been taken, and back to where it waits at every opening.
    Engine::RectTransform* cameraFrameAway = nullptr;
    Controller::ScreenFlash* flash = nullptr;
    Engine::GameObject* photoInfoGo = nullptr;      // the photo panel
    Engine::RectTransform* photoInfo = nullptr;
    Engine::UiImage* photo = nullptr;               // the photo on the panel
    Engine::UiImage* photoInCamera = nullptr;       // the photo inside the camera frame
    Engine::GameObject* completeTut = nullptr;      // asks for the first tap; under stage 1
    Engine::Transform* t0 = nullptr;                // where tapped hearts leave from
    Engine::Transform* t1 = nullptr;                // where they arrive

    Engine::SkeletonAnimation* _anim = nullptr;     // the played character's rig
    int heartCount = 0;                             // tapped, not yet flown

    // Stores the rig and shows stage 0 (what the manager's OpenComplete does).
    void Init(Engine::SkeletonAnimation* skeleton);
    // Activates phases[phase] only.
    void SetPhase(int phase);
    void Open() override;

    void OnPoseButton(int id);
    void OnCaptureButton();
    void OnHeartButton();
    void OnGetButton();
    void OnRewardButton();

    // Hearts owed by this completion: the reward, hearts in flight and taps not yet flown.
    [[nodiscard]] int Owed() const { return heart + _inFlight + heartCount; }
    // The stage shown (-1 during the photo sequence).
    [[nodiscard]] int Phase() const { return _phase; }

    void OnDisable() override;

private:
    void LoadScreenShot();
    void ShowPhoto(Engine::UiImage* image);
    Engine::Routine Wait();
    void Finish();
    // Credits `amount` (clearing the stored pending reward), releases the HUD, stops the ending
    // music, closes and goes home; logs `event` with Level.
    void Claim(int amount, const std::vector<std::string>& event);
    void CreditOwed();
    void KillTweens();
    [[nodiscard]] Engine::Vector3 FrameWorldTarget() const;

    Engine::Vector3 _characterPosition{};
    // Where the camera frame and the photo panel wait, as authored; every opening puts them back.
    std::optional<Engine::Vector2> _frameStart, _panelStart;
    Engine::Transform* _frameHome = nullptr;  // the camera frame's parent while it waits
    int _playedId = 0;    // the played character's id, taken at opening
    std::optional<Engine::Routine> _cache;   // the stage routine, prepared at the capture
    Engine::RoutineHandle _stageRoutine;
    float _time = 5.0f;   // seconds of countdown
    float _delay = 2.0f;  // seconds between the countdown's end and the hearts' flight
    Engine::TweenPtr _cameraFrameTween, _photoInfoTween;
    Engine::TweenPtr _barTween, _getTween, _timerTween, _clockTween;
    int _inFlight = 0;    // hearts that left the counter and have not arrived
    int _session = 0;     // bumped at every opening and close: late callbacks of an old one do nothing
    int _phase = 0;
    bool _photoShown = false;
};

}  // namespace UiPopup

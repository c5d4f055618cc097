/*
 * Takes a finished makeover from posing to payment. The capture button hides the screens, takes
 * the photo and starts a chain of tweens that drops the camera frame, flashes and slides the photo
 * panel past; its end raises Level and starts the timed heart tapping in Wait. Tapped hearts then
 * fly into the reward, Finish offers the claim buttons, and Claim pays and loads the next scene.
 * The reward is split over heart, heartCount and _inFlight, and _session tells late callbacks that
 * their opening is over.
 */
#include "game/screens/UiComplete.h"

#include <algorithm>
#include <utility>

#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTweens.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/SoundManager.h"
#include "game/characters/Character.h"
#include "game/core/Format.h"
#include "game/core/Loading.h"
#include "game/data/GalleryData.h"
#include "game/data/GameData.h"
#include "game/makeover/GameManager.h"
#include "game/makeover/ScreenFlash.h"
#include "game/photos/ScreenShotHandler.h"
#include "game/screens/UiButton.h"
#include "game/screens/UiGame.h"
#include "game/screens/UiManager.h"
#include "game/services/AdsManager.h"
#include "game/services/HandleAnalytics.h"

namespace UiPopup {
namespace {

using Data::GameData;

// Never makes a sound manager: the popup also closes while the world is being torn down.
Core::SoundManager* Sound() { return Core::SoundManager::HasInstance() ? Core::SoundManager::Instance() : nullptr; }

// Accepts an empty handle and leaves it empty, ready to hold the next tween.
void Kill(Engine::TweenPtr& t) {
    if (t) t->Kill();
    t.reset();
}

void SetText(Engine::UiText* text, const std::string& value) {
    if (text) text->SetText(value);
}

// The event needs two entries, the event's name and a suffix. The number is padded to three
// digits, so 5 becomes "005_" followed by the suffix.
void LogPlay(const std::vector<std::string>& event, int number) {
    if (auto* analytics = Plugins::HandleAnalytics::Instance()) {
        analytics->LogEventWithVersion(event[0], Core::Format("{0:000}_{1}", number, event[1]));
    }
}

}  // namespace

// Shows the posing stage. Until a skeleton has been given here, the pose buttons do nothing.
void UiComplete::Init(Engine::SkeletonAnimation* skeleton) {
    _anim = skeleton;
    SetPhase(0);
}

// At most one stage object is left active: with three stages, phase 1 leaves them off, on, off.
// Null entries are skipped.
void UiComplete::SetPhase(int phase) {
    _phase = phase;
    for (size_t i = 0; i < phases.size(); ++i) {
        if (phases[i]) phases[i]->SetActive(static_cast<int>(i) == phase);
    }
}

void UiComplete::Open() {
    UiBase::Open();
    // Raised at every opening and again in OnDisable, so a callback holding an earlier number no
    // longer matches.
    ++_session;
    auto* gm = Controller::GameManager::Instance();
    Controller::Character* character = gm ? gm->GetCharacter() : nullptr;
    // She may still be on her way onto the chosen background's ground: the camera frame drops
    // where she stands.
    if (character) character->FinishMove();
    _characterPosition = character ? character->GetTransform().Position() : Engine::Vector3{};
    // Kept from the opening, because Level itself changes during this completion and is later
    // compared with it.
    _playedId = character ? character->CharacterId : GameData::Level();
    // The last heart to leave switches this object off, so each opening switches it on again.
    if (t0) t0->Owner().SetActive(true);
    // The get button and the heart bar start at zero size and are grown by tweens later on.
    if (buttonGet) buttonGet->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    if (heartCountBar) heartCountBar->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    if (completeTut) completeTut->SetActive(false);
    if (photoInfoGo) photoInfoGo->SetActive(false);
    if (cameraFrame) {
        Engine::Transform& frame = cameraFrame->GetTransform();
        // The first opening records where the frame belongs; later ones only restore it, since a
        // capture may have moved it under cameraFrameAway.
        if (!_frameStart) {
            _frameStart = cameraFrame->AnchoredPosition();
            _frameHome = frame.Parent();
        }
        // The parent goes back first, because the anchored position is measured against it.
        if (_frameHome) frame.SetParent(_frameHome);
        cameraFrame->SetAnchoredPosition(*_frameStart);
    }
    if (photoInfo) {
        if (!_panelStart) _panelStart = photoInfo->AnchoredPosition();
        photoInfo->SetAnchoredPosition(*_panelStart);
    }
    if (photoInCamera) photoInCamera->sprite.reset();
    if (clockTimer) clockTimer->GetTransform().SetLocalRotation(0.0f);
    // heartCount holds tapped hearts still on the counter, _inFlight those that have left it but
    // not arrived, and heart the reward reached so far, which starts at the base amount.
    heartCount = 0;
    heart = kBaseReward;
    _inFlight = 0;
    _photoShown = false;
    SetText(heartText, Core::Format("{0}", 0));
    SetText(heartGetText, Core::Format("{0} <sprite index=0>", heart));
    SetText(heartRewardText, Core::Format("{0}", heart * kVideoFactor));
    // Stays off until Finish, when the hearts have been added to the reward.
    if (buttonReward) buttonReward->interactable = false;
    SetText(timerText, "5");
    auto* ads = Plugins::AdsManager::Instance();
    if (iconAd) iconAd->SetActive(ads && ads->configShowRewardedAd == 1);
}

// Ids count from zero while the animations count from one: id 0 plays "pose1", once, on track 0.
void UiComplete::OnPoseButton(int id) {
    // The pose buttons are pressable ones: their touch sound has played on the press.
    if (!_anim || !_anim->AnimationState()) return;
    if (auto entry = _anim->AnimationState()->SetAnimation(0, Core::Format("pose{0}", id + 1), false)) {
        entry->mixDuration = kPoseMix;
    }
}

Engine::Vector3 UiComplete::FrameWorldTarget() const {
    // One unit above the doll's position in the play scene's world, seen through the UI camera.
    Engine::Vector3 target = _characterPosition + Engine::Vector3{0.0f, 1.0f, 0.0f};
    Engine::Camera* main = Engine::Camera::Main();
    auto* uiCamera = Core::UiCamera::HasInstance() ? Core::UiCamera::Instance() : nullptr;
    Engine::Camera* ui = uiCamera ? uiCamera->GetGameObject().GetComponent<Engine::Camera>() : nullptr;
    // The point goes to screen pixels through the main camera and back to a world point through
    // the UI camera, so the frame lands where the doll is seen. With a camera missing, or one
    // serving as both, the world point is used unchanged.
    if (main && ui && main != ui) return ui->ScreenToWorldPoint(main->WorldToScreenPoint(target));
    return target;
}

void UiComplete::OnCaptureButton() {
    if (auto* sound = Sound()) {
        sound->PlaySound(Core::SFX::CameraAutoFocus, 1.0f, false);
        sound->PlaySound(Core::SFX::EndingBgm, 1.0f, true);
    }
    // The screens and the posing stage are hidden first, because the photo is taken further down
    // in this same call. LoadScreenShot brings the screens back once the photo panel has left.
    if (auto* ui = UiManager::Instance()) {
        ui->PauseBgMusic();
        ui->ActiveUi(false);
    }
    if (auto* hud = UiGame::Instance()) hud->ActiveUi(false);
    if (!phases.empty() && phases[0]) phases[0]->SetActive(false);
    _phase = -1;
    // The first completion's hint waits under the tapping stage, so it is never in the photo.
    _cache.emplace(Wait());
    // Read by Wait, in seconds: 5 of tapping, then 2 on the last stage before the hearts leave.
    _time = 5.0f;
    _delay = 2.0f;
    const int level = GameData::Level();
    if (auto* shots = Gallery::ScreenShotHandler::Instance()) shots->TakeScreenShot(level);

    if (cameraFrame) {
        Kill(_cameraFrameTween);
        Engine::Transform* frame = &cameraFrame->GetTransform();
        const float targetY = FrameWorldTarget().y;
        _cameraFrameTween = Engine::Tween::To<float>(
            cameraFrame->GetGameObject().GetLife(), [frame] { return frame->Position().y; },
            [frame](float y) {
                // Only the height is animated; x and z are read afresh at each step.
                Engine::Vector3 p = frame->Position();
                frame->SetPosition({p.x, y, p.z});
            },
            targetY, {.duration = kFrameDrop, .delay = kFrameDelay});
        // The flash may end after the popup has closed or been opened again, so its callback
        // compares this number before touching anything.
        const int session = _session;
        _cameraFrameTween->OnStart([this] { ShowPhoto(photoInCamera); });
        _cameraFrameTween->OnComplete([this, session] {
            _cameraFrameTween.reset();
            if (!flash) return;
            flash->RandomFlash(Engine::Random::Range(3, 5), [this, session] {
                if (session != _session) return;
                LoadScreenShot();
                // Keeping the world position stops the frame from jumping as it changes parent;
                // the anchored position animated next is relative to the new one.
                if (cameraFrameAway) cameraFrame->GetTransform().SetParent(&cameraFrameAway->GetTransform(), /*keepWorld=*/true);
                _cameraFrameTween = Engine::UiTweens::AnchorPosY(cameraFrame, kFrameAwayY, {.duration = kFrameLeave});
                _cameraFrameTween->OnComplete([this] {
                    _cameraFrameTween.reset();
                    if (auto* hud = UiGame::Instance()) hud->PlayFxFireWork();
                });
            });
        });
    }
    // Level counts from zero and is not raised yet, so Level 4 is logged as 005.
    LogPlay(Plugins::HandleAnalytics::PLAY_PHOTO_SHOOT, level + 1);
}

// Looks the photo up under the current Level, so both uses must come before LoadScreenShot raises
// it; afterwards the lookup would be for the next character.
void UiComplete::ShowPhoto(Engine::UiImage* image) {
    if (!image) return;
    auto* shots = Gallery::ScreenShotHandler::Instance();
    if (!shots) return;
    std::shared_ptr<Engine::Texture> tex = shots->LoadScreenShot(GameData::Level());
    // The photo fills its frame's width, keeping the screen's proportions.
    image->sprite = Engine::Sprite::Create(tex);
    image->preserveAspect = true;
}

// Slides the photo panel in, lets it stay, then slides it away; the end of the second slide opens
// the tapping stage and records the completion.
void UiComplete::LoadScreenShot() {
    if (photoInfoGo) photoInfoGo->SetActive(true);
    ShowPhoto(photo);
    if (!photoInfo) return;
    Kill(_photoInfoTween);
    _photoInfoTween = Engine::UiTweens::AnchorPosY(photoInfo, kPanelUpY, {.duration = kPanelMove, .delay = kPanelDelay});
    _photoInfoTween->OnComplete([this] {
        // The second slide takes over the same handle, so KillTweens reaches whichever of the two
        // is running.
        _photoInfoTween = Engine::UiTweens::AnchorPosY(photoInfo, kPanelAwayY, {.duration = kPanelMove, .delay = kPanelStay});
        _photoInfoTween->OnComplete([this] {
            _photoInfoTween.reset();
            if (photoInfoGo) photoInfoGo->SetActive(false);
            // Both images drop the photo's sprite now that the panel and the frame have gone.
            if (photo) photo->sprite.reset();
            if (photoInCamera) photoInCamera->sprite.reset();
            if (heartCountBar) {
                heartCountBar->SetActive(true);
                Kill(_barTween);
                _barTween = Engine::TweenScale(heartCountBar, {1.0f, 1.0f, 1.0f}, {.duration = 0.15f});
            }
            if (auto* hud = UiGame::Instance()) hud->PlayFxIcon();
            SetPhase(1);
            if (completeTut) completeTut->SetActive(!GameData::CompleteTut());
            // The routine was made at the capture but is started only here, with the tapping stage
            // in view. Emptying _cache keeps it from being started twice.
            if (_cache) _stageRoutine = StartRoutine(std::move(*_cache));
            _cache.reset();
            if (auto* hud = UiGame::Instance()) hud->ActiveUi(true);
            if (auto* ui = UiManager::Instance()) ui->ActiveUi(true);
            // The play scene always plays character number Level: her makeover is now complete.
            // The reward is stored with the raised Level, so a run killed from here on still pays it.
            if (_playedId >= GameData::Level()) {
                // Level and the pending reward are committed together. With character 4 at Level
                // 4, Level becomes 5; a further pass with _playedId still 4 fails the test and
                // raises nothing.
                auto t = GameData::Transaction();
                GameData::SetLevel(GameData::Level() + 1);
                GameData::SetPendingReward(kBaseReward);
                t.Commit();
                if (galleryData) galleryData->UpdateData();
            }
            _photoShown = true;
        });
    });
}

// The very first tap also ends the hint and releases Wait, so the countdown starts from it; that
// tap counts as a heart too.
void UiComplete::OnHeartButton() {
    if (!GameData::CompleteTut()) {
        GameData::SetCompleteTut(true);
        if (completeTut) completeTut->SetActive(false);
    }
    if (auto* sound = Sound()) sound->PlaySound(Core::SFX::Heart, 1.0f, false);
    ++heartCount;
    SetText(heartText, Core::Format("{0}", heartCount));
}

// Times the tapping stage, then sends the hearts to the reward. On the first completion it holds
// until CompleteTut is set, so the player can read the hint without losing time.
Engine::Routine UiComplete::Wait() {
    if (!GameData::CompleteTut()) co_await Engine::WaitUntil([] { return GameData::CompleteTut(); });
    Kill(_timerTween);
    Engine::UiText* timer = timerText;
    // Counts the shown number from 5 down to 1 over the same _time that the wait below uses;
    // changing one means changing the other.
    _timerTween = Engine::Tween::To<int>(
        timer ? timer->GetLife() : Engine::LifeToken{}, [] { return 5; },
        [timer](int v) { SetText(timer, Core::Format("{0:N0}", v)); }, 1, {.duration = _time, .ease = Engine::Ease::Linear});
    if (clockTimer) {
        Kill(_clockTween);
        // Five loops of one second keep the clock shaking for the whole 5 seconds of tapping.
        _clockTween = Engine::TweenPunchRotation(clockTimer, 20.0f, {.duration = 1.0f, .ease = Engine::Ease::Linear, .loops = 5},
                                                 10, 1.0f);
    }
    co_await Engine::WaitSeconds(_time);
    SetPhase(2);
    if (auto* sound = Sound()) sound->PlaySound(Core::SFX::ClapAndCheer, 1.0f, false);
    co_await Engine::WaitSeconds(_delay);
    auto* ui = UiManager::Instance();
    // With no tapped hearts, or nothing to fly them, the claim buttons are offered straight away.
    if (heartCount <= 0 || !ui || !ui->collectingSystem) {
        Finish();
        co_return;
    }
    const int session = _session;
    // The first callback runs as hearts leave the counter, the second as they arrive, the last
    // when all is done. With 12 on the counter and a value of 5, leaving gives 7 and 5 in flight;
    // arriving gives 0 in flight and 5 more in heart.
    ui->CollectHeart(
        heartCount, t0 ? t0->Position() : Engine::Vector3{}, t1 ? t1->Position() : Engine::Vector3{},
        [this, session](int value, bool lastItem) {
            if (session != _session) return;
            // Capped at what is left, so a value of 5 with 3 on the counter moves 3 and the count
            // never goes below zero.
            const int leaving = std::min(value, heartCount);
            heartCount -= leaving;
            _inFlight += leaving;
            SetText(heartText, Core::Format("{0}", heartCount));
            if (lastItem && t0) t0->Owner().SetActive(false);
        },
        [this, session](int value) {
            if (session != _session) return;
            const int arrived = std::min(value, _inFlight);
            _inFlight -= arrived;
            heart += arrived;
            SetText(heartGetText, Core::Format("{0} <sprite index=0>", heart));
            SetText(heartRewardText, Core::Format("{0}", heart * kVideoFactor));
        },
        [this, session] {
            if (session == _session) Finish();
        });
}

// The reward button can be pressed at once, while the get button only starts to grow after 2
// seconds, once the heart bar has shrunk away.
void UiComplete::Finish() {
    if (buttonReward) buttonReward->interactable = true;
    if (heartCountBar) {
        Kill(_barTween);
        _barTween = Engine::TweenScale(heartCountBar, {0.0f, 0.0f, 0.0f}, {.duration = 0.25f, .delay = 0.5f});
    }
    if (buttonGet) {
        Kill(_getTween);
        _getTween = Engine::TweenScale(buttonGet, {1.0f, 1.0f, 1.0f}, {.duration = 0.25f, .delay = 2.0f});
    }
}

void UiComplete::Claim(int amount, const std::vector<std::string>& event) {
    if (auto* hud = UiGame::Instance()) hud->Release();
    if (auto* sound = Sound()) sound->StopSound(Core::SFX::EndingBgm);
    // Cleared before Close, because deactivating the popup runs OnDisable, whose CreditOwed would
    // otherwise pay the same hearts again.
    heart = 0;
    heartCount = 0;
    _inFlight = 0;
    GameData::CreditHearts(amount);
    Close();
    if (auto* loading = Core::Loading::Instance()) loading->Load("UI", false);
    // Level has already been raised: the completed character's number plus one, as in the photo event.
    LogPlay(event, GameData::Level());
}

void UiComplete::OnGetButton() { Claim(Owed(), Plugins::HandleAnalytics::PLAY_CLAIM); }

void UiComplete::OnRewardButton() {
    // The answer may come frames later, or never; an answer for a closed popup changes nothing.
    Engine::Ref<UiComplete> self(this);
    const int session = _session;
    auto answer = [self, session](bool watched) {
        UiComplete* popup = self.Get();
        if (!watched || !popup || session != popup->_session || !popup->IsOpen()) return;
        // Multiplied in 64 bits and capped at the largest int, so a huge total does not wrap when
        // narrowed.
        const long long owed = static_cast<long long>(popup->Owed()) * kVideoFactor;
        popup->Claim(static_cast<int>(std::min<long long>(owed, INT32_MAX)), Plugins::HandleAnalytics::PLAY_CLAIM_AD);
    };
    if (auto* ads = Plugins::AdsManager::Instance()) ads->ShowVideoReward(std::move(answer));
}

// The amount is read before the counters are cleared, and clearing them makes a second call pay
// nothing.
void UiComplete::CreditOwed() {
    const int owed = Owed();
    heart = 0;
    heartCount = 0;
    _inFlight = 0;
    if (owed > 0) GameData::CreditHearts(owed);
}

void UiComplete::KillTweens() {
    Kill(_cameraFrameTween);
    Kill(_photoInfoTween);
    Kill(_barTween);
    Kill(_getTween);
    Kill(_timerTween);
    Kill(_clockTween);
}

void UiComplete::OnDisable() {
    // Closing by any path: a scene load closes every popup, and what this completion owes is paid.
    KillTweens();
    _cache.reset();
    // Makes the flash, heart and video callbacks still on their way ignore this completion.
    ++_session;
    CreditOwed();
    if (auto* sound = Sound()) sound->StopSound(Core::SFX::EndingBgm);
}

}  // namespace UiPopup

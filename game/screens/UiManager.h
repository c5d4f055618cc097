// The persistent popup manager. It makes one popup of each kind on its first opening, from the
// template registry, and reuses it for the rest of the run; it owns the heart bar shown above
// every screen and the background music.
//   UiManager::Instance()->OpenSetting(UiBase::PopupType::InSideGame);
//   UiManager::Instance()->CloseAll();              // before every scene load
// Popups are made under `popup`, except settings: under the manager's own root and moved to the
// last sibling place at every opening, so it is drawn above everything else of the manager.
// Cached popups are handles: a destroyed popup reads as none and is made again when next opened.
#pragma once
#include <functional>
#include <string>

#include "engine/audio/MusicTrack.h"
#include "engine/event/Event.h"
#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "game/core/Popups.h"
#include "game/core/Singletons.h"
#include "game/screens/UiBase.h"

namespace Engine {
class SkeletonAnimation;
class UiText;
}
namespace Core {
class PunchScale;
}
namespace Controller {
class CollectingSystem;
}

namespace UiPopup {

class UiSetting;
class UiGallery;
class UiComplete;
class UiConfirmation;
class UiShop;
class UiGetHeart;

class UiManager : public Core::DontDestroy<UiManager>, public Core::Popups {
public:
    static constexpr const char* kMusicClip = "Music";  // played on the music track "BGM"
    static constexpr float kMusicFadeOut = 0.5f;        // seconds

    Core::PunchScale* heartBar = nullptr;         // the warning animation; its object is the bar
    Engine::UiText* heartBarText = nullptr;       // the heart count
    Engine::Transform* popup = nullptr;           // where popups are made
    Controller::CollectingSystem* collectingSystem = nullptr;

    // The gallery, none before its first opening.
    [[nodiscard]] UiGallery* GetUiGallery() const { return _uiGallery.Get(); }
    // The completion popup exists and is open.
    [[nodiscard]] bool GameComplete() const;
    // The completion popup, none before its first opening.
    [[nodiscard]] UiComplete* Complete() const { return _uiComplete.Get(); }
    // Times the completion popup was asked for in this run.
    [[nodiscard]] int CompleteRequests() const { return _completeRequests; }

    // Shows or hides the heart bar.
    void ActiveUi(bool active);
    // The heart count from the store, as a plain decimal number.
    void UpdateHeartBar();
    // Plays the heart bar's warning animation from its beginning.
    void HeartWarning();

    UiSetting* OpenSetting(UiBase::PopupType popupType);
    UiGallery* OpenGallery();
    // `skeleton`: the played character's rig, on which the popup plays poses.
    UiComplete* OpenComplete(Engine::SkeletonAnimation* skeleton);
    // `onComplete` runs after a successful claim.
    UiConfirmation* OpenConfirmation(int partId, int itemId, Engine::SpritePtr sprite, int price,
                                     std::function<void()> onComplete);
    UiShop* OpenShop();
    // `onComplete` runs after hearts were granted; it replaces any earlier one.
    UiGetHeart* OpenGetHeart(std::function<void()> onComplete);
    void CloseMe(UiBase* popupToClose);
    // Closes every open popup: settings, gallery, completion (paying its pending hearts),
    // confirmation, shop, out-of-hearts.
    void CloseAll();
    // The back key (a phone's, or Escape), on what is on top: the video card closes (see
    // MediationService::OnBack); the video's waiting panel gives up through its X; the consent
    // form and the loading overlay ignore it; else the topmost open popup does what its own
    // close or dismiss control does (UiBase::Back; the completion popup: nothing); with no popup
    // open, the play screen opens the settings through its settings button, and the home screen
    // does nothing (leaving is the phone's business).
    void Back();
    // The topmost open popup (drawn last), none when none is open.
    [[nodiscard]] UiBase* TopmostPopup();

    // Creates the music (looping, volume 1) and starts it; paused at once when Music is off.
    void InitBgMusic();
    // pause true: pauses playing music; false: resumes music that is not playing. Callers pass
    // the negation of the Music setting.
    void PlayBgMusic(bool pause);
    // Pauses the music whatever the setting, until the next PlayBgMusic(false).
    void PauseBgMusic();
    [[nodiscard]] const Engine::MusicTrack& BgMusic() const { return _bgMusic; }

    // Forwards to collectingSystem->Collect; positions are world positions.
    void CollectHeart(int amount, Engine::Vector3 startPosition, Engine::Vector3 endPosition,
                      std::function<void(int, bool)> onStart, std::function<void(int)> onStep,
                      std::function<void()> onComplete);

    // What the folders below ask of the manager (Core::Popups).
    void CloseAllPopups() override { CloseAll(); }
    void ConfirmPurchase(int partId, int itemId, Engine::SpritePtr sprite, int price,
                         std::function<void()> onClaim) override;
    void ShowCompletion(Engine::SkeletonAnimation* skeleton) override { OpenComplete(skeleton); }
    void ShowPhoto(std::shared_ptr<Engine::Texture> tex, Engine::SpritePtr photo, int id) override;

    void OnEnable() override;
    void OnDestroy() override;
    // Back when the back key was pressed this frame.
    void Update() override;

private:
    // The cached popup of kind T (one of the six fields below).
    template <class T>
    Engine::Ref<T>& Cache();
    // The popup of kind T, made from its template on its first opening.
    template <class T>
    T* Ensure();

    Engine::Ref<UiSetting> _uiSetting;
    Engine::Ref<UiGallery> _uiGallery;
    Engine::Ref<UiComplete> _uiComplete;
    Engine::Ref<UiConfirmation> _uiConfirmation;
    Engine::Ref<UiShop> _uiShop;
    Engine::Ref<UiGetHeart> _uiGetHeart;
    Engine::MusicTrack _bgMusic;
    Engine::ListenerId _heartListener{};
    bool _listening = false;
    int _completeRequests = 0;
};

}  // namespace UiPopup

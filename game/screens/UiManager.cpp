/*
 * Opens and closes popups, sends the back key to whatever lies on top, and looks after the heart
 * bar and the music. The Open methods go through Ensure, which returns the cached popup or has
 * UiLoader make one, and then fill it with Init where it needs data before showing it. CloseAll
 * and TopmostPopup walk the same cache and make nothing. OnEnable does its set-up once, and
 * OnDestroy removes the listener it added and stops the music.
 */
#include "game/screens/UiManager.h"

#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiText.h"
#include "game/core/Format.h"
#include "game/core/Loading.h"
#include "game/core/PunchScale.h"
#include "game/data/GameData.h"
#include "game/makeover/CollectingSystem.h"
#include "game/screens/PopupKinds.h"
#include "game/screens/UiComplete.h"
#include "game/screens/UiConfirmation.h"
#include "game/screens/UiGallery.h"
#include "game/screens/UiGame.h"
#include "game/screens/UiGetHeart.h"
#include "game/screens/UiLoader.h"
#include "game/screens/UiSetting.h"
#include "game/screens/UiShop.h"
#include "game/services/AdsManager.h"
#include "game/services/sdk/ConsentService.h"
#include "game/services/sdk/MediationService.h"

namespace UiPopup {

void UiManager::OnEnable() {
    // Once, the first time the manager is enabled (at app start), for the rest of the run.
    if (_listening) return;
    // A completion reward left pending by a run that ended before it was taken.
    if (const int pending = Data::GameData::PendingReward(); pending > 0) Data::GameData::CreditHearts(pending);
    // Called directly because the listener is added only on the next line and so misses the credit
    // above.
    UpdateHeartBar();
    _heartListener = Data::GameData::OnHeartChanged.Add([this] { UpdateHeartBar(); });
    _listening = true;
    InitBgMusic();
}

void UiManager::OnDestroy() {
    // The listener holds `this`, so it must not outlive the manager; the id is valid only after
    // OnEnable has run.
    if (_listening) Data::GameData::OnHeartChanged.Remove(_heartListener);
    _listening = false;
    _bgMusic.Stop();
}

bool UiManager::GameComplete() const {
    UiComplete* complete = _uiComplete.Get();
    return complete && complete->GetGameObject().ActiveSelf();
}

void UiManager::ActiveUi(bool active) {
    if (heartBar) heartBar->GetGameObject().SetActive(active);
}

void UiManager::UpdateHeartBar() {
    if (heartBarText) heartBarText->SetText(Core::Format("{0}", Data::GameData::Heart()));
}

void UiManager::HeartWarning() {
    if (heartBar) heartBar->Restart();
}

// These specialisations must stand before the first use of Cache<T> in Ensure and CloseAll. A new
// popup kind needs one of its own, since the header only declares the template.
template <>
Engine::Ref<UiSetting>& UiManager::Cache<UiSetting>() { return _uiSetting; }
template <>
Engine::Ref<UiGallery>& UiManager::Cache<UiGallery>() { return _uiGallery; }
template <>
Engine::Ref<UiComplete>& UiManager::Cache<UiComplete>() { return _uiComplete; }
template <>
Engine::Ref<UiConfirmation>& UiManager::Cache<UiConfirmation>() { return _uiConfirmation; }
template <>
Engine::Ref<UiShop>& UiManager::Cache<UiShop>() { return _uiShop; }
template <>
Engine::Ref<UiGetHeart>& UiManager::Cache<UiGetHeart>() { return _uiGetHeart; }

template <class T>
T* UiManager::Ensure() {
    using Kind = PopupKind<T>;
    Engine::Ref<T>& cache = Cache<T>();
    if (T* live = cache.Get()) return live;
    // A kind meant for the popup layer falls back to the manager's own root when `popup` is not
    // set.
    Engine::Transform* parent = Kind::kParent == PopupParent::PopupLayer && popup ? popup : &GetTransform();
    UiLoader* loader = UiLoader::Instance();
    T* made = loader ? loader->Load<T>(Kind::kName, parent) : nullptr;
    if (!made) {
        Engine::Log::Error("UiManager", Core::Format("cannot open {0}: no template of that name", std::string(Kind::kName)));
        return nullptr;
    }
    // Cached only on success, so a failed opening is tried afresh next time.
    cache = made;
    return made;
}

UiSetting* UiManager::OpenSetting(UiBase::PopupType popupType) {
    UiSetting* setting = Ensure<UiSetting>();
    if (!setting) return nullptr;
    // Repeated at each opening, because a popup made since the last one may have taken the last
    // place.
    setting->GetTransform().SetAsLastSibling();
    setting->Open(popupType);
    return setting;
}

UiGallery* UiManager::OpenGallery() {
    UiGallery* gallery = Ensure<UiGallery>();
    if (gallery) gallery->Open();
    return gallery;
}

UiComplete* UiManager::OpenComplete(Engine::SkeletonAnimation* skeleton) {
    // Counted before Ensure, so a request counts even when no popup can be made.
    ++_completeRequests;
    UiComplete* complete = Ensure<UiComplete>();
    if (!complete) return nullptr;
    complete->Init(skeleton);
    complete->Open();
    return complete;
}

UiConfirmation* UiManager::OpenConfirmation(int partId, int itemId, Engine::SpritePtr sprite, int price,
                                            std::function<void()> onComplete) {
    UiConfirmation* confirmation = Ensure<UiConfirmation>();
    // On this path onComplete is dropped without being called.
    if (!confirmation) return nullptr;
    confirmation->Init(partId, itemId, std::move(sprite), price, std::move(onComplete));
    confirmation->Open();
    return confirmation;
}

UiShop* UiManager::OpenShop() {
    UiShop* shop = Ensure<UiShop>();
    if (shop) shop->Open();
    return shop;
}

UiGetHeart* UiManager::OpenGetHeart(std::function<void()> onComplete) {
    UiGetHeart* getHeart = Ensure<UiGetHeart>();
    if (!getHeart) return nullptr;
    getHeart->Init(std::move(onComplete));
    getHeart->Open();
    return getHeart;
}

void UiManager::ConfirmPurchase(int partId, int itemId, Engine::SpritePtr sprite, int price,
                                std::function<void()> onClaim) {
    OpenConfirmation(partId, itemId, std::move(sprite), price, std::move(onClaim));
}

void UiManager::ShowPhoto(std::shared_ptr<Engine::Texture> tex, Engine::SpritePtr photo, int id) {
    // Uses the cached gallery and never makes one: before its first opening the photo is ignored.
    if (UiGallery* gallery = GetUiGallery()) gallery->OpenPhotoInfo(std::move(tex), std::move(photo), id);
}

void UiManager::CloseMe(UiBase* popupToClose) {
    if (popupToClose) popupToClose->Close();
}

void UiManager::CloseAll() {
    ForEachPopupKind([this](auto kind) {
        // Tests ActiveSelf, not ActiveInHierarchy as TopmostPopup does, so a popup left open under
        // a hidden parent is closed too.
        UiBase* open = Cache<typename decltype(kind)::Type>().Get();
        if (open && open->GetGameObject().ActiveSelf()) open->Close();
    });
}

namespace {

// Sibling places from the root down: in one canvas, the greater one is drawn later (above).
std::vector<int> DrawPath(const Engine::Transform& t) {
    // Vectors compare element by element from the root, which matches drawing order: {0, 3} beats
    // {0, 2, 5} because its branch comes later, and {0, 2, 1} beats {0, 2} because a child is
    // drawn over its parent.
    std::vector<int> path;
    for (const Engine::Transform* at = &t; at; at = at->Parent()) path.insert(path.begin(), at->SiblingIndex());
    return path;
}

bool ShownInHierarchy(const Engine::GameObject* obj) { return obj && obj->ActiveInHierarchy(); }

}  // namespace

UiBase* UiManager::TopmostPopup() {
    UiBase* top = nullptr;
    std::vector<int> topPath;
    ForEachPopupKind([&](auto kind) {
        UiBase* open = Cache<typename decltype(kind)::Type>().Get();
        if (!open || !open->GetGameObject().ActiveInHierarchy()) return;
        std::vector<int> path = DrawPath(open->GetTransform());
        if (!top || path > topPath) {
            top = open;
            topPath = std::move(path);
        }
    });
    return top;
}

void UiManager::Update() {
    if (Engine::Input::GetBackDown()) Back();
}

void UiManager::Back() {
    // The service screens lie above every popup. (Asked only when they exist: nothing is made here.)
    using Plugins::Sdk::ConsentService;
    using Plugins::Sdk::MediationService;
    if (MediationService::HasInstance() && MediationService::Instance()->Playing()) {
        MediationService::Instance()->OnBack();
        return;
    }
    if (auto* ads = Plugins::AdsManager::Instance(); ads && ShownInHierarchy(ads->_loadingAds)) {
        // Without an X button the press is still used up, so nothing beneath reacts to it.
        if (ads->btn_X_ads) ads->btn_X_ads->Submit();
        return;
    }
    // Returning without action swallows the press; falling through would let a popup under the
    // form or overlay close.
    if (ConsentService::HasInstance() && ConsentService::Instance()->FormShown()) return;
    if (Core::Loading::HasInstance() && ShownInHierarchy(Core::Loading::Instance()->LoadingGo())) return;
    if (UiBase* top = TopmostPopup()) {
        top->Back();
        return;
    }
    UiGame* hud = UiGame::Instance();
    // Goes through the button instead of calling OpenSetting, so the key does what the button
    // does.
    if (hud && hud->IsActiveAndEnabled() && hud->settingButton) hud->settingButton->Submit();
}

void UiManager::InitBgMusic() {
    _bgMusic = Engine::MusicTrack({.clip = kMusicClip, .volume = 1.0f, .loop = true, .fadeOutSeconds = kMusicFadeOut});
    // Play comes before Pause, leaving a started track that PlayBgMusic(false) can resume later.
    _bgMusic.Play();
    if (!Data::GameData::Music()) _bgMusic.Pause();
}

void UiManager::PlayBgMusic(bool pause) {
    // Acts only on a change: pausing paused music or resuming playing music matches neither
    // branch.
    if (pause && _bgMusic.IsPlaying()) {
        _bgMusic.Pause();
    } else if (!pause && !_bgMusic.IsPlaying()) {
        _bgMusic.Resume();
    }
}

void UiManager::PauseBgMusic() { _bgMusic.Pause(); }

void UiManager::CollectHeart(int amount, Engine::Vector3 startPosition, Engine::Vector3 endPosition,
                             std::function<void(int, bool)> onStart, std::function<void(int)> onStep,
                             std::function<void()> onComplete) {
    // Without a collecting system none of the three callbacks runs, onComplete included.
    if (!collectingSystem) return;
    collectingSystem->Collect(amount, startPosition, endPosition, std::move(onStart), std::move(onStep),
                              std::move(onComplete));
}

}  // namespace UiPopup

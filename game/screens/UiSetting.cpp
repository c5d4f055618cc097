/*
 * Shows the saved switches as on/off pairs and writes each change back to GameData. Every switch
 * handler flips the value there and then reads it back for ShowPair, so the pair shows what was
 * stored; Open does the same reading for all four. The popup itself remembers just the way it was
 * opened, which decides whether the home button shows.
 */
#include "game/screens/UiSetting.h"

#include "engine/object/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/core/Loading.h"
#include "game/data/GameData.h"
#include "game/screens/UiGame.h"
#include "game/screens/UiManager.h"

namespace UiPopup {

using Data::GameData;

void UiSetting::Open(PopupType popupType) {
    _popupType = popupType;
    UiBase::Open(popupType);
    if (homeButton) homeButton->SetActive(popupType == PopupType::InSideGame);
    ShowPair(musicOn, musicOff, GameData::Music());
    ShowPair(soundOn, soundOff, GameData::Sound());
    ShowPair(vibrateOn, vibrateOff, GameData::Vibration());
    ShowPair(reduceFlashingOn, reduceFlashingOff, GameData::ReduceFlashing());
}

void UiSetting::ShowPair(Engine::GameObject* on, Engine::GameObject* off, bool value) {
    if (on) on->SetActive(value);
    if (off) off->SetActive(!value);
}

void UiSetting::PlayTouch() {
    if (auto* sound = Core::SoundManager::Instance()) sound->PlaySound(Core::SFX::Touch, 1.0f, false);
}

void UiSetting::OnCloseButton() { Close(); }

void UiSetting::OnMusicButton() {
    GameData::SetMusic(!GameData::Music());
    ShowPair(musicOn, musicOff, GameData::Music());
    PlayTouch();
    // The argument means pause, hence the negation: switching Music off makes Music() false and
    // passes true.
    if (auto* manager = UiManager::Instance()) manager->PlayBgMusic(!GameData::Music());
}

void UiSetting::OnSoundButton() {
    GameData::SetSound(!GameData::Sound());
    ShowPair(soundOn, soundOff, GameData::Sound());
    PlayTouch();  // silent while Sound is off
}

void UiSetting::OnVibrateButton() {
    PlayTouch();
    GameData::SetVibration(!GameData::Vibration());
    ShowPair(vibrateOn, vibrateOff, GameData::Vibration());
}

void UiSetting::OnReduceFlashingButton() {
    PlayTouch();
    GameData::SetReduceFlashing(!GameData::ReduceFlashing());
    ShowPair(reduceFlashingOn, reduceFlashingOff, GameData::ReduceFlashing());
}

void UiSetting::OnHomeButton() {
    if (auto* hud = UiGame::Instance()) hud->Release();
    auto* manager = UiManager::Instance();
    // Asked while the completion popup can still be open: once it is inactive GameComplete is
    // false and the 50 hearts would not be added.
    if (manager && manager->GameComplete()) {
        GameData::AddHeart(kHomeHearts);
        if (auto* sound = Core::SoundManager::Instance()) sound->StopSound(Core::SFX::EndingBgm);
    }
    Close();
    if (auto* loading = Core::Loading::Instance()) loading->Load("UI", false);
}

}  // namespace UiPopup

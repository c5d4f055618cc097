// The settings popup: on/off switches for music, sound, vibration and reduced flashing, and inside
// the play scene a home button. Each switch is a pair of objects of which exactly one shows: the first while the
// setting is on, the second while it is off.
//   UiManager::Instance()->OpenSetting(UiBase::PopupType::InSideGame);   // with the home button
#pragma once
#include "game/screens/UiBase.h"

namespace UiPopup {

class UiSetting : public UiBase {
public:
    static constexpr int kHomeHearts = 50;  // granted when leaving the completion popup this way

    Engine::GameObject* homeButton = nullptr;
    Engine::GameObject* musicOn = nullptr;
    Engine::GameObject* musicOff = nullptr;
    Engine::GameObject* soundOn = nullptr;
    Engine::GameObject* soundOff = nullptr;
    Engine::GameObject* vibrateOn = nullptr;
    Engine::GameObject* vibrateOff = nullptr;
    Engine::GameObject* reduceFlashingOn = nullptr;
    Engine::GameObject* reduceFlashingOff = nullptr;

    using UiBase::Open;
    void Open(PopupType popupType) override;
    void OnCloseButton();
    // Flips the setting and its pair; the music pauses or resumes at once.
    void OnMusicButton();
    // The touch sound after the flip: heard only when sound was just switched on.
    void OnSoundButton();
    // The touch sound before the flip.
    void OnVibrateButton();
    // The camera flashes of the finale become one soft, dim fade (stored as ReduceFlashing).
    void OnReduceFlashingButton();
    // Back to the home scene: the HUD lets go of the background choices; from the completion popup
    // 50 hearts and the ending music stopped first; the load then closes the completion popup,
    // which credits its pending reward.
    void OnHomeButton();

    [[nodiscard]] PopupType OpenedFrom() const { return _popupType; }

private:
    static void ShowPair(Engine::GameObject* on, Engine::GameObject* off, bool value);
    static void PlayTouch();
    PopupType _popupType = PopupType::OutSideGame;
};

}  // namespace UiPopup

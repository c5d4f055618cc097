// The completion popup, first version: the finished doll is celebrated, the player taps the heart
// button during a 5 s countdown, then takes the reward (50 hearts plus one per tap) and the game
// returns home with the next character. The photo, the poses and the video reward come with the
// photo store.
#pragma once
#include "game/screens/UiBase.h"

namespace Engine {
class SkeletonAnimation;
class UiText;
}

namespace UiPopup {

class UiComplete : public UiBase {
public:
    using UiBase::Open;
    static constexpr float kCountdown = 5.0f;  // seconds of heart tapping
    static constexpr int kBaseReward = 50;

    Engine::UiText* title = nullptr;
    Engine::UiText* countText = nullptr;   // taps so far
    Engine::UiText* clockText = nullptr;   // seconds left
    Engine::GameObject* heartButton = nullptr;
    Engine::GameObject* getButton = nullptr;
    Engine::UiText* getText = nullptr;

    Engine::SkeletonAnimation* _anim = nullptr;  // the played character's rig, given by the manager

    // Stage 0 for the character being played (number Level): the heart tapping.
    void SetPhase(int phase);
    // Shows the popup for the finished makeover; raises Level past the character played.
    void Open() override;
    void OnHeartButton();
    // Credits the reward and goes home.
    void OnGetButton();
    // Hides the popup; pending hearts are credited (a scene change closes every popup).
    bool Close() override;

    [[nodiscard]] int Taps() const { return _taps; }
    [[nodiscard]] int PendingHearts() const { return _pending; }

    void Update() override;

private:
    void Credit();
    int _characterId = 0;
    bool _tapping = false;
    int _taps = 0;
    int _pending = 0;
    double _endsAt = 0.0;
};

}  // namespace UiPopup

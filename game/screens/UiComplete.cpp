#include "game/screens/UiComplete.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"
#include "game/core/Format.h"
#include "game/core/Loading.h"
#include "game/data/GameData.h"

namespace UiPopup {

void UiComplete::SetPhase(int phase) {
    if (phase == 0) _characterId = Data::GameData::Level();
}

void UiComplete::Open() {
    UiBase::Open();
    _tapping = true;
    _taps = 0;
    _pending = kBaseReward;
    _endsAt = Engine::Time::Now() + kCountdown;
    // The play scene always plays character number Level: her makeover is now complete.
    if (_characterId >= Data::GameData::Level()) Data::GameData::SetLevel(_characterId + 1);
    if (heartButton) heartButton->SetActive(true);
    if (getButton) getButton->SetActive(false);
    if (countText) countText->SetText("0");
    if (title) title->SetText("Gorgeous! Tap the heart!");
    if (auto* sound = Core::SoundManager::Instance()) sound->PlaySound(Core::SFX::ClapAndCheer, 1.0f, false);
}

void UiComplete::OnHeartButton() {
    if (!_tapping) return;
    ++_taps;
    ++_pending;
    if (countText) countText->SetText(std::to_string(_taps));
    if (auto* sound = Core::SoundManager::Instance()) sound->PlaySound(Core::SFX::Heart, 1.0f, false);
}

void UiComplete::Update() {
    if (!_tapping) return;
    double left = _endsAt - Engine::Time::Now();
    if (clockText) clockText->SetText(Core::Format("{0} s", static_cast<int>(std::ceil(std::max(0.0, left)))));
    if (left > Engine::Time::kEpsilon) return;
    _tapping = false;
    if (heartButton) heartButton->SetActive(false);
    if (getButton) getButton->SetActive(true);
    if (getText) getText->SetText(Core::Format("Get {0}", _pending));
    if (title) title->SetText("Well done!");
    if (clockText) clockText->SetText("");
}

void UiComplete::Credit() {
    if (_pending <= 0) return;
    Data::GameData::AddHeart(_pending);
    _pending = 0;
}

void UiComplete::OnGetButton() {
    if (_tapping) return;
    Credit();
    if (auto* sound = Core::SoundManager::Instance()) sound->PlaySound(Core::SFX::Touch, 1.0f, false);
    if (auto* loading = Core::Loading::Instance()) loading->Load("UI", false);
}

bool UiComplete::Close() {
    Credit();
    _tapping = false;
    return UiBase::Close();
}

}  // namespace UiPopup

#include "game/screens/UiHome.h"

#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"
#include "game/characters/StartingLook.h"
#include "game/core/Format.h"
#include "game/core/Loading.h"
#include "game/data/GameData.h"

namespace UiPopup {

void UiHome::Start() {
    // The character to play gets her starting look the first time she is shown.
    Controller::StartingLook::GiveIfNew(Data::GameData::Level());
    if (dollLabel) dollLabel->SetText(Core::Format("Doll {0}", Data::GameData::Level() + 1));
}

void UiHome::OnPlayButton() {
    if (auto* sound = Core::SoundManager::Instance()) sound->PlaySound(Core::SFX::Touch, 1.0f, false);
    if (auto* loading = Core::Loading::Instance()) loading->Load("Main", true);
}

}  // namespace UiPopup

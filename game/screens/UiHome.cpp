/*
 * Fills the carousel with dolls 0 to Level and keeps the stand, the dolls and the panel buttons in
 * step with it. Start fills the row through LoadCharacter, which ends by calling OnCentered; after
 * that Centering lowers everything during a drag and OnCentered raises the doll that came to rest.
 * The two share no flag: the name of the animation on the stand's track 0 tells them which state
 * the screen is in.
 */
#include "game/screens/UiHome.h"

#include "engine/assets/Assets.h"
#include "engine/carousel/Carousel.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/SafeAreaFitter.h"
#include "game/characters/HomeCharacter.h"
#include "game/core/Loading.h"
#include "game/data/GameData.h"
#include "game/screens/UiManager.h"

namespace UiPopup {
namespace {

// The name of the animation on the stand's track 0, "" when it has none.
const std::string& StandAnimation(Engine::SkeletonGraphic* stand) {
    static const std::string none;
    Engine::AnimationState* state = stand ? stand->AnimationState() : nullptr;
    return state ? state->CurrentAnimationName() : none;
}

void PlayStand(Engine::SkeletonGraphic* stand, const char* name) {
    if (Engine::AnimationState* state = stand ? stand->AnimationState() : nullptr) state->SetAnimation(0, name, false);
}

std::shared_ptr<const Engine::SkeletonData>& SharedStand() {
    static std::shared_ptr<const Engine::SkeletonData> rig;
    return rig;
}

}  // namespace

bool UiHome::LoadStand(std::string& error) {
    auto rig = Engine::SkeletonLoader::Load(Engine::Assets::File("rigs/stand.json"), error);
    if (!rig) return false;
    // Both animations are checked before the rig is shared, so a rig lacking one is dropped and
    // SharedStand keeps what it held.
    for (const char* name : {"up", "down"}) {
        if (!rig->HasAnimation(name)) {
            error = rig->Source() + ": no animation \"" + name + "\" (the stand of the home screen)";
            return false;
        }
    }
    SharedStand() = std::move(rig);
    return true;
}

const std::shared_ptr<const Engine::SkeletonData>& UiHome::StandRig() {
    // After a failed load the pointer is still null, so each later call tries again and logs
    // again.
    if (!SharedStand()) {
        std::string error;
        if (!LoadStand(error)) Engine::Log::Error("UiHome", error);
    }
    return SharedStand();
}

void UiHome::Start() {
    // Where the music comes back after a completed makeover (the photo paused it).
    if (auto* manager = UiManager::Instance()) manager->PlayBgMusic(!Data::GameData::Music());
    LoadCharacter();
}

void UiHome::Update() {
    if (Engine::Input::GetKeyDown(kTestAreaKey)) TestArea();
}

void UiHome::LoadCharacter() {
    _characters.clear();
    if (!scrollSnap || !characterTemplate) {
        Engine::Log::Error("UiHome", "no carousel or doll template to fill");
        return;
    }
    Engine::World& world = GetGameObject().GetWorld();
    // Each doll is made as the next child of the carousel's row: its panel in that place once
    // Setup lays the row out (in one pass, however many dolls there are).
    Engine::Transform* row = &scrollSnap->Content().GetTransform();
    // Level counts from 0 and its own doll is included: at level 2 the loop makes dolls 0, 1 and
    // 2, hence the reserve of 3.
    const int level = Data::GameData::Level();
    _characters.reserve(static_cast<size_t>(level) + 1);
    // New dolls' starting looks land in one commit, however many there are.
    auto stored = Data::GameData::Transaction();
    for (int index = 0; index <= level; ++index) {
        Engine::GameObject* made = characterTemplate(world, row);
        auto* character = made ? made->GetComponent<Controller::HomeCharacter>() : nullptr;
        if (!character) {
            Engine::Log::Error("UiHome", "the doll template makes no HomeCharacter");
            return;
        }
        character->CharacterId = index;
        character->LoadData();
        _characters.push_back(character);
    }
    stored.Commit();
    // Setup runs once the panels exist and startingPanel is set; OnCentered then reads the current
    // panel from the carousel.
    scrollSnap->startingPanel = level;
    scrollSnap->Setup();
    OnCentered();
}

void UiHome::OnCentered() {
    if (!scrollSnap) return;
    const int centred = scrollSnap->CurrentPanel();
    // Done before the stand check below, so the buttons follow the current panel even while the
    // stand is already up. With 3 panels and panel 2 centred, buttons 0 and 1 go off and 2 goes
    // on.
    for (int i = 0; i < scrollSnap->PanelCount(); ++i) {
        Engine::RectTransform* panel = scrollSnap->Panel(i);
        if (auto* button = panel ? panel->GetGameObject().GetComponent<Engine::Button>() : nullptr) {
            button->interactable = i == centred;
        }
    }
    // With "up" on the track the dolls already have their orders; without a stand nothing matches
    // and they are ordered on each call.
    if (StandAnimation(stand) == "up") return;
    PlayStand(stand, "up");
    for (size_t i = 0; i < _characters.size(); ++i) {
        _characters[i]->Center(static_cast<int>(i) == centred, f, duration, ease);
    }
}

void UiHome::Centering() {
    // Movement without a finger on the carousel leaves the stand alone, and the name check makes
    // one drag give its orders once.
    if (!scrollSnap || !scrollSnap->IsDragging() || StandAnimation(stand) == "down") return;
    PlayStand(stand, "down");
    for (Controller::HomeCharacter* character : _characters) character->Center(false, f, duration, ease);
}

void UiHome::OnPlayButton() {
    // The makeover always plays character Level, whichever doll is centred.
    if (auto* loading = Core::Loading::Instance()) loading->Load("Main", true);
}

void UiHome::OnGalleryButton() {
    if (auto* manager = UiManager::Instance()) manager->OpenGallery();
}

void UiHome::OnSettingButton() {
    if (auto* manager = UiManager::Instance()) manager->OpenSetting(UiBase::PopupType::OutSideGame);
}

void UiHome::OnShopButton() {
    if (auto* manager = UiManager::Instance()) manager->OpenShop();
}

void UiHome::TestArea() {
    const auto& sims = Engine::SafeAreaFitter::SimulatedDevices();
    if (sims.empty()) return;
    // Wraps round: with 4 devices SimIdx goes 1, 2, 3, 0. The empty list is turned away above
    // because a remainder by zero is undefined.
    SimIdx = (SimIdx + 1) % static_cast<int>(sims.size());
    Engine::SafeAreaFitter::SetSimulatedDevice(SimIdx);
    Engine::Log::Info("UiHome", "simulated device: ", sims[static_cast<size_t>(SimIdx)].name);
}

}  // namespace UiPopup

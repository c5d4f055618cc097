/*
 * Fills the home screen's carousel with dolls and keeps their heights in step with the stand.
 * LoadCharacter gives the carousel callbacks that make a panel, bind it to a doll and release it,
 * then calls OnCentered. OnCentered and Centering switch the stand's animation and have MoveDolls
 * raise one doll or lower them all. A doll with a panel moves by her own tween, while _moving
 * records those without: Release turns a tween into a record and Bind turns it back, so a movement
 * outlives its panel. The code relies on at most one record per doll.
 */
#include "game/screens/UiHome.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/carousel/Carousel.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "engine/time/Time.h"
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
    // Both names are checked before the rig is stored, so a rig lacking one never replaces the rig
    // already held.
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
    // A failed load leaves the slot empty, so each later call tries again and logs again.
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
    // Reset before Setup, whose Bind calls read all three: with _centred at -1 no button is live
    // until OnCentered, and with _raised at -1 and no records each doll is placed at kDownY.
    _centred = -1;
    _raised = -1;
    _moving.clear();
    if (!scrollSnap || !characterTemplate) {
        Engine::Log::Error("UiHome", "no carousel or doll template to fill");
        return;
    }
    const int level = Data::GameData::Level();
    // Panel numbers are doll ids counted from 0: Level 3 gives four panels, 0 to 3, and starts on
    // panel 3.
    scrollSnap->startingPanel = level;
    // The dolls shown first get their starting looks (a store from before they were kept) in
    // one commit; a doll coming into view later gets hers in a commit of her own.
    auto stored = Data::GameData::Transaction();
    scrollSnap->Setup({.count = level + 1,
                       .make = [this](Engine::World& world, Engine::Transform* parent) {
                           Engine::GameObject* made = characterTemplate(world, parent);
                           if (made && !made->GetComponent<Controller::HomeCharacter>()) {
                               Engine::Log::Error("UiHome", "the doll template makes no HomeCharacter");
                           }
                           // Returned even without the component: Bind and Release skip such a
                           // panel, and Character answers null for it.
                           return made;
                       },
                       .bind = [this](Engine::RectTransform& panel, int id) { Bind(panel, id); },
                       .release = [this](Engine::RectTransform& panel, int id) { Release(panel, id); }});
    stored.Commit();
    OnCentered();
}

int UiHome::DollCount() const { return scrollSnap ? scrollSnap->PanelCount() : 0; }

Controller::HomeCharacter* UiHome::Character(int id) const {
    Engine::RectTransform* panel = scrollSnap ? scrollSnap->Panel(id) : nullptr;
    return panel ? panel->GetGameObject().GetComponent<Controller::HomeCharacter>() : nullptr;
}

std::vector<Controller::HomeCharacter*> UiHome::Characters() const {
    std::vector<Controller::HomeCharacter*> out;
    if (!scrollSnap) return out;
    for (int i = scrollSnap->FirstPanelShown(); i <= scrollSnap->LastPanelShown(); ++i) {
        if (Controller::HomeCharacter* c = Character(i)) out.push_back(c);
    }
    return out;
}

float UiHome::Destination(int id) const { return id == _raised ? _raisedTo : Controller::HomeCharacter::kDownY; }

// A record from -400 to -120 over 0.35 s, begun at 10.0, gives k = 0.5 at 10.175 and so a height
// of -260. The clamp holds the end height after arrival, and zero seconds counts as arrived
// instead of dividing by zero. Without a record the doll is taken to be at her destination.
float UiHome::HeightOf(int id, double now) const {
    for (const Moving& m : _moving) {
        if (m.id != id) continue;
        const double k = m.seconds > 0.0f ? std::clamp((now - m.t0) / m.seconds, 0.0, 1.0) : 1.0;
        return m.from + (m.to - m.from) * static_cast<float>(k);
    }
    return Destination(id);
}

// A record may go only when HeightOf would answer the same without it: its time is over, within
// kEpsilon, and it ends at the doll's current destination. One that ends elsewhere stays, or the
// doll would jump when next bound.
void UiHome::ForgetArrived(double now) {
    std::erase_if(_moving, [&](const Moving& m) {
        return now >= m.t0 + m.seconds - Engine::Time::kEpsilon && m.to == Destination(m.id);
    });
}

void UiHome::Bind(Engine::RectTransform& panel, int id) {
    auto* character = panel.GetGameObject().GetComponent<Controller::HomeCharacter>();
    if (!character) return;
    character->CharacterId = id;
    character->LoadData();
    const double now = Engine::Time::Now();
    // Height first, then the rest of the way: for a record from -400 to -120 over 0.35 s, taken
    // over halfway, she is set to -260 and Center gets the remaining 0.175 s.
    character->SetHeight(HeightOf(id, now));
    for (const Moving& m : _moving) {
        if (m.id != id) continue;
        const float left = static_cast<float>(m.t0 + m.seconds - now);
        if (left > 0.0f && m.to != m.from) {
            const bool up = m.to != Controller::HomeCharacter::kDownY;
            character->Center(up, m.to, left, ease);
        }
    }
    // The panel's tween carries the movement from here on; a record left behind would be doubled
    // by the next Release.
    std::erase_if(_moving, [id](const Moving& m) { return m.id == id; });
    if (auto* button = panel.GetGameObject().GetComponent<Engine::Button>()) button->interactable = id == _centred;
}

void UiHome::Release(Engine::RectTransform& panel, int id) {
    auto* character = panel.GetGameObject().GetComponent<Controller::HomeCharacter>();
    if (!character) return;
    // She leaves the view: where she stands and how long her movement still takes go with her.
    const double now = Engine::Time::Now();
    const Engine::TweenPtr& tween = character->MoveTween();
    const bool moving = tween && tween->IsActive();
    const float left = moving ? std::max(0.0f, tween->Def().duration - static_cast<float>(tween->Elapsed())) : 0.0f;
    const float y = character->Height();
    const float to = moving ? Destination(id) : y;
    // A running movement would still take this frame's step: she stands where it put her a frame
    // ago. One made in this frame has not started.
    const double at = moving && tween->GetState() == Engine::Tween::State::Running ? now - Engine::Time::DeltaTime() : now;
    // A doll resting at her destination needs no record, since HeightOf falls back to that height.
    if (y != Destination(id) || to != Destination(id)) _moving.push_back({id, y, to, at, left});
}

void UiHome::MoveDolls(int raised) {
    const double now = Engine::Time::Now();
    // Dolls without a panel go on from where they stand to where this move sends them; the one
    // raised before leaves the top even when she is out of view.
    const auto unlisted = [&](int id) {
        return id >= 0 && !Character(id) && std::none_of(_moving.begin(), _moving.end(), [id](const Moving& m) { return m.id == id; });
    };
    // This and the next addition need the old _raised, so they come before it is reassigned. Zero
    // seconds marks a doll at rest, whose height HeightOf reads from `to`.
    if (_raised != raised && unlisted(_raised)) _moving.push_back({_raised, _raisedTo, _raisedTo, now, 0.0f});
    if (_raised != raised && unlisted(raised)) {
        const float down = Controller::HomeCharacter::kDownY;
        _moving.push_back({raised, down, down, now, 0.0f});
    }
    for (Moving& m : _moving) {
        // Read before the other fields change, since HeightOf works from this same record. A doll
        // halfway from -400 to -120 who is sent down again starts at -260 instead of jumping to an
        // end.
        m.from = HeightOf(m.id, now);
        m.to = m.id == raised ? f : Controller::HomeCharacter::kDownY;
        m.t0 = now;
        m.seconds = duration;
    }
    // Set before ForgetArrived, which compares each record with Destination and so needs the new
    // target.
    _raised = raised;
    _raisedTo = f;
    ForgetArrived(now);
    for (Controller::HomeCharacter* character : Characters()) {
        character->Center(character->CharacterId == raised, f, duration, ease);
    }
}

void UiHome::OnCentered() {
    if (!scrollSnap) return;
    // The buttons come before the stand check, so they follow the centred panel even when the
    // stand is already at "up" and the rest is skipped.
    _centred = scrollSnap->CurrentPanel();
    for (int i = scrollSnap->FirstPanelShown(); i <= scrollSnap->LastPanelShown(); ++i) {
        Engine::RectTransform* panel = scrollSnap->Panel(i);
        if (auto* button = panel ? panel->GetGameObject().GetComponent<Engine::Button>() : nullptr) {
            button->interactable = i == _centred;
        }
    }
    if (StandAnimation(stand) == "up") return;
    PlayStand(stand, "up");
    MoveDolls(_centred);
}

void UiHome::Centering() {
    // The check for "down" turns repeated calls during one drag into a single move. With no stand
    // the name is "", so the dolls are sent down at each call.
    if (!scrollSnap || !scrollSnap->IsDragging() || StandAnimation(stand) == "down") return;
    PlayStand(stand, "down");
    MoveDolls(-1);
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
    // Steps before it applies: from 0 the first press shows entry 1, and with four entries 3 wraps
    // to 0.
    SimIdx = (SimIdx + 1) % static_cast<int>(sims.size());
    Engine::SafeAreaFitter::SetSimulatedDevice(SimIdx);
    Engine::Log::Info("UiHome", "simulated device: ", sims[static_cast<size_t>(SimIdx)].name);
}

}  // namespace UiPopup

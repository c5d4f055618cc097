/*
 * Drives the makeover from step to step: it keeps the current step in _step, saves it per
 * character, and brings the camera, lists, buttons and step bar in line with it. Start ends in
 * LoadData, which restores the saved step and sets the scene up for it; after that the next,
 * previous and okay handlers move it on or back through SetStep. Lists change by sliding down and
 * up again, and the upward slide reads _step only when it starts, so a handler may begin the slide
 * before it sets the new step. The next button is offered by comparing the step with the highest
 * one stored for the character.
 */
#include "game/makeover/GameManager.h"

#include <algorithm>
#include <cctype>

#include "engine/fx/ParticleEffect.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scratch/ScratchCard.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/SoundManager.h"
#include "game/characters/Character.h"
#include "game/core/Format.h"
#include "game/core/Loading.h"
#include "game/core/PlayHud.h"
#include "game/core/Popups.h"
#include "game/core/Port.h"
#include "game/data/CharacterData.h"
#include "game/data/GameData.h"
#include "game/data/Steps.h"
#include "game/makeover/MoveObjectWithMouse.h"
#include "game/makeover/ObjectHelpers.h"
#include "game/makeover/StepBar.h"
#include "game/services/HandleAnalytics.h"
#include "game/wardrobe/ItemScroller.h"

namespace Controller {
namespace {

// The one-piece rule skips the bottom's step: next from the top's step and previous from the
// step after the bottom's jump over it.
constexpr int kTopStep = Steps::StepOf(Steps::kTopPart);
// The top is step 5 + 7 = 12 and the bottom step 13, so with a one-piece worn next goes from 12 to
// 14 and previous from 14 to 12.
constexpr int kBottomStep = Steps::StepOf(Steps::kBottomPart);

// Works byte by byte; the cast to unsigned char is needed because std::tolower is undefined for
// negative values, which a plain char may hold.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The lists of the steps around `step` (the one before, for the previous button, up to two on,
// as a worn one-piece skips the bottoms) have their icons decoded off the frame loop, so that a
// list never stalls a frame the first time it shows them. Only those: every part's icons at
// once would hold tens of megabytes of pixels that no list shows yet.
void PreloadListArt(int step) {
    const Data::CharacterData& catalogue = Data::CharacterData::Shared();
    std::vector<std::string> art{"icons/icon_null"};
    // At step 20 this covers 19 to 22: two dressing lists, the background thumbnails at 21, and
    // nothing for 22. At step 3 the range 7 to 5 is empty, so only icon_null is preloaded.
    for (int s = std::max(step - 1, Steps::kFirstDressing); s <= step + 2; ++s) {
        if (s == Steps::kBackground) {
            for (const std::string& thumb : catalogue.bgUi) art.push_back(Data::CharacterData::ThumbnailArt(thumb));
        }
        // IsDressing comes first so that PartOf is not negative when it is cast to size_t; the
        // size check then covers a catalogue with fewer parts than steps.
        if (!Steps::IsDressing(s) || static_cast<size_t>(Steps::PartOf(s)) >= catalogue.data.size()) continue;
        for (const Data::CharacterDataInfo& info : catalogue.data[static_cast<size_t>(Steps::PartOf(s))].data) {
            art.push_back(Data::CharacterData::IconArt(Steps::PartOf(s), info.icon));
        }
    }
    Engine::TextureCache::Preload(art);
}

}  // namespace

// The key for stored steps and parts; without a character the stored level stands in for it.
int GameManager::Id() const { return character ? character->CharacterId : Data::GameData::Level(); }

// Stores the step, then tells the step bar and preloads the lists near it. The highest step only
// rises: going back from 12 to 9 stores 9 as current and leaves 12 as highest, which is what lets
// the next button show again.
void GameManager::SetStep(int v) {
    _step = v;
    // The current and the highest step land together: a kill between two commits would leave
    // the current step above the highest.
    const int highest = std::max(Data::GameData::GetStep(Id()), v);  // read before the current step moves
    {
        auto t = Data::GameData::Transaction();
        Data::GameData::SetCurrentStep(Id(), v);
        Data::GameData::SetStep(Id(), highest);
        t.Commit();
    }
    if (stepBar) stepBar->OnStepChanged(v);
    PreloadListArt(v);
}

void GameManager::Start() {
    Engine::Input::SetMultiTouchEnabled(false);
    if (scratchMask) scratchMask->SetInputEnabled(false);
    _canRunRandomAnim = true;
    // Old tweens go before LoadData, which starts new scroller and button tweens in these same
    // fields.
    for (Engine::TweenPtr* t : {&_scrollerTween, &_buttonTween, &_washingTween, &_soapTween, &_scaleTweenSkinCareIcon,
                                &_scaleTweenItem, &_creamTween}) {
        KillTween(*t);
    }
    LoadData();
}

// Rebuilds the scene from the saved step alone, so each object's state follows from a comparison
// with the step at which it comes or goes. The SetStep call writes the same current step back, but
// also sets _step, informs the bar and starts the preload.
void GameManager::LoadData() {
    if (character) character->LoadData();
    const int id = Id();
    SetStep(Data::GameData::GetCurrentStep(id));
    const int step = _step;
    if (step < Data::GameData::GetStep(id)) ActiveButtonNext(true);
    if (step > Steps::kFirstDressing && step <= Steps::kLastDressing) ActiveButtonPrevious(true);
    SetActive(brush, step < Steps::kMaskOff);

    if (step < Steps::kComb) {
        // The hair stays dirty until the comb step. The record is looked up by the stored hair
        // item's name, and a hair without a record leaves the dirty-hair object as it was.
        if (const Controller::DirtyHair* record = DirtyHair(Data::GameData::GetCharacterPart(id, Steps::kHairPart)); record && dirtyHair) {
            dirtyHair->sprite = record->dirtyHair;
            dirtyHair->GetGameObject().SetActive(true);
            Engine::Transform* parent = dirtyHair->GetTransform().Parent();
            // The record's position is an offset from the parent's world position, or from the
            // origin when there is no parent.
            Engine::Vector3 base = parent ? parent->Position() : Engine::Vector3{};
            dirtyHair->GetTransform().SetPosition(base + record->position);
        }
    } else {
        SetActive(dirtyHair, false);
    }

    // The bar has one stage of 7 care steps and one of 14 dressing steps; the background step also
    // takes 14 here, but its bar is hidden below.
    int total = Steps::kSkinCareCount;
    if (step >= Steps::kFirstDressing) {
        SetActive(scratchMask, false);
        SetActive(skinCare, false);
        total = Steps::kDressingCount;
    }
    if (stepBar) stepBar->Init(total);
    SetActive(dirtyFace, step < Steps::kFoam);

    if (Steps::IsDressing(step)) {
        ZoomCamera(Steps::IsFaceStep(step), !Steps::IsFaceStep(step), nullptr);
        MoveScrollerDown([this] { MoveScrollerUp(true, nullptr); });
    } else if (step >= Steps::kBackground) {
        if (stepBar) stepBar->GetGameObject().SetActive(false);
        MoveScrollerUp(false, nullptr);
        // Passing an update callback makes ZoomCamera leave out its own Move call, so StayPoint
        // alone places the character here.
        ZoomCamera(false, false, [this] {
            if (character) character->StayPoint(false);
        });
    } else {
        SetUpSkinCare(step);
    }

    if (Core::Loading* loading = Core::Loading::Instance()) SetActive(loading->LoadingGo(), false);
}

void GameManager::LogPlay(const std::string& child) {
    if (auto* a = Plugins::HandleAnalytics::Instance()) a->LogEventWithVersion("PLAY", child);
}

// Leaves the step-complete panel. Above step 7 the step advances first, so 20 becomes 21 and the
// background list comes up; at exactly 7 the number stays and the bar changes to the dressing
// stage.
void GameManager::OnOkayButton() {
    if (auto* sound = Core::SoundManager::Instance()) sound->StopSoundWipe();
    if (stepBar) stepBar->stepComplete = false;
    if (_step > Steps::kFirstDressing) {
        SetStep(_step + 1);
        if (_step > Steps::kLastBarStep) {
            if (stepBar) stepBar->GetGameObject().SetActive(false);
            if (character) character->StayPoint(true);
            MoveScrollerUp(false, nullptr);
            LogPlay(Core::Format("{0:000}_{1}", Id() + 1, Plugins::HandleAnalytics::PLAY_DRESS_COMPLETED[1]));
            return;
        }
    }
    if (_step == Steps::kFirstDressing) {
        ZoomCamera(true, false, nullptr);
        if (stepBar) stepBar->Init(Steps::kDressingCount);
    }
    MoveScrollerUp(true, nullptr);
    if (_step > Steps::kFirstDressing) ActiveButtonPrevious(true);
}

void GameManager::OnNextButton() {
    const int s = _step;
    KillTween(_scrollerTween);
    KillTween(_buttonTween);
    if (s < Steps::kLastDressing) {
        LogPlay(Core::Format("{0:000}_{1}_{2:00}_{3}", Id() + 1, Plugins::HandleAnalytics::PLAY_STEP_NEXT[1], s,
                             Plugins::HandleAnalytics::PLAY_STEP_NEXT[2]));
        // Zooming for s + 1 also holds when a one-piece skips the bottom, as 13 and 14 both lie
        // past the last face step, 11.
        ZoomCamera(Steps::IsFaceStep(s + 1), !Steps::IsFaceStep(s + 1), nullptr);
        MoveScrollerDown([this] { MoveScrollerUp(true, nullptr); });
    } else if (s == Steps::kLastDressing) {
        ActiveButtonPrevious(false);
        MoveScrollerDown(nullptr);
        // The step stays at 20 while the panel is up; the okay button is what moves it to 21.
        StepComplete();
        if (stepBar) stepBar->Complete(true);
    } else {
        if (auto* popups = Core::Port<Core::Popups>::Get()) popups->ShowCompletion(character ? character->Anim() : nullptr);
        MoveScrollerDown(nullptr);
        ActiveButtonPrevious(false);
    }
    if (s < Steps::kLastDressing) SetStep(s == kTopStep && character && character->isWearingJumpSuit ? kBottomStep + 1 : s + 1);
    // SetStep has already raised the highest step, so arriving at 12 for the first time slides the
    // button out, while 10 with a highest of 12 keeps it in.
    ActiveButtonNext(_step < Data::GameData::GetStep(Id()));
    if (s < Steps::kLastDressing && _step > Steps::kFirstDressing) ActiveButtonPrevious(true);
}

void GameManager::OnPreviousButton() {
    const int s = _step;
    KillTween(_scrollerTween);
    KillTween(_buttonTween);
    // At the first dressing step there is no earlier list to go to, so the step bar is shown and
    // the number stays as it is.
    if (s <= Steps::kFirstDressing) {
        if (stepBar) {
            stepBar->GetGameObject().SetActive(true);
            stepBar->Complete(false);
        }
    } else {
        LogPlay(Core::Format("{0:000}_{1}_{2:00}_{3}", Id() + 1, Plugins::HandleAnalytics::PLAY_STEP_PREVIOUS[1], s,
                             Plugins::HandleAnalytics::PLAY_STEP_PREVIOUS[2]));
        int next = s == kBottomStep + 1 ? (character && character->isWearingJumpSuit ? kTopStep : kBottomStep) : s - 1;
        SetStep(next);
        if (next <= Steps::kLastBarStep && stepBar) {
            stepBar->GetGameObject().SetActive(true);
            stepBar->Complete(false);
        }
    }
    const int t = _step;
    ZoomCamera(Steps::IsFaceStep(t), !Steps::IsFaceStep(t), nullptr);
    // The step is read when the slide ends, and the list comes back only for steps past skin care.
    MoveScrollerDown([this] {
        if (_step > Steps::kLastSkinCare) MoveScrollerUp(true, nullptr);
    });
    if (t < Data::GameData::GetStep(Id())) ActiveButtonNext(true);
    ActiveButtonPrevious(t > Steps::kFirstDressing);
}

// Stores the item name s as the choice for the current step's body part, with an effect and a
// pose; the null icon clears the part and plays neither.
void GameManager::SkinCare(const std::string& s) {
    const int t = _step;
    if (s == "icon_null" || s == "ICON_NULL") {
        Data::GameData::SetCharacterPart(Id(), Steps::PartOf(t), "");
        return;
    }
    if (_canRunRandomAnim && character && character->Anim()) {
        // The same n names both halves of the move: 2 plays idle_to_pose2, then pose2_to_idle,
        // then the looping idle. The flag is set again only after the second half, so items picked
        // meanwhile are stored without restarting the pose.
        int n = Engine::Random::Range(1, 4);
        Engine::AnimationState* state = character->Anim()->AnimationState();
        if (auto pose = state->SetAnimation(Core::Format("idle_to_pose{0}", n), false)) {
            pose->Complete.Add([this, state, n](Engine::TrackEntry&) {
                if (auto back = state->SetAnimation(Core::Format("pose{0}_to_idle", n), false)) {
                    back->Complete.Add([this, state](Engine::TrackEntry&) {
                        state->SetAnimation("idle", true);
                        _canRunRandomAnim = true;
                    });
                }
            });
        }
    }
    _canRunRandomAnim = false;
    if (Steps::IsFaceStep(t)) {
        if (character && character->clickFx) character->clickFx->Play();
    } else if (character) {
        character->PlayClickFx();
    }
    Data::GameData::SetCharacterPart(Id(), Steps::PartOf(t), s);
}

// Size 5.5 is the close view and 8 the wide one. The character is moved only when no update
// callback is given, and without a camera neither happens.
void GameManager::ZoomCamera(bool zoomIn, bool moveCharacterUp, std::function<void()> onUpdate) {
    if (!cam) return;
    auto t = Engine::TweenCameraSize(cam, zoomIn ? 5.5f : 8.0f, {.duration = 0.5f, .ease = Engine::Ease::Linear});
    if (onUpdate) {
        t->OnUpdate(std::move(onUpdate));
    } else if (character) {
        character->Move(moveCharacterUp ? -1.0f : -3.0f);
    }
}

void GameManager::MoveScrollerDown(std::function<void()> onComplete) {
    if (!scrollerParent) {
        // With no scroller to move, the callback still runs so that the caller's sequence goes on.
        if (onComplete) onComplete();
        return;
    }
    _scrollerTween = Engine::UiTweens::AnchorPosY(scrollerParent, -790.0f, {.duration = 0.25f, .ease = Engine::Ease::Linear});
    _scrollerTween->OnComplete([this, onComplete] {
        // The finished tween is dropped before the callback runs, because the callback may call
        // MoveScrollerUp, which stores a new tween in this field; killing afterwards would stop
        // that one.
        KillTween(_scrollerTween);
        if (onComplete) onComplete();
    });
}

void GameManager::MoveScrollerUp(bool item, std::function<void()> onComplete) {
    if (!scrollerParent) return;
    _scrollerTween = Engine::UiTweens::AnchorPosY(scrollerParent, 150.0f, {.duration = 0.25f, .ease = Engine::Ease::Linear});
    // The list is filled when the slide starts, not when it is requested, so it shows the step set
    // in between: at step 9 it loads part 2.
    _scrollerTween->OnStart([this, item] {
        SetActive(itemScroller, item);
        SetActive(bgScroller, !item);
        if (!item) {
            if (auto* hud = Core::PlayHud::Instance()) hud->ActiveSetFx(character);
        } else if (itemScroller) {
            itemScroller->ClearData();
            int part = Steps::PartOf(_step);
            int count = characterData ? characterData->ItemCount(part) : 0;
            itemScroller->Init(count, _step);
        }
    });
    _scrollerTween->OnComplete([this, onComplete] {
        KillTween(_scrollerTween);
        if (onComplete) onComplete();
    });
}

void GameManager::ActiveButtonNext(bool moveIn) {
    if (!nextStepButton) return;
    _buttonTween = Engine::UiTweens::AnchorPosX(nextStepButton, moveIn ? -100.0f : 225.0f, {.duration = 0.15f, .ease = Engine::Ease::Linear});
}

void GameManager::ActiveButtonPrevious(bool moveIn) {
    if (!previousStepButton) return;
    _buttonTween = Engine::UiTweens::AnchorPosX(previousStepButton, moveIn ? 100.0f : -225.0f, {.duration = 0.15f, .ease = Engine::Ease::Linear});
}

void GameManager::StepComplete() {
    if (auto* hud = Core::PlayHud::Instance()) hud->StepComplete();
}

Engine::ListView* GameManager::ItemListView() const { return itemScroller ? itemScroller->scroller.Get() : nullptr; }

// Compares sprite names without regard to case. The result points into dirtyHairs, so it must not
// be kept across a change to that list; it is null when nothing matches.
const Controller::DirtyHair* GameManager::DirtyHair(const std::string& s) const {
    const std::string want = Lower(s);
    for (const auto& record : dirtyHairs) {
        if (record.dirtyHair && Lower(record.dirtyHair->Name()) == want) return &record;
    }
    return nullptr;
}

}  // namespace Controller

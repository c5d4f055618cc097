// The skin-care half of the makeover controller: each skin-care step's set-up (the same pieces
// whether the step is arrived at or resumed), the end of a step, and the per-frame input of the
// care tools with each step's completion test.
#include "game/makeover/GameManager.h"

#include "engine/fx/FrameAnimator.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scratch/ScratchCard.h"
#include "engine/ui/UiImage.h"
#include "game/audio/SoundManager.h"
#include "game/characters/Character.h"
#include "game/core/Format.h"
#include "game/core/GameUtils.h"
#include "game/data/GameData.h"
#include "game/data/Steps.h"
#include "game/makeover/FaceDot.h"
#include "game/makeover/MoveObjectWithMouse.h"
#include "game/makeover/ObjectHelpers.h"
#include "game/makeover/StepBar.h"
#include "game/services/HandleAnalytics.h"

namespace Controller {
namespace {

// "TRUOC" replaced by "SAU": the combed form of a hair.
std::string Combed(std::string id) {
    // The search is case-sensitive and only the first match is replaced. An id without "TRUOC"
    // comes back unchanged, so combing an already combed id does no harm.
    size_t at = id.find("TRUOC");
    if (at != std::string::npos) id.replace(at, 5, "SAU");
    return id;
}

}  // namespace

// The scratch surface of a step: none, the foam the washing brought up (as the scene built it),
// the face mask, or the dirty hair of the stored hair item.
enum class GameManager::Surface { None, Foam, Mask, Hair };
// How the surface starts: as it is, fully erased (nothing shows yet), fully covered.
enum class GameManager::SurfaceStart { Keep, Erased, Covered };

// One row of the step table. Tool and brush are pointers to members of GameManager, so one static
// table can name them before a controller exists, and they are resolved through `this` at the time
// of use.
struct GameManager::SkinCareStep {
    int icon;  // element of skinCareIconSprites; -1: the panel hides
    MoveObjectWithMouse* GameManager::*tool;
    Surface surface;
    Engine::ScratchMode mode;
    Engine::SpritePtr GameManager::*brush;
    SurfaceStart start;
};

// The rows are indexed by the step number, so their order must match the numbering in Steps.h; a
// new skin-care step needs its row at the same index.
const GameManager::SkinCareStep& GameManager::SkinCareRow(int step) {
    using Engine::ScratchMode;
    static const SkinCareStep kRows[Steps::kSkinCareCount] = {
        /* needle   */ {0, &GameManager::needle, Surface::None, ScratchMode::Erase, nullptr, SurfaceStart::Keep},
        /* cream    */ {1, &GameManager::cream, Surface::None, ScratchMode::Erase, nullptr, SurfaceStart::Keep},
        /* wash     */ {-1, nullptr, Surface::None, ScratchMode::Erase, nullptr, SurfaceStart::Keep},
        /* foam     */ {2, &GameManager::sponge, Surface::Foam, ScratchMode::Erase, &GameManager::spongeBrushTexture, SurfaceStart::Keep},
        /* mask on  */ {3, &GameManager::brush, Surface::Mask, ScratchMode::PaintBack, &GameManager::stickMaskBrushTexture, SurfaceStart::Erased},
        /* mask off */ {4, &GameManager::sponge, Surface::Mask, ScratchMode::Erase, &GameManager::spongeBrushTexture, SurfaceStart::Keep},
        /* comb     */ {5, &GameManager::comb, Surface::Hair, ScratchMode::Erase, &GameManager::combBrushTexture, SurfaceStart::Covered},
    };
    // Given for a step outside skin care: no icon, tool or surface. Callers can therefore ask for
    // any step without a range check of their own.
    static const SkinCareStep kNone{-1, nullptr, Surface::None, ScratchMode::Erase, nullptr, SurfaceStart::Keep};
    return Steps::IsSkinCare(step) ? kRows[step] : kNone;
}

// Null is a normal answer here, as the washing's row has no tool, so callers must test for it.
MoveObjectWithMouse* GameManager::ToolOf(int step) const {
    const SkinCareStep& row = SkinCareRow(step);
    return row.tool ? this->*row.tool : nullptr;
}

// An index outside the list leaves the icon as it was. An empty sprite in the list disables the
// image instead, and the native size is taken last because it depends on the sprite just set.
void GameManager::SetIcon(int k) {
    if (!skinCareIcon || k < 0 || k >= static_cast<int>(skinCareIconSprites.size())) return;
    skinCareIcon->sprite = skinCareIconSprites[static_cast<size_t>(k)];
    skinCareIcon->SetEnabled(skinCareIcon->sprite != nullptr);
    skinCareIcon->SetNativeSize();
}

// Hides the panel for a row without an icon but does not switch it on for the others;
// OnSkinCareNextButton does that before it calls here.
void GameManager::ShowSkinCareStep(int step, bool resuming) {
    const SkinCareStep& row = SkinCareRow(step);
    if (row.icon < 0) {
        SetActive(skinCare, false);
    } else {
        SetIcon(row.icon);
    }
    ShowSurface(row, resuming);
}

// Prepares the scratch surface in the row's way. Only the mask and the hair bring a picture and a
// position of their own; the foam keeps the sprite and place it already has and only gets full
// alpha.
void GameManager::ShowSurface(const SkinCareStep& row, bool resuming) {
    // Set ahead of the early returns, so a step without a surface, or with another one, also
    // switches the fringe copy off.
    SetActive(fringeOverMask, row.surface == Surface::Mask);
    if (row.surface == Surface::None) return;
    // The type is written with its namespace because the method DirtyHair hides that name inside
    // this class.
    const Controller::DirtyHair* picture = nullptr;
    if (row.surface == Surface::Mask) picture = &mask;
    if (row.surface == Surface::Hair) {
        picture = DirtyHair(Data::GameData::GetCharacterPart(Id(), Steps::kHairPart));
        if (!picture) return;  // a hair without a dirty record leaves the comb nothing to scratch
    }
    if (scratchSprite) {
        scratchSprite->color.a = 1.0f;
        if (picture) {
            scratchSprite->GetGameObject().SetActive(true);
            scratchSprite->sprite = picture->dirtyHair;
            scratchSprite->GetTransform().SetPosition(picture->positionScratch);
        }
    }
    if (!scratchMask) return;
    if (picture) scratchMask->GetGameObject().SetActive(true);
    // The mask is painted on, so it starts fully erased and the erased fraction falls as the brush
    // works. Taking the mask off keeps the surface as it is, since Release has just covered it
    // completely.
    if (row.start == SurfaceStart::Erased) scratchMask->EraseAll();
    if (row.start == SurfaceStart::Covered) scratchMask->CoverAll();
    // The foam takes the sponge from the release that ends the washing; a resumed foam step has
    // no washing, so it takes it at once.
    if (row.surface != Surface::Foam || resuming) scratchMask->SetInputEnabled(true);
    scratchMask->SetMode(row.mode);
    if (row.brush) scratchMask->SetBrush(this->*row.brush);
}

// Rebuilds on screen what the earlier steps would have left behind when play resumes in the middle
// of skin care. Arriving from the step before goes through OnSkinCareNextButton instead, so a
// change to what a step shows usually concerns both.
void GameManager::SetUpSkinCare(int step) {
    const int n = FaceDotLength();
    auto dot = [this](int i) { return faceDots[static_cast<size_t>(i)]; };
    if (step == Steps::kComb && character) {
        // Shown only, not stored: the comb step stores the combed hair when it ends.
        character->SetData(Steps::kHairPart, Combed(Data::GameData::GetCharacterPart(Id(), Steps::kHairPart)), true);
    }
    // The overlay is looked up by the stored hair, not by the one just put on the character, so
    // the dirty picture is still found and lies over the combed hair.
    ShowSkinCareStep(step, /*resuming=*/true);
    switch (step) {
        case Steps::kNeedle:
            for (int i = 0; i < n; ++i) {
                SetActive(dot(i)->acneBorder, true);
                SetActive(dot(i)->acne, true);
                SetActive(dot(i)->circle, true);
            }
            break;
        case Steps::kCream:
            // The last dot is left out, as it is in OnSkinCareNextButton when the cream step is
            // arrived at: with 5 dots, 0 to 3 get a circle.
            for (int i = 0; i < n - 1; ++i) {
                SetActive(dot(i)->acneBorder, true);
                SetActive(dot(i)->circle, true);
            }
            break;
        case Steps::kWash:
            SetActive(washingHand, true);
            for (int i = 0; i < n; ++i) {
                SetActive(dot(i)->acneBorder, true);
                // The cream step is already behind, so its dabs are shown at full size for the
                // washing to fade.
                if (dot(i)->cream) dot(i)->cream->GetTransform().SetLocalScale(Engine::Vector3::One());
            }
            break;
        case Steps::kFoam:
        case Steps::kMaskOn:
        case Steps::kMaskOff:
            // The borders stay on until the mask covers the face. Release hides them at that
            // moment, so a resumed mask-off step has them off too.
            for (int i = 0; i < n; ++i) SetActive(dot(i)->acneBorder, step != Steps::kMaskOff);
            break;
        default:
            break;
    }
}

// The stored flag is read first, so a step that reports success twice, as the foam does when its
// goal is reached and again at the button, writes it only once.
void GameManager::MarkSkinCareSuccess(int step) {
    if (Steps::IsSkinCare(step) && !Data::GameData::GetSkinCareHintDone(step)) Data::GameData::SetSkinCareHintDone(step);
}

// Ends the current step and sets up the next one. It is reached from the button and also directly
// from the washing, the mask painting and the comb. _step keeps its old value until the last line,
// so whatever runs before that still sees the step that is ending.
void GameManager::OnSkinCareNextButton() {
    const int s = _step;
    MarkSkinCareSuccess(s);
    if (auto* sound = Core::SoundManager::Instance()) {
        sound->StopSoundWipe();
        sound->StopSound(Core::SFX::WashFace);
    }
    SetActive(skinCareNextButton, false);
    // Switched on before the next step's row is shown, so that the washing's row can hide it
    // again. After the comb it stays off.
    SetActive(skinCare, s < Steps::kLastSkinCare);
    _stepCompleted = false;
    const int n = FaceDotLength();
    switch (s) {
        case Steps::kNeedle:
            for (int i = 0; i < n - 1; ++i) {
                FaceDot* d = faceDots[static_cast<size_t>(i)];
                if (d->Collider) d->Collider->SetEnabled(true);
                SetActive(d->circle, true);
            }
            break;
        case Steps::kCream:
            SetActive(washingHand, true);
            break;
        case Steps::kMaskOn:
            SetActive(brush, false);
            break;
        case Steps::kMaskOff:
            SetActive(dirtyHair, false);
            break;
        case Steps::kComb:
            SetActive(scratchMask, false);
            if (stepBar) stepBar->StepComplete();
            StepComplete();
            break;
        default:
            break;
    }
    // After the comb, s + 1 is 7, which is no skin-care step, so nothing is set up here.
    if (Steps::IsSkinCare(s + 1)) ShowSkinCareStep(s + 1, /*resuming=*/false);
    SetStep(s + 1);
}

// Marks the goal as reached without changing the step. While the button shows, Update returns at
// once, so the tools get no input until OnSkinCareNextButton moves on.
void GameManager::ActiveSkinCareNextButton() {
    MarkSkinCareSuccess(_step);
    SetActive(skinCare, false);
    SetActive(skinCareNextButton, true);
}

// ---- Skin-care input ----

Engine::GameObject* GameManager::Needle() const { return needle ? &needle->GetGameObject() : nullptr; }
Engine::GameObject* GameManager::Cream() const { return cream ? &cream->GetGameObject() : nullptr; }

// The tool is looked up by the current step, so a caller that also changes the step must hide the
// tool first; afterwards the next step's tool would be scaled instead. Running tweens are killed
// so that a quick press and release do not pull the same scale two ways.
void GameManager::ActiveItemSkinCare(bool show) {
    KillTween(_scaleTweenSkinCareIcon);
    if (skinCareIcon) {
        _scaleTweenSkinCareIcon = Engine::TweenScale(skinCareIcon->GetTransform(), show ? 0.0f : 1.0f,
                                                     {.duration = 0.1f, .ease = Engine::Ease::Linear});
        _scaleTweenSkinCareIcon->OnComplete([this] { KillTween(_scaleTweenSkinCareIcon); });
    }
    KillTween(_scaleTweenItem);
    MoveObjectWithMouse* tool = ToolOf(_step);
    if (!tool) return;
    // Kept for the callback, which runs 0.1 s later, when _step may have moved on.
    const int step = _step;
    _scaleTweenItem = Engine::TweenScale(tool->GetTransform(), show ? 0.75f : 0.0f,
                                         {.duration = 0.1f, .ease = Engine::Ease::Linear});
    _scaleTweenItem->OnComplete([this, show, step] {
        if (show && step == Steps::kNeedle) NeedleReady();
        if (show && step == Steps::kCream) CreamReady();
        KillTween(_scaleTweenItem);
    });
}

// Called when the needle has fully grown, so its tip does not touch dots while it is still scaling
// up. Release switches the trigger off again.
void GameManager::NeedleReady() {
    if (needle && needle->check) needle->check->SetEnabled(true);
}

void GameManager::CreamReady() {
    if (cream && cream->check) cream->check->SetEnabled(true);
}

// Passing false only stops a running squeeze and leaves the scale where it was.
void GameManager::ActiveCream(bool active) {
    KillTween(_creamTween);
    if (!active || !cream) return;
    // Squeezed and back: one yoyo of two half-second legs.
    _creamTween = Engine::TweenScale(cream->GetTransform(), 0.55f,
                                     {.duration = 0.5f, .ease = Engine::Ease::Linear, .loops = 2,
                                      .loopType = Engine::LoopType::Yoyo});
    _creamTween->OnComplete([this] { KillTween(_creamTween); });
}

// Press, hold and release are tested in this order, so a tap that goes down and up within one
// frame still gets all three.
void GameManager::Update() {
    if (skinCareNextButton && skinCareNextButton->ActiveInHierarchy()) return;
    if (_step > Steps::kLastSkinCare) return;
    if (Core::GameUtils::IsPointerOverUIElement()) return;
    if (Engine::Input::GetMouseButtonDown()) Press();
    // A refused press does not set _mouseDown, so the hold and release that follow it are ignored.
    if (Engine::Input::GetMouseButton() && _mouseDown) Hold();
    if (Engine::Input::GetMouseButtonUp() && _mouseDown) Release();
}

void GameManager::Press() {
    if (LockDrag || _stepCompleted) return;
    _mouseDown = true;
    ActiveItemSkinCare(true);
    if (_step != Steps::kWash) return;

    // Washing: the foam builds up and the soap bar fills only while the finger is down, so the
    // step ends after 5 s of pressing in total.
    if (!_washingTween && scratchSprite) {
        Engine::SpriteRenderer* foam = scratchSprite;
        _washingTween = Engine::TweenFade(foam, 1.0f, {.duration = 5.0f, .ease = Engine::Ease::Linear});
        _washingTween->OnUpdate([this, foam] {
            if (washingHand) washingHand->SetEnabled(true);
            // Foam and dirt are opposites: at a foam alpha of 0.3 the dots and the dirty face are
            // at 0.7, and both are gone when the foam is full.
            const float rest = 1.0f - foam->color.a;
            for (FaceDot* dot : faceDots) dot->Fade(rest);
            Core::GameUtils::ChangeSpriteRendererAlpha(dirtyFace, rest);
        });
        // The finger can still be down here. The step is then the foam, and the coming release
        // finds the washing hand inactive and unlocks the sponge, which is why the hand's object
        // is switched off at this point.
        _washingTween->OnComplete([this] {
            ActiveItemSkinCare(false);
            OnSkinCareNextButton();
            SetActive(washingHand, false);
            KillTween(_washingTween);
        });
    }
    // Runs for the same 5 s as the foam and is paused and resumed with it, so the bar is full when
    // the washing ends. Change both durations together.
    if (!_soapTween && soapHandProgress) {
        Engine::SpriteRenderer* bar = soapHandProgress;
        _soapTween = Engine::Tween::To<float>(
            bar->GetLife(), [bar] { return bar->size.x; }, [bar](float w) { bar->size.x = w; }, kSoapFullWidth,
            {.duration = 5.0f, .ease = Engine::Ease::Linear});
        _soapTween->OnComplete([this] { KillTween(_soapTween); });
    }
    // The tweens are made at the first press of the washing; later presses resume the ones Release
    // paused. Presses of 2 s and 3 s complete it.
    if (_washingTween) _washingTween->Play();
    if (_soapTween) _soapTween->Play();
    if (washingHand && washingHand->GetGameObject().ActiveInHierarchy() && _step == Steps::kWash) {
        if (auto* sound = Core::SoundManager::Instance()) sound->PlaySound(Core::SFX::WashFace, 1.0f, true);
    }
}

// Only matches the sound to the scratching while the finger is down. The washing has no branch
// because Press starts its sound.
void GameManager::Hold() {
    Core::SoundManager* sound = Core::SoundManager::Instance();
    if (!sound || !scratchMask) return;
    const bool scratching = scratchMask->IsScratching() && scratchMask->InputEnabled();
    if (_step == Steps::kMaskOn) {
        if (!scratchMask->InputEnabled()) return;
        if (scratching) sound->PlaySound(Core::SFX::WashFace, 1.0f, true);
        else sound->StopSound(Core::SFX::WashFace);
    } else if (_step == Steps::kFoam || _step == Steps::kMaskOff || _step == Steps::kComb) {
        if (scratching) sound->PLaySoundWipe();
        else sound->StopSoundWipe();
    }
}

// Puts the tool away and pauses the washing, then tests whether the surface has reached the step's
// goal. While a blemish is being worked on, only _mouseDown is cleared.
void GameManager::Release() {
    _mouseDown = false;
    if (LockDrag) return;  // the blemish animation hides the tool when it ends
    Core::SoundManager* sound = Core::SoundManager::Instance();
    if (sound) sound->StopSoundWipe();
    if (needle && needle->check) needle->check->SetEnabled(false);
    if (cream && cream->check) cream->check->SetEnabled(false);
    ActiveItemSkinCare(false);
    if ((_step == Steps::kWash || _step == Steps::kMaskOn) && sound) sound->PauseSound(Core::SFX::WashFace, true);
    if (_washingTween) _washingTween->Pause();
    if (_soapTween) _soapTween->Pause();
    if (washingHand) washingHand->SetEnabled(false);
    if (!scratchMask) return;

    // Each test reads the step as the tests before it left it.
    if (_step == Steps::kFoam) {
        // From 80 % wiped the rest is erased in one go. The step stays the same until the next
        // button, so the surface's input is switched off to keep the finished foam from counting
        // again.
        if (scratchMask->ErasedFraction() >= 0.8f && sponge && sponge->GetGameObject().ActiveSelf() &&
            scratchMask->InputEnabled()) {
            scratchMask->EraseAll();
            if (sound) sound->PlaySound(Core::SFX::Bling, 1.0f, false);
            if (character) character->CleanFace();
            ActiveItemSkinCare(false);
            ActiveSkinCareNextButton();
            scratchMask->SetInputEnabled(false);
            // The id is counted from 1 and padded to three digits: an Id() of 4 gives "005_" and
            // the event name.
            LogPlay(Core::Format("{0:000}_{1}", Id() + 1, Plugins::HandleAnalytics::PLAY_WASH_COMPLETED[1]));
        } else if (!washingHand || !washingHand->GetGameObject().ActiveSelf()) {
            // The sponge becomes usable at the release after the washing (the step is 3 by then).
            scratchMask->SetInputEnabled(true);
        }
    }
    // Painting lowers the erased fraction from 1, so 0.4 means that 60 % of the mask is on.
    if (_step == Steps::kMaskOn && scratchMask->ErasedFraction() <= 0.4f) {
        SetActive(brush, false);
        // Besides filling the gaps, this keeps the next test from passing in the same release: the
        // step becomes mask-off below, but a covered surface is far from 0.7 erased.
        scratchMask->CoverAll();
        ActiveItemSkinCare(false);
        OnSkinCareNextButton();
        for (FaceDot* dot : faceDots) SetActive(dot->acneBorder, false);
    }
    if (_step == Steps::kMaskOff && scratchMask->ErasedFraction() >= 0.7f && scratchMask->InputEnabled()) {
        scratchMask->EraseAll();
        ActiveItemSkinCare(false);
        ActiveSkinCareNextButton();
        scratchMask->SetInputEnabled(false);
        if (sound) sound->PlaySound(Core::SFX::Bling, 1.0f, false);
        if (character) character->CleanFace();
    }
    if (_step == Steps::kComb && scratchMask->ErasedFraction() >= 0.7f && scratchMask->InputEnabled()) {
        CompleteCombStep();
    }
}

// Needs a scratch surface; Release has checked for one before it calls here.
void GameManager::CompleteCombStep() {
    scratchMask->EraseAll();
    scratchMask->SetInputEnabled(false);
    ActiveItemSkinCare(false);
    const int id = Id();
    std::string hair;
    {
        // The step change and the combed hair are one write: stored apart, a kill in between
        // would leave step 7 with the dirty hair (or step 6 with no dirty hair left to comb).
        auto t = Data::GameData::Transaction();
        // SetStep runs inside this call, so its save falls within the open transaction. Moving the
        // call out of the block would split the two writes.
        OnSkinCareNextButton();  // step 7; the step-complete panel slides in
        if (onCombTransactionOpen) onCombTransactionOpen();
        hair = Combed(Data::GameData::GetCharacterPart(id, Steps::kHairPart));
        Data::GameData::SetCharacterPart(id, Steps::kHairPart, hair);
        Data::GameData::SetCharacterFirstTimePart(id, Steps::kHairPart, hair);
        // A failed commit is only logged. Play goes on, and the character below still gets the
        // combed hair.
        if (!t.Commit()) Engine::Log::Error("GameManager", "the combed hair and step 7 could not be saved");
    }
    if (character) character->SetData(Steps::kHairPart, hair, true);
    if (auto* sound = Core::SoundManager::Instance()) sound->PlaySound(Core::SFX::Bling, 1.0f, false);
    if (character) character->CleanFace();
}

}  // namespace Controller

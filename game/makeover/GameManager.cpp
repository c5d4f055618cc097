#include "game/makeover/GameManager.h"

#include <algorithm>
#include <cctype>

#include "engine/fx/FrameAnimator.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scratch/ScratchCard.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/SoundManager.h"
#include "game/characters/Character.h"
#include "game/core/Format.h"
#include "game/core/GameUtils.h"
#include "game/core/Loading.h"
#include "game/data/CharacterData.h"
#include "game/data/GameData.h"
#include "game/makeover/FaceDot.h"
#include "game/makeover/MoveObjectWithMouse.h"
#include "game/makeover/StepBar.h"
#include "game/screens/UiGame.h"
#include "game/screens/UiManager.h"
#include "game/services/HandleAnalytics.h"
#include "game/wardrobe/ItemScroller.h"

namespace Controller {
namespace {

void SetActive(Engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}
template <class C>
void SetActive(C* component, bool active) {
    if (component) component->GetGameObject().SetActive(active);
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "TRUOC" replaced by "SAU": the combed form of a hair.
std::string Combed(std::string id) {
    size_t at = id.find("TRUOC");
    if (at != std::string::npos) id.replace(at, 5, "SAU");
    return id;
}

void KillTween(Engine::TweenPtr& t) {
    if (t) t->Kill();
}

}  // namespace

int GameManager::Id() const { return character ? character->CharacterId : Data::GameData::Level(); }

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
}

void GameManager::Start() {
    Engine::Input::SetMultiTouchEnabled(false);
    if (scratchMask) scratchMask->SetInputEnabled(false);
    _canRunRandomAnim = true;
    for (Engine::TweenPtr* t : {&_scrollerTween, &_buttonTween, &_washingTween, &_soapTween, &_scaleTweenSkinCareIcon,
                                &_scaleTweenItem, &_creamTween}) {
        KillTween(*t);
    }
    LoadData();
}

void GameManager::LoadData() {
    if (character) character->LoadData();
    const int id = Id();
    SetStep(Data::GameData::GetCurrentStep(id));
    const int step = _step;
    if (step < Data::GameData::GetStep(id)) ActiveButtonNext(true);
    if (step >= 8 && step <= 20) ActiveButtonPrevious(true);
    SetActive(brush, step < 5);

    if (step < 6) {
        if (const Controller::DirtyHair* record = DirtyHair(Data::GameData::GetCharacterPart(id, 4)); record && dirtyHair) {
            dirtyHair->sprite = record->dirtyHair;
            dirtyHair->GetGameObject().SetActive(true);
            Engine::Transform* parent = dirtyHair->GetTransform().Parent();
            Engine::Vector3 base = parent ? parent->Position() : Engine::Vector3{};
            dirtyHair->GetTransform().SetPosition(base + record->position);
        }
    } else {
        SetActive(dirtyHair, false);
    }

    int total = 7;
    if (step >= 7) {
        SetActive(scratchMask, false);
        SetActive(skinCare, false);
        total = 14;
    }
    if (stepBar) stepBar->Init(total);
    SetActive(dirtyFace, step < 3);

    if (step >= 7 && step <= 20) {
        ZoomCamera(step < 12, step > 11, nullptr);
        MoveScrollerDown([this] { MoveScrollerUp(true, nullptr); });
    } else if (step >= 21) {
        if (stepBar) stepBar->GetGameObject().SetActive(false);
        MoveScrollerUp(false, nullptr);
        ZoomCamera(false, false, [this] {
            if (character) character->StayPoint(false);
        });
    } else {
        SetUpSkinCare(step);
    }

    if (Core::Loading* loading = Core::Loading::Instance()) SetActive(loading->LoadingGo(), false);
}

void GameManager::SetIcon(int k) {
    if (!skinCareIcon || k < 0 || k >= static_cast<int>(skinCareIconSprites.size())) return;
    skinCareIcon->sprite = skinCareIconSprites[static_cast<size_t>(k)];
    skinCareIcon->SetEnabled(skinCareIcon->sprite != nullptr);
    skinCareIcon->SetNativeSize();
}

void GameManager::ShowMaskSurface(bool paintBack) {
    if (scratchSprite) {
        Engine::GameObject& card = scratchSprite->GetGameObject();
        card.SetActive(true);
        scratchSprite->color.a = 1.0f;
        scratchSprite->sprite = mask.dirtyHair;
        card.GetTransform().SetPosition(mask.positionScratch);
    }
    if (!scratchMask) return;
    scratchMask->GetGameObject().SetActive(true);
    if (paintBack) scratchMask->EraseAll();
    scratchMask->SetInputEnabled(true);
    scratchMask->SetMode(paintBack ? Engine::ScratchMode::PaintBack : Engine::ScratchMode::Erase);
    scratchMask->SetBrush(paintBack ? stickMaskBrushTexture : spongeBrushTexture);
}

void GameManager::ShowCombSurface() {
    const Controller::DirtyHair* record = DirtyHair(Data::GameData::GetCharacterPart(Id(), 4));
    if (!record) return;
    if (scratchSprite) {
        scratchSprite->GetGameObject().SetActive(true);
        scratchSprite->sprite = record->dirtyHair;
        scratchSprite->GetTransform().SetPosition(record->positionScratch);
        scratchSprite->color.a = 1.0f;
    }
    if (!scratchMask) return;
    scratchMask->GetGameObject().SetActive(true);
    scratchMask->CoverAll();
    scratchMask->SetInputEnabled(true);
    scratchMask->SetMode(Engine::ScratchMode::Erase);
    scratchMask->SetBrush(combBrushTexture);
}

void GameManager::SetUpSkinCare(int step) {
    const int n = FaceDotLength();
    auto dot = [this](int i) { return faceDots[static_cast<size_t>(i)]; };
    switch (step) {
        case 0:
            SetIcon(0);
            for (int i = 0; i < n; ++i) {
                SetActive(dot(i)->acneBorder, true);
                SetActive(dot(i)->acne, true);
                SetActive(dot(i)->circle, true);
            }
            break;
        case 1:
            SetIcon(1);
            for (int i = 0; i < n - 1; ++i) {
                SetActive(dot(i)->acneBorder, true);
                SetActive(dot(i)->circle, true);
            }
            break;
        case 2:
            SetActive(skinCare, false);
            SetActive(washingHand, true);
            for (int i = 0; i < n; ++i) {
                SetActive(dot(i)->acneBorder, true);
                if (dot(i)->cream) dot(i)->cream->GetTransform().SetLocalScale(Engine::Vector3::One());
            }
            break;
        case 3:
            SetIcon(2);
            if (scratchMask) scratchMask->SetInputEnabled(true);
            if (scratchSprite) scratchSprite->color.a = 1.0f;
            for (int i = 0; i < n; ++i) SetActive(dot(i)->acneBorder, true);
            break;
        case 4:
            SetIcon(3);
            ShowMaskSurface(/*paintBack=*/true);
            for (int i = 0; i < n; ++i) SetActive(dot(i)->acneBorder, true);
            break;
        case 5:
            SetIcon(4);
            ShowMaskSurface(/*paintBack=*/false);
            for (int i = 0; i < n; ++i) SetActive(dot(i)->acneBorder, false);
            break;
        case 6:
            if (character) character->SetData(4, Combed(Data::GameData::GetCharacterPart(Id(), 4)), true);
            SetIcon(5);
            ShowCombSurface();
            break;
        default:
            break;
    }
}

void GameManager::OnSkinCareNextButton() {
    const int s = _step;
    if (auto* sound = Core::SoundManager::Instance()) {
        sound->StopSoundWipe();
        sound->StopSound(Core::SFX::WashFace);
    }
    SetActive(skinCareNextButton, false);
    SetActive(skinCare, s < 6);
    _stepCompleted = false;
    const int n = FaceDotLength();
    switch (s) {
        case 0:
            for (int i = 0; i < n - 1; ++i) {
                FaceDot* d = faceDots[static_cast<size_t>(i)];
                if (d->Collider) d->Collider->SetEnabled(true);
                SetActive(d->circle, true);
            }
            SetIcon(1);
            break;
        case 1:
            SetActive(skinCare, false);
            SetActive(washingHand, true);
            break;
        case 2:
            SetActive(skinCare, true);
            SetIcon(2);
            break;
        case 3:
            ShowMaskSurface(/*paintBack=*/true);
            SetIcon(3);
            break;
        case 4:
            if (scratchMask) {
                scratchMask->SetInputEnabled(true);
                scratchMask->SetMode(Engine::ScratchMode::Erase);
                scratchMask->SetBrush(spongeBrushTexture);
            }
            SetIcon(4);
            SetActive(brush, false);
            break;
        case 5:
            SetIcon(5);
            SetActive(dirtyHair, false);
            ShowCombSurface();
            break;
        case 6:
            SetActive(scratchMask, false);
            if (stepBar) stepBar->StepComplete();
            StepComplete();
            break;
        default:
            break;
    }
    SetStep(s + 1);
}

void GameManager::ActiveSkinCareNextButton() {
    SetActive(skinCare, false);
    SetActive(skinCareNextButton, true);
}

// ---- Skin-care input ----

Engine::GameObject* GameManager::Needle() const { return needle ? &needle->GetGameObject() : nullptr; }
Engine::GameObject* GameManager::Cream() const { return cream ? &cream->GetGameObject() : nullptr; }

MoveObjectWithMouse* GameManager::ToolOf(int step) const {
    switch (step) {
        case 0: return needle;
        case 1: return cream;
        case 3: return sponge;
        case 4: return brush;
        case 5: return sponge;
        case 6: return comb;
        default: return nullptr;
    }
}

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
    const int step = _step;
    _scaleTweenItem = Engine::TweenScale(tool->GetTransform(), show ? 0.75f : 0.0f,
                                         {.duration = 0.1f, .ease = Engine::Ease::Linear});
    _scaleTweenItem->OnComplete([this, show, step] {
        if (show && step == 0) NeedleReady();
        if (show && step == 1) CreamReady();
        KillTween(_scaleTweenItem);
    });
}

void GameManager::NeedleReady() {
    if (needle && needle->check) needle->check->SetEnabled(true);
}

void GameManager::CreamReady() {
    if (cream && cream->check) cream->check->SetEnabled(true);
}

void GameManager::ActiveCream(bool active) {
    KillTween(_creamTween);
    if (!active || !cream) return;
    // Squeezed and back: one yoyo of two half-second legs.
    _creamTween = Engine::TweenScale(cream->GetTransform(), 0.55f,
                                     {.duration = 0.5f, .ease = Engine::Ease::Linear, .loops = 2,
                                      .loopType = Engine::LoopType::Yoyo});
    _creamTween->OnComplete([this] { KillTween(_creamTween); });
}

void GameManager::Update() {
    if (skinCareNextButton && skinCareNextButton->ActiveInHierarchy()) return;
    if (_step > 6) return;
    if (Core::GameUtils::IsPointerOverUIElement()) return;
    if (Engine::Input::GetMouseButtonDown()) Press();
    if (Engine::Input::GetMouseButton() && _mouseDown) Hold();
    if (Engine::Input::GetMouseButtonUp() && _mouseDown) Release();
}

void GameManager::Press() {
    if (LockDrag || _stepCompleted) return;
    _mouseDown = true;
    ActiveItemSkinCare(true);
    if (_step != 2) return;

    // Washing: the foam builds up and the soap bar fills only while the finger is down, so the
    // step ends after 5 s of pressing in total.
    if (!_washingTween && scratchSprite) {
        Engine::SpriteRenderer* foam = scratchSprite;
        _washingTween = Engine::TweenFade(foam, 1.0f, {.duration = 5.0f, .ease = Engine::Ease::Linear});
        _washingTween->OnUpdate([this, foam] {
            if (washingHand) washingHand->SetEnabled(true);
            const float rest = 1.0f - foam->color.a;
            for (FaceDot* dot : faceDots) dot->Fade(rest);
            Core::GameUtils::ChangeSpriteRendererAlpha(dirtyFace, rest);
        });
        _washingTween->OnComplete([this] {
            ActiveItemSkinCare(false);
            OnSkinCareNextButton();
            SetActive(washingHand, false);
            KillTween(_washingTween);
        });
    }
    if (!_soapTween && soapHandProgress) {
        Engine::SpriteRenderer* bar = soapHandProgress;
        _soapTween = Engine::Tween::To<float>(
            bar->GetLife(), [bar] { return bar->size.x; }, [bar](float w) { bar->size.x = w; }, kSoapFullWidth,
            {.duration = 5.0f, .ease = Engine::Ease::Linear});
        _soapTween->OnComplete([this] { KillTween(_soapTween); });
    }
    if (_washingTween) _washingTween->Play();
    if (_soapTween) _soapTween->Play();
    if (washingHand && washingHand->GetGameObject().ActiveInHierarchy() && _step == 2) {
        if (auto* sound = Core::SoundManager::Instance()) sound->PlaySound(Core::SFX::WashFace, 1.0f, true);
    }
}

void GameManager::Hold() {
    Core::SoundManager* sound = Core::SoundManager::Instance();
    if (!sound || !scratchMask) return;
    const bool scratching = scratchMask->IsScratching() && scratchMask->InputEnabled();
    if (_step == 4) {
        if (!scratchMask->InputEnabled()) return;
        if (scratching) sound->PlaySound(Core::SFX::WashFace, 1.0f, true);
        else sound->StopSound(Core::SFX::WashFace);
    } else if (_step == 3 || _step == 5 || _step == 6) {
        if (scratching) sound->PLaySoundWipe();
        else sound->StopSoundWipe();
    }
}

void GameManager::Release() {
    _mouseDown = false;
    if (LockDrag) return;  // the blemish animation hides the tool when it ends
    Core::SoundManager* sound = Core::SoundManager::Instance();
    if (sound) sound->StopSoundWipe();
    if (needle && needle->check) needle->check->SetEnabled(false);
    if (cream && cream->check) cream->check->SetEnabled(false);
    ActiveItemSkinCare(false);
    if ((_step == 2 || _step == 4) && sound) sound->PauseSound(Core::SFX::WashFace, true);
    if (_washingTween) _washingTween->Pause();
    if (_soapTween) _soapTween->Pause();
    if (washingHand) washingHand->SetEnabled(false);
    if (!scratchMask) return;

    // Each test reads the step as the tests before it left it.
    if (_step == 3) {
        if (scratchMask->ErasedFraction() >= 0.8f && sponge && sponge->GetGameObject().ActiveSelf() &&
            scratchMask->InputEnabled()) {
            scratchMask->EraseAll();
            if (sound) sound->PlaySound(Core::SFX::Bling, 1.0f, false);
            if (character) character->CleanFace();
            ActiveItemSkinCare(false);
            ActiveSkinCareNextButton();
            scratchMask->SetInputEnabled(false);
            LogPlay(Core::Format("{0:000}_{1}", Id() + 1, Plugins::HandleAnalytics::PLAY_WASH_COMPLETED[1]));
        } else if (!washingHand || !washingHand->GetGameObject().ActiveSelf()) {
            // The sponge becomes usable at the release after the washing (the step is 3 by then).
            scratchMask->SetInputEnabled(true);
        }
    }
    if (_step == 4 && scratchMask->ErasedFraction() <= 0.4f) {
        SetActive(brush, false);
        scratchMask->CoverAll();
        ActiveItemSkinCare(false);
        OnSkinCareNextButton();
        for (FaceDot* dot : faceDots) SetActive(dot->acneBorder, false);
    }
    if (_step == 5 && scratchMask->ErasedFraction() >= 0.7f && scratchMask->InputEnabled()) {
        scratchMask->EraseAll();
        ActiveItemSkinCare(false);
        ActiveSkinCareNextButton();
        scratchMask->SetInputEnabled(false);
        if (sound) sound->PlaySound(Core::SFX::Bling, 1.0f, false);
        if (character) character->CleanFace();
    }
    if (_step == 6 && scratchMask->ErasedFraction() >= 0.7f && scratchMask->InputEnabled()) {
        CompleteCombStep();
    }
}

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
        OnSkinCareNextButton();  // step 7; the step-complete panel slides in
        if (onCombTransactionOpen) onCombTransactionOpen();
        hair = Combed(Data::GameData::GetCharacterPart(id, 4));
        Data::GameData::SetCharacterPart(id, 4, hair);
        Data::GameData::SetCharacterFirstTimePart(id, 4, hair);
        if (!t.Commit()) Engine::Log::Error("GameManager", "the combed hair and step 7 could not be saved");
    }
    if (character) character->SetData(4, hair, true);
    if (auto* sound = Core::SoundManager::Instance()) sound->PlaySound(Core::SFX::Bling, 1.0f, false);
    if (character) character->CleanFace();
}

void GameManager::LogPlay(const std::string& child) {
    if (auto* a = Plugins::HandleAnalytics::Instance()) a->LogEventWithVersion("PLAY", child);
}

void GameManager::OnOkayButton() {
    if (auto* sound = Core::SoundManager::Instance()) sound->StopSoundWipe();
    if (stepBar) stepBar->stepComplete = false;
    if (_step > 7) {
        SetStep(_step + 1);
        if (_step > 17) {
            if (stepBar) stepBar->GetGameObject().SetActive(false);
            if (character) character->StayPoint(true);
            MoveScrollerUp(false, nullptr);
            LogPlay(Core::Format("{0:000}_{1}", Id() + 1, Plugins::HandleAnalytics::PLAY_DRESS_COMPLETED[1]));
            return;
        }
    }
    if (_step == 7) {
        ZoomCamera(true, false, nullptr);
        if (stepBar) stepBar->Init(14);
    }
    MoveScrollerUp(true, nullptr);
    if (_step > 7) ActiveButtonPrevious(true);
}

void GameManager::OnNextButton() {
    const int s = _step;
    KillTween(_scrollerTween);
    KillTween(_buttonTween);
    if (s <= 19) {
        LogPlay(Core::Format("{0:000}_{1}_{2:00}_{3}", Id() + 1, Plugins::HandleAnalytics::PLAY_STEP_NEXT[1], s,
                             Plugins::HandleAnalytics::PLAY_STEP_NEXT[2]));
        ZoomCamera(s <= 10, s > 10, nullptr);
        MoveScrollerDown([this] { MoveScrollerUp(true, nullptr); });
    } else if (s == 20) {
        ActiveButtonPrevious(false);
        MoveScrollerDown(nullptr);
        StepComplete();
        if (stepBar) stepBar->Complete(true);
    } else {
        if (auto* ui = UiPopup::UiManager::Instance()) ui->OpenComplete(character ? character->Anim() : nullptr);
        MoveScrollerDown(nullptr);
        ActiveButtonPrevious(false);
    }
    if (s <= 19) SetStep(s == 12 && character && character->isWearingJumpSuit ? 14 : s + 1);
    ActiveButtonNext(_step < Data::GameData::GetStep(Id()));
    if (s <= 19 && _step > 7) ActiveButtonPrevious(true);
}

void GameManager::OnPreviousButton() {
    const int s = _step;
    KillTween(_scrollerTween);
    KillTween(_buttonTween);
    if (s < 8) {
        if (stepBar) {
            stepBar->GetGameObject().SetActive(true);
            stepBar->Complete(false);
        }
    } else {
        LogPlay(Core::Format("{0:000}_{1}_{2:00}_{3}", Id() + 1, Plugins::HandleAnalytics::PLAY_STEP_PREVIOUS[1], s,
                             Plugins::HandleAnalytics::PLAY_STEP_PREVIOUS[2]));
        int next = s == 14 ? (character && character->isWearingJumpSuit ? 12 : 13) : s - 1;
        SetStep(next);
        if (next <= 17 && stepBar) {
            stepBar->GetGameObject().SetActive(true);
            stepBar->Complete(false);
        }
    }
    const int t = _step;
    ZoomCamera(t < 12, t > 11, nullptr);
    MoveScrollerDown([this] {
        if (_step > 6) MoveScrollerUp(true, nullptr);
    });
    if (t < Data::GameData::GetStep(Id())) ActiveButtonNext(true);
    ActiveButtonPrevious(t > 7);
}

void GameManager::SkinCare(const std::string& s) {
    const int t = _step;
    if (s == "icon_null" || s == "ICON_NULL") {
        Data::GameData::SetCharacterPart(Id(), t - 7, "");
        return;
    }
    if (_canRunRandomAnim && character && character->Anim()) {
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
    if (t < 12) {
        if (character && character->clickFx) character->clickFx->Play();
    } else if (character) {
        character->PlayClickFx();
    }
    Data::GameData::SetCharacterPart(Id(), t - 7, s);
}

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
        if (onComplete) onComplete();
        return;
    }
    _scrollerTween = Engine::UiTweens::AnchorPosY(scrollerParent, -790.0f, {.duration = 0.25f, .ease = Engine::Ease::Linear});
    _scrollerTween->OnComplete([this, onComplete] {
        KillTween(_scrollerTween);
        if (onComplete) onComplete();
    });
}

void GameManager::MoveScrollerUp(bool item, std::function<void()> onComplete) {
    if (!scrollerParent) return;
    _scrollerTween = Engine::UiTweens::AnchorPosY(scrollerParent, 150.0f, {.duration = 0.25f, .ease = Engine::Ease::Linear});
    _scrollerTween->OnStart([this, item] {
        SetActive(itemScroller, item);
        SetActive(bgScroller, !item);
        if (!item) {
            if (auto* ui = UiPopup::UiGame::Instance()) ui->ActiveSetFx(character);
        } else if (itemScroller) {
            itemScroller->ClearData();
            int part = _step - 7;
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
    if (auto* ui = UiPopup::UiGame::Instance()) ui->StepComplete();
}

const Controller::DirtyHair* GameManager::DirtyHair(const std::string& s) const {
    const std::string want = Lower(s);
    for (const auto& record : dirtyHairs) {
        if (record.dirtyHair && Lower(record.dirtyHair->Name()) == want) return &record;
    }
    return nullptr;
}

}  // namespace Controller

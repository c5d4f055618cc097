// The makeover controller of the play scene: the current step of the played character, every
// change of step (saved at once), the camera, character, list panel and navigation buttons that
// move with it, and the hand-over to the completion popup.
//   GameManager::Instance()->OnNextButton();
// The steps are numbered in game/data/Steps.h. The skin-care half (each skin-care step's
// set-up and the care tools' input) is in GameManagerSkinCare.cpp.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "game/core/Singletons.h"
#include "game/wardrobe/DressingHost.h"

namespace Engine {
class Camera;
class RectTransform;
class SpriteRenderer;
class UiImage;
class ScratchCard;
class FrameAnimator;
class Sprite;
using SpritePtr = std::shared_ptr<Sprite>;
}  // namespace Engine

namespace Data {
class CharacterData;
}

namespace ScrollView {
class ItemScroller;
class BackgroundScroller;
}  // namespace ScrollView

namespace Controller {

class Character;
class StepBar;
class FaceDot;
class MoveObjectWithMouse;

// An overlay picture of a hair that starts dirty (or, for `mask`, the face mask) and where the
// scratch surface sits while it shows it.
struct DirtyHair {
    Engine::SpritePtr dirtyHair;
    Engine::Vector3 position;         // added to the dirty-hair renderer's parent position
    Engine::Vector3 positionScratch;  // world position of the scratch surface
};

class GameManager : public Core::Singleton<GameManager>, public ScrollView::DressingHost {
public:
    static constexpr float kSoapFullWidth = 6.11f;  // world units: the soap bar once the washing is done

    // Scene-set references.
    Character* character = nullptr;
    const Data::CharacterData* characterData = nullptr;
    StepBar* stepBar = nullptr;
    Engine::Camera* cam = nullptr;
    Engine::RectTransform* scrollerParent = nullptr;
    ScrollView::ItemScroller* itemScroller = nullptr;
    ScrollView::BackgroundScroller* bgScroller = nullptr;
    MoveObjectWithMouse* needle = nullptr;
    MoveObjectWithMouse* cream = nullptr;
    MoveObjectWithMouse* sponge = nullptr;
    MoveObjectWithMouse* brush = nullptr;
    MoveObjectWithMouse* comb = nullptr;
    Engine::FrameAnimator* washingHand = nullptr;
    Engine::SpriteRenderer* dirtyHair = nullptr;
    Engine::SpriteRenderer* scratchSprite = nullptr;
    Engine::SpriteRenderer* dirtyFace = nullptr;
    Engine::SpriteRenderer* soapHandProgress = nullptr;
    Engine::ScratchCard* scratchMask = nullptr;
    // The fringe drawn again over the scratch surface: on while that surface is the face mask, so
    // the mask lies under the fringe. Optional.
    Engine::GameObject* fringeOverMask = nullptr;
    Engine::SpritePtr spongeBrushTexture, stickMaskBrushTexture, combBrushTexture;
    Controller::DirtyHair mask;
    std::vector<Controller::DirtyHair> dirtyHairs;
    Engine::GameObject* skinCare = nullptr;
    Engine::UiImage* skinCareIcon = nullptr;
    std::vector<Engine::SpritePtr> skinCareIconSprites;  // every skin-care step's but the washing's
    std::vector<FaceDot*> faceDots;
    Engine::RectTransform* nextStepButton = nullptr;      // the button's image, slid along x
    Engine::RectTransform* previousStepButton = nullptr;
    Engine::GameObject* skinCareNextButton = nullptr;
    Engine::GameObject* okayButton = nullptr;

    [[nodiscard]] Character* GetCharacter() const { return character; }
    [[nodiscard]] int Step() const { return _step; }
    // Sets the step: saves the current step (and the highest, when it grows) and tells the bar.
    void SetStep(int v);
    [[nodiscard]] int FaceDotLength() const { return static_cast<int>(faceDots.size()); }
    [[nodiscard]] bool MouseDown() const { return _mouseDown; }
    [[nodiscard]] bool StepCompleted() const { return _stepCompleted; }
    void SetStepCompleted(bool v) { _stepCompleted = v; }
    // Set while a tool works on a blemish (1 s): presses are refused and the tools stay put.
    bool LockDrag = false;
    [[nodiscard]] Engine::GameObject* Needle() const;
    [[nodiscard]] Engine::GameObject* Cream() const;

    // Test seam: runs inside the comb step's store transaction, after the step change and before
    // the combed hair is written, i.e. where a kill would land if the two were stored apart.
    std::function<void()> onCombTransactionOpen;

    void Start() override;
    // The skin-care input of the frame (steps 0-6): press, hold and release, in that order, and
    // each step's completion test at the release. Nothing while the skin-care next button shows
    // or while the pointer is over the UI.
    void Update() override;

    void LoadData();
    void OnSkinCareNextButton();
    void ActiveSkinCareNextButton();
    void OnOkayButton();
    void OnNextButton();
    void OnPreviousButton();
    // The item list reports the chosen item's id, upper-cased.
    void SkinCare(const std::string& s);
    void ActiveButtonNext(bool moveIn);
    void ActiveButtonPrevious(bool moveIn);
    void ZoomCamera(bool zoomIn, bool moveCharacterUp, std::function<void()> onUpdate);
    void MoveScrollerDown(std::function<void()> onComplete);
    void MoveScrollerUp(bool item, std::function<void()> onComplete);
    void StepComplete();
    // The first record whose sprite name equals s ignoring case, or null.
    [[nodiscard]] const Controller::DirtyHair* DirtyHair(const std::string& s) const;

    // Skin-care pieces shared with the care tools.
    // Grows (0.75) or shrinks (0) the current step's tool over 0.1 s and the panel icon the other
    // way; a needle or cream that has grown gets its tip's trigger switched on.
    void ActiveItemSkinCare(bool show);
    void NeedleReady();
    void CreamReady();
    // The cream tube's squeeze: down to 0.55 over 0.5 s and back to 0.75 over 0.5 s.
    void ActiveCream(bool active);

    [[nodiscard]] bool CanRunRandomAnim() const { return _canRunRandomAnim; }

    // What the lists ask of the controller (ScrollView::DressingHost).
    [[nodiscard]] int ShownStep() const override { return _step; }
    [[nodiscard]] Character* DressedCharacter() const override { return character; }
    [[nodiscard]] Engine::ListView* ItemListView() const override;
    void WearOnShownPart(const std::string& itemId) override { SkinCare(itemId); }
    void SlideNextButton(bool moveIn) override { ActiveButtonNext(moveIn); }
    void SlidePreviousButton(bool moveIn) override { ActiveButtonPrevious(moveIn); }

private:
    int Id() const;
    // One row per skin-care step: its panel icon, tool and scratch surface (with the surface's
    // mode, brush and starting fill). Arriving at a step and resuming at it both show its row.
    enum class Surface;
    enum class SurfaceStart;
    struct SkinCareStep;
    [[nodiscard]] static const SkinCareStep& SkinCareRow(int step);
    void ShowSkinCareStep(int step, bool resuming);
    void ShowSurface(const SkinCareStep& row, bool resuming);
    void SetIcon(int k);
    // Resuming at a skin-care step: its row, and the blemishes, hands and hair as the step
    // found them.
    void SetUpSkinCare(int step);
    void LogPlay(const std::string& child);
    // The tool of a skin-care step (none for the washing and after skin care).
    [[nodiscard]] MoveObjectWithMouse* ToolOf(int step) const;
    void Press();
    void Hold();
    void Release();
    // The step's goal is reached: its first-time hint is done for good.
    void MarkSkinCareSuccess(int step);
    // The completion of the comb step: the step change and the combed hair land together.
    void CompleteCombStep();

    int _step = 0;
    Engine::TweenPtr _scrollerTween, _buttonTween, _washingTween, _soapTween, _scaleTweenSkinCareIcon,
        _scaleTweenItem, _creamTween;
    bool _canRunRandomAnim = true;
    bool _mouseDown = false;
    bool _stepCompleted = false;
};

}  // namespace Controller

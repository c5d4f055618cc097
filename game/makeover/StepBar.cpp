/*
 * Feeds a recycling list with step cells and keeps it centred on the current step. OnStepChanged
 * stores the step, then raises the HUD's event, which comes back to a listener here that reloads
 * the list; the slide to the step's cell follows. The cells read currentStep from the bar as they
 * are filled, so it has to be set before a reload. SetUp attaches the delegate and the listener
 * once, whichever of OnEnable and Reload comes first.
 */
#include "game/makeover/StepBar.h"

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/core/PlayHud.h"
#include "game/core/SceneKit.h"
#include "game/data/Steps.h"
#include "game/makeover/GameManager.h"

namespace Controller {
namespace {

// A null sprite disables the image, so a recycled cell cannot keep showing the icon of the step it
// held before.
void Show(Engine::UiImage* image, const Engine::SpritePtr& sprite) {
    if (!image) return;
    image->sprite = sprite;
    image->SetEnabled(sprite != nullptr);
    if (sprite) image->SetNativeSize();
}

// The sign is tested before the cast to size_t, where a negative step would turn into a huge
// index.
Engine::SpritePtr At(const std::vector<Engine::SpritePtr>& sprites, int step) {
    return step >= 0 && step < static_cast<int>(sprites.size()) ? sprites[static_cast<size_t>(step)] : nullptr;
}

}  // namespace

void StepCellView::SetData(int index, StepBar* bar, int currentStep) {
    stepBar = bar;
    // With currentStep 9, cell 2 becomes step 2 + 7 = 9, the current one; with currentStep 3, cell
    // 2 is step 2, already passed.
    startingIndex = currentStep < Steps::kFirstDressing ? index : index + Steps::kFirstDressing;
    if (!bar) return;
    const bool current = startingIndex == currentStep;
    Show(img, current ? bar->ImgYellow() : bar->ImgBlue());
    if (current) {
        Show(icon, bar->IconProgress(currentStep));
    } else if (startingIndex < currentStep) {
        Show(icon, bar->IconDone());
    } else {
        Show(icon, bar->IconNormal(startingIndex));
    }
}

Engine::GameObject* StepCellView::Build(Engine::World& world, Engine::Transform* parent) {
    Engine::RectTransform* rect = Kit::MakeRect(world, "StepCell", parent, {.size = {130.0f, 130.0f}});
    auto* cell = rect->GetGameObject().AddComponent<StepCellView>();
    cell->img = Kit::MakeImage(world, "Plate", &rect->GetTransform(), "", {});
    cell->icon = Kit::MakeImage(world, "Icon", &rect->GetTransform(), "", {});
    return &rect->GetGameObject();
}

Engine::SpritePtr StepBar::IconNormal(int step) const { return At(iconNormal, step); }

Engine::SpritePtr StepBar::IconProgress(int step) const { return At(iconProgress, step); }

void StepBar::Init(int total) {
    // Set before the reload, because the list asks GetNumberOfCells for it.
    numOfCells = total;
    Reload();
    const GameManager* gm = GameManager::Instance();
    OnStepChanged(gm ? gm->Step() : currentStep);
}

void StepBar::OnStepChanged(int step) {
    currentStep = step;
    Core::PlayHud* hud = _hud.Get();
    // The stored reference is empty when SetUp found no HUD, so the instance is looked up again.
    if (!hud) hud = Core::PlayHud::Instance();
    if (hud && hud->OnStepChanged.Count() > 0) hud->OnStepChanged.Invoke(step, stepComplete);
    Engine::ListView* list = scroller.Get();
    // Comes after the event: the listener's reload puts the list back at its start, and the slide
    // must begin from there.
    if (list && list->GetGameObject().ActiveInHierarchy()) JumpTo(step < Steps::kFirstDressing ? step : Steps::PartOf(step));
}

void StepBar::StepComplete() {
    // Raises no event itself; the flag reaches the HUD's listeners with the next OnStepChanged.
    stepComplete = true;
    Engine::ListView* list = scroller.Get();
    if (list && list->GetGameObject().ActiveSelf()) JumpTo(currentStep);
}

void StepBar::Complete(bool complete) {
    if (progressBar) progressBar->SetActive(!complete);
    if (Engine::ListView* list = scroller.Get()) list->GetGameObject().SetActive(!complete);
    if (completed) completed->SetActive(complete);
}

bool StepBar::IsComplete() const { return completed && completed->ActiveSelf(); }

void StepBar::ClearData() {
    if (Engine::ListView* list = scroller.Get()) list->ClearAll();
}

int StepBar::GetNumberOfCells(Engine::ListView&) { return numOfCells; }

float StepBar::GetCellViewSize(Engine::ListView&, int) { return cellSize; }

Engine::CellView* StepBar::GetCellView(Engine::ListView& list, int dataIndex, int) {
    // The list may hand back a used cell, so SetData must set both images each time. The cast
    // gives null when the template builds another type.
    auto* cell = dynamic_cast<StepCellView*>(list.GetCellView(cellTemplate));
    if (!cell) return nullptr;
    cell->SetData(dataIndex, this, currentStep);
    return cell;
}

void StepBar::OnEnable() { SetUp(); }

void StepBar::SetUp() {
    if (_setUp) return;
    _setUp = true;
    if (Engine::ListView* list = scroller.Get()) list->SetDelegate(this);
    // The HUD is built before the bar, so it is there at the bar's first enabling.
    if (Core::PlayHud* hud = Core::PlayHud::Instance()) {
        _hud = hud;
        // The lambda holds a raw pointer to this bar, so the id is kept for OnDestroy to remove it
        // from a HUD that outlives the bar.
        _stepChanged = hud->OnStepChanged.Add([this](int, bool) { Reload(); });
    }
}

void StepBar::OnDestroy() {
    if (Core::PlayHud* hud = _hud.Get()) hud->OnStepChanged.Remove(_stepChanged);
}

void StepBar::Reload() {
    // Init can run before the first OnEnable, and the list needs its delegate before it can
    // reload.
    SetUp();
    if (Engine::ListView* list = scroller.Get()) list->ReloadData(0.0f);
}

void StepBar::JumpTo(int dataIndex) {
    if (Engine::ListView* list = scroller.Get()) {
        list->JumpToDataIndex(dataIndex, 0.5f, 0.5f, true, Engine::ListView::TweenType::Linear, 0.25f, {},
                              Engine::ListView::LoopJumpDirection::Closest, false);
    }
}

}  // namespace Controller

// The strip of step icons of the play screen, a horizontal recycling list of StepCellViews: the
// seven skin-care steps 0 … 6, then the fourteen dressing steps 7 … 20. Passed steps show the
// done icon on blue, the current step its in-progress icon on yellow, steps ahead their normal
// icon on blue, and the current cell is slid to the middle. The completed object replaces the
// strip once the dressing is over.
//   stepBar->Init(7);             // the cells, then the controller's current step
//   stepBar->OnStepChanged(4);    // raises the HUD's OnStepChanged, refills, centres step 4
#pragma once
#include <vector>

#include "engine/list/ListView.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"

namespace Core {
class PlayHud;
}
namespace Engine {
class UiImage;
}

namespace Controller {

class StepBar;

// One cell: the background plate and the step icon, both shown at their sprites' native size.
class StepCellView : public Engine::CellView {
public:
    // Scene-set (in the template).
    Engine::UiImage* img = nullptr;
    Engine::UiImage* icon = nullptr;
    // Set when filled.
    StepBar* stepBar = nullptr;
    int startingIndex = 0;  // the step number shown

    // Cell i shows step i while currentStep < 7, step i + 7 from then on.
    void SetData(int startingIndex, StepBar* stepBar, int currentStep);

    // The template of the play scene.
    static Engine::GameObject* Build(Engine::World& world, Engine::Transform* parent);
};

class StepBar : public Engine::Component, public Engine::IListDelegate {
public:
    // Scene-set.
    Engine::Ref<Engine::ListView> scroller;
    Engine::CellTemplate cellTemplate;            // builds a StepCellView
    std::vector<Engine::SpritePtr> iconNormal;    // by step number 0 … 20: a step still ahead
    std::vector<Engine::SpritePtr> iconProgress;  // by step number: the current step
    Engine::SpritePtr iconDone;                   // every step already passed
    Engine::SpritePtr imgBlue, imgYellow;         // a plain cell and the current step's cell
    float cellSize = 130.0f;                      // reference pixels along the list
    Engine::GameObject* progressBar = nullptr;    // the bar itself
    Engine::GameObject* completed = nullptr;      // shown instead when the dressing is finished

    // Run-time state.
    int currentStep = 0;
    bool stepComplete = false;  // the skin-care phase just ended; cleared by the controller
    int numOfCells = 0;         // 7 during skin care, 14 while dressing

    // numOfCells = total, the list reloaded, then OnStepChanged with the controller's step.
    void Init(int total);
    // The current step: the HUD's OnStepChanged is raised with (step, stepComplete) (the bar's
    // own handler refills the cells from the start), then, while the list is shown, the list
    // slides over 0.25 s to centre cell step (below 7) or step - 7.
    void OnStepChanged(int step);
    // Marks the end of the skin-care phase and centres cell currentStep while the list's own
    // object is active, whatever its parents.
    void StepComplete();
    // The completed object instead of the bar and its list (true), or back (false).
    void Complete(bool complete);
    void ClearData();

    // The sprites by step; null for a step outside the arrays.
    [[nodiscard]] Engine::SpritePtr IconNormal(int step) const;
    [[nodiscard]] Engine::SpritePtr IconProgress(int step) const;
    [[nodiscard]] const Engine::SpritePtr& IconDone() const { return iconDone; }
    [[nodiscard]] const Engine::SpritePtr& ImgBlue() const { return imgBlue; }
    [[nodiscard]] const Engine::SpritePtr& ImgYellow() const { return imgYellow; }
    [[nodiscard]] int NumOfCells() const { return numOfCells; }
    [[nodiscard]] bool IsComplete() const;  // the completed object shows

    int GetNumberOfCells(Engine::ListView& list) override;
    float GetCellViewSize(Engine::ListView& list, int dataIndex) override;
    Engine::CellView* GetCellView(Engine::ListView& list, int dataIndex, int cellIndex) override;

    // The first time: the bar becomes the list's delegate and attaches its refill to the HUD's
    // OnStepChanged, for the life of the play scene.
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetUp();
    void JumpTo(int dataIndex);
    void Reload();

    bool _setUp = false;
    Engine::Ref<Core::PlayHud> _hud;
    Engine::ListenerId _stepChanged = 0;
};

}  // namespace Controller

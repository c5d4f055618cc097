#include "game/makeover/StepBar.h"

#include "engine/object/GameObject.h"
#include "engine/ui/UiText.h"
#include "game/core/Format.h"
#include "game/makeover/GameManager.h"
#include "game/makeover/Steps.h"

namespace Controller {

void StepBar::Init(int total) {
    _numOfCells = total;
    if (GameManager* gm = GameManager::Instance()) OnStepChanged(gm->Step());
    Show();
}

void StepBar::OnStepChanged(int step) {
    _step = step;
    Show();
}

void StepBar::Complete(bool complete) {
    _complete = complete;
    if (progressBar) progressBar->SetActive(!complete);
    if (completed) completed->SetActive(complete);
}

void StepBar::Show() {
    if (!label) return;
    // Skin care and dressing each count from 1.
    int shown = _numOfCells == Steps::kDressingCount ? Steps::PartOf(_step) + 1 : _step + 1;
    if (shown < 1) shown = 1;
    if (shown > _numOfCells) shown = _numOfCells;
    label->SetText(Core::Format("Step {0} / {1}", shown, _numOfCells));
}

}  // namespace Controller

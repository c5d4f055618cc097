// The strip of step icons of the play screen. This first version keeps the bar's state and
// shows it as a label ("Step 4 / 7"); the scrolling icon strip replaces the label later.
#pragma once
#include "engine/object/Component.h"

namespace Engine {
class UiText;
}

namespace Controller {

class StepBar : public Engine::Component {
public:
    Engine::UiText* label = nullptr;          // scene-set
    Engine::GameObject* progressBar = nullptr;
    Engine::GameObject* completed = nullptr;  // shown instead when the dressing is finished
    bool stepComplete = false;                // the skin-care phase just ended

    void Init(int total);
    void OnStepChanged(int step);
    void StepComplete() { stepComplete = true; }
    void Complete(bool complete);

    [[nodiscard]] int NumOfCells() const { return _numOfCells; }
    [[nodiscard]] int CurrentStep() const { return _step; }
    [[nodiscard]] bool IsComplete() const { return _complete; }

private:
    void Show();
    int _numOfCells = 7;  // the skin-care steps
    int _step = 0;
    bool _complete = false;
};

}  // namespace Controller

// The trigger on the needle's and the cream's tip: pops or creams the blemish it touches.
//   check->GetGameObject().AddComponent<CleaningFace>()->parent = &tool->GetTransform();
#pragma once
#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace Engine {
class Collider2D;
class Transform;
}  // namespace Engine

namespace Controller {

// The trigger handler on the needle's and the cream's tip: a blemish it touches is popped (step 0)
// or creamed (step 1). Each finished dot counts once per step.
class CleaningFace : public Engine::Component {
public:
    // Where the tool is put while it works on a dot, from the dot's position, world units.
    static constexpr Engine::Vector3 kNeedleOnDot{0.5f, -1.0f, 0.0f};
    static constexpr Engine::Vector3 kCreamOnDot{0.9f, -0.75f, 0.0f};

    Engine::Transform* parent = nullptr;  // the tool to move (the object with the MoveObjectWithMouse)

    // Dots this tool has finished in the current step; back to 0 when its step completes.
    [[nodiscard]] int Index() const { return _index; }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;

private:
    void NeedleCompleted();
    void CreamCompleted();
    // The tool back under the finger, or shrunk away when the finger is up.
    void BackToFinger();

    int _index = 0;
};

}  // namespace Controller

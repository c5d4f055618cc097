// The care tools and the blemish spots of the skin-care steps: a spot on the face (FaceDot) with
// its pop, cream and fade animations, a tool that follows the finger (MoveObjectWithMouse), the
// trigger on the needle's and the cream's tip (CleaningFace) and the washing hands' holder.
//   dot->Fill([] { ... });      // pops it over 1 s; the callback runs before FillCompleted is set
//   dot->Fade(0.5f);            // the cream blob's alpha
#pragma once
#include <functional>

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Camera;
class Collider2D;
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace Controller {

// A blemish spot. Its own object carries the tag "Circle" and the collider the tools hit.
class FaceDot : public Engine::Component {
public:
    static constexpr const char* kTag = "Circle";
    static constexpr float kPoppedHeight = 0.33f;  // world units: the fill's height once popped

    Engine::GameObject* circle = nullptr;      // the target ring shown while the dot waits for a tool
    Engine::SpriteRenderer* fill = nullptr;    // the pus filling (sliced): its height shrinks when popped
    Engine::SpriteRenderer* cream = nullptr;   // the cream blob, may be absent; scale 0 until creamed
    Engine::GameObject* acne = nullptr;        // the spot itself
    Engine::GameObject* acneBorder = nullptr;  // the red border
    Engine::Collider2D* Collider = nullptr;
    float height = 0.0f;  // the fill's current height, taken from the fill when the dot first runs
    bool FillCompleted = false;   // popped
    bool ScaleCompleted = false;  // creamed

    [[nodiscard]] Engine::GameObject* Circle() const { return circle; }
    [[nodiscard]] Engine::GameObject* Acne() const { return acne; }
    [[nodiscard]] Engine::GameObject* BorderAcne() const { return acneBorder; }
    [[nodiscard]] Engine::SpriteRenderer* Cream() const { return cream; }

    // The pop: hides the circle and shrinks the fill to kPoppedHeight over 1 s; then disables the
    // collider, shrinks the tool when the finger is up, runs onComplete, hides the fill and the
    // spot and sets FillCompleted.
    void Fill(std::function<void()> onComplete);
    // The cream: hides the circle and grows the cream blob to full size over 1 s; then disables
    // the collider, shrinks the tool when the finger is up, runs onComplete, sets ScaleCompleted.
    void Scale(std::function<void()> onComplete);
    // The cream blob's alpha (its colour kept); nothing without a blob.
    void Fade(float f);

    void Start() override;

private:
    // Shared ending of both animations, before the caller's own steps.
    void Finish(const std::function<void()>& onComplete);

    Engine::TweenPtr _tween;
    float _creamProgress = 0.0f;  // drives the animation when the dot has no cream blob
};

// A tool that follows the finger while it is down, sitting up and to the left of the fingertip.
// Its size is its scale: 0 at rest (invisible), 0.75 in use; the controller grows and shrinks it.
class MoveObjectWithMouse : public Engine::Component {
public:
    // Where the tool sits from the finger, world units.
    static constexpr Engine::Vector3 kFingerOffset{-0.25f, 0.75f, 0.0f};

    Engine::Collider2D* check = nullptr;  // the tip's trigger (used by the needle and the cream)
    [[nodiscard]] Engine::Collider2D* Check() const { return check; }

    void Start() override;
    void Update() override;

private:
    Engine::Vector3 _mouse{};  // the last pointer position in world space (z = 0)
    Engine::Camera* _cam = nullptr;
};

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

// Holds the two hands of the washing animation (the controller's washingHand animator moves them).
class WashingHand : public Engine::Component {
public:
    Engine::GameObject* handLeft = nullptr;
    Engine::GameObject* handRight = nullptr;
};

}  // namespace Controller

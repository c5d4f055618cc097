// A blemish spot of the skin-care steps, with its pop, cream and fade animations.
//   dot->Fill([] { ... });      // pops it over 1 s; the callback runs before FillCompleted is set
//   dot->Fade(0.5f);            // the cream blob's alpha
#pragma once
#include <functional>

#include "engine/object/Component.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Collider2D;
class SpriteRenderer;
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

}  // namespace Controller

// Tween shortcuts for UI elements, built on Tween::To with the element's life as the target (a
// destroyed element kills its tweens). Durations are seconds, distances reference pixels.
//   UiTweens::AnchorPosX(panel, 0.0f, {.duration = 0.25f, .ease = Ease::Linear});
//   UiTweens::Fade(group, 0.0f, {.duration = 0.3f})->OnComplete([] { ... });
//   UiTweens::Scale(button, {0.8f, 0.8f, 1.0f}, {.duration = 0.1f, .ease = Ease::Linear});
#pragma once
#include "engine/tween/Tween.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class Slider;
class Component;

class UiTweens {
public:
    static TweenPtr AnchorPos(RectTransform* rt, Vector2 end, TweenDef def = {});
    static TweenPtr AnchorPosX(RectTransform* rt, float end, TweenDef def = {});
    static TweenPtr AnchorPosY(RectTransform* rt, float end, TweenDef def = {});
    static TweenPtr SizeDelta(RectTransform* rt, Vector2 end, TweenDef def = {});
    // The local scale of the component's object.
    static TweenPtr Scale(Component* element, Vector3 end, TweenDef def = {});
    // The alpha of an image's or text's colour (the rest of the colour is kept).
    static TweenPtr Fade(Graphic* graphic, float alpha, TweenDef def = {});
    static TweenPtr Fade(CanvasGroup* group, float alpha, TweenDef def = {});
    static TweenPtr Color(Graphic* graphic, Engine::Color end, TweenDef def = {});
    static TweenPtr Value(Slider* slider, float end, TweenDef def = {});
};

}  // namespace Engine

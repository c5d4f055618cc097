/*
 * Each shortcut hands Tween::To the target's life, a lambda that reads the current value, a lambda
 * that writes the next one, the end value and the def. The lambdas hold raw pointers, so the life
 * passed must belong to what they touch. It is fetched at once, so a null element is not accepted.
 */
#include "engine/ui/UiTweens.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace Engine {

TweenPtr UiTweens::AnchorPos(RectTransform* rt, Vector2 end, TweenDef def) {
    return Tween::To<Vector2>(
        rt->GetLife(), [rt] { return rt->AnchoredPosition(); }, [rt](Vector2 v) { rt->SetAnchoredPosition(v); }, end, def);
}

// Each step reads y again and writes it back, so an AnchorPosY tween can run alongside: with y at
// 20, a step to x = 100 writes {100, 20}.
TweenPtr UiTweens::AnchorPosX(RectTransform* rt, float end, TweenDef def) {
    return Tween::To<float>(
        rt->GetLife(), [rt] { return rt->AnchoredPosition().x; },
        [rt](float x) { rt->SetAnchoredPosition({x, rt->AnchoredPosition().y}); }, end, def);
}

TweenPtr UiTweens::AnchorPosY(RectTransform* rt, float end, TweenDef def) {
    return Tween::To<float>(
        rt->GetLife(), [rt] { return rt->AnchoredPosition().y; },
        [rt](float y) { rt->SetAnchoredPosition({rt->AnchoredPosition().x, y}); }, end, def);
}

TweenPtr UiTweens::SizeDelta(RectTransform* rt, Vector2 end, TweenDef def) {
    return Tween::To<Vector2>(
        rt->GetLife(), [rt] { return rt->SizeDelta(); }, [rt](Vector2 v) { rt->SetSizeDelta(v); }, end, def);
}

// The lambdas keep the object's Transform, not the element, so the life is the object's too.
TweenPtr UiTweens::Scale(Component* element, Vector3 end, TweenDef def) {
    Transform* t = &element->GetTransform();
    return Tween::To<Vector3>(
        element->GetGameObject().GetLife(), [t] { return t->LocalScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, end,
        def);
}

// Writes only the alpha, whereas a Color tween on the same graphic writes the whole colour, alpha
// included.
TweenPtr UiTweens::Fade(Graphic* graphic, float alpha, TweenDef def) {
    return Tween::To<float>(
        graphic->GetLife(), [graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; }, alpha,
        def);
}

TweenPtr UiTweens::Fade(CanvasGroup* group, float alpha, TweenDef def) {
    return Tween::To<float>(
        group->GetLife(), [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, def);
}

// Inside this class Color names the method, so the type needs its Engine:: prefix.
TweenPtr UiTweens::Color(Graphic* graphic, Engine::Color end, TweenDef def) {
    return Tween::To<Engine::Color>(
        graphic->GetLife(), [graphic] { return graphic->color; }, [graphic](Engine::Color c) { graphic->color = c; },
        end, def);
}

TweenPtr UiTweens::Value(Slider* slider, float end, TweenDef def) {
    return Tween::To<float>(
        slider->GetLife(), [slider] { return slider->Value(); }, [slider](float v) { slider->SetValue(v); }, end, def);
}

}  // namespace Engine

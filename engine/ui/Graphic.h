// Base of everything a canvas draws (images, texts, UI skeletons): a colour, a raycast-target
// flag and a draw call in the element's own rect. The canvas calls DrawGraphic depth first, with
// the group alpha of the element's CanvasGroups in the context.
//   class Stand : public Graphic {
//       void DrawGraphic(UiDrawContext& ctx) override { ctx.DrawRect(GetRectTransform(), ...); }
//   };
// A graphic's object gets a RectTransform if it has none.
#pragma once
#include <string>

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class UiDrawContext {
public:
    UiDrawContext(RenderContext& render, float pixelsPerReference)
        : _render(render), _pixelsPerReference(pixelsPerReference) {}

    [[nodiscard]] RenderContext& Render() const { return _render; }
    // Product of the CanvasGroup alphas above the element being drawn, 0..1.
    [[nodiscard]] float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    // Screen pixels per reference pixel (rasterise text at this scale to keep it crisp).
    [[nodiscard]] float PixelsPerReference() const { return _pixelsPerReference; }

    // Draws a texture area (null: a flat colour) onto a rectangle of `rt`'s local space
    // (reference pixels from its pivot, y up), tinted by `color` with its alpha times Alpha().
    void DrawRect(const RectTransform& rt, Rect local, const Texture* texture, QuadUv uv, Color color) const;

private:
    RenderContext& _render;
    float _pixelsPerReference;
    float _alpha = 1.0f;
};

class Graphic : public Component {
public:
    Color color = Color::White();
    // Whether the pointer can hit it (the event system and `click` look only at raycast targets).
    bool raycastTarget = true;

    // Derived classes overriding Awake call Graphic::Awake.
    void Awake() override;
    [[nodiscard]] RectTransform& GetRectTransform() const;

    virtual void DrawGraphic(UiDrawContext& ctx) = 0;
    // A world point hits this graphic (default: inside its rect).
    [[nodiscard]] virtual bool Raycast(Vector3 world) const;
    // Its own alpha for queries, before group alphas.
    [[nodiscard]] virtual float Alpha() const { return color.a; }
    // The name of the sprite it shows, empty when none.
    [[nodiscard]] virtual std::string SpriteName() const { return {}; }

private:
    mutable Ref<RectTransform> _rt;
};

}  // namespace Engine

// Base of everything the cameras draw. A renderable registers itself while enabled; each frame,
// every camera draws the renderables of its object's layer in ascending sortingOrder, ties in the
// order they were enabled (see RenderSystem). The UI canvas is one renderable that draws its
// whole element tree.
//   class Blob : public Renderable { void Draw(RenderContext& ctx) override { ctx.DrawQuad(...); } };
#pragma once
#include <vector>

#include "engine/object/Component.h"
#include "engine/render/RenderContext.h"

namespace Engine {

class Renderable : public Component {
public:
    int sortingOrder = 0;

    ~Renderable() override { UnregisterRenderable(); }

    virtual void Draw(RenderContext& ctx) = 0;
    // Screen rectangle in pixels for dumps; empty when it draws nothing.
    [[nodiscard]] virtual Rect ScreenRect(const Camera& camera) const { (void)camera; return {}; }
    // Whether `element` is drawn by this renderable (its own object; a canvas: every element of
    // its tree). A renderable that draws elements of its own honours the context's DrawPart.
    [[nodiscard]] virtual bool DrawsElement(const GameObject& element) const;

    void OnEnable() override;
    void OnDisable() override;

    [[nodiscard]] static const std::vector<Renderable*>& Enabled();

protected:
    // Derived classes overriding OnEnable/OnDisable must call these.
    void RegisterRenderable();
    void UnregisterRenderable();
};

}  // namespace Engine

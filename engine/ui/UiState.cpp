/*
 * Computes inherited UI state by passing a value from the root down to an object. Each step
 * returns a changed copy: WithGroupOf applies the object's group, then ForChildrenOf narrows the
 * clip for those below. That order matters, because an object's group affects itself while its
 * clip affects only its children.
 */
#include "engine/ui/UiState.h"

#include <algorithm>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"

namespace Engine {

Rect IntersectRects(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rects that do not meet would give negative sizes, which become 0. {0, 0, 100, 100} and {80,
    // 50, 100, 100} give {80, 50, 20, 50}.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

UiState UiState::WithGroupOf(const GameObject& obj) const {
    const CanvasGroup* g = obj.GetComponent<CanvasGroup>();
    if (!g || !g->IsEnabled()) return *this;
    UiState s = *this;
    // Such a group replaces the values inherited from above; the clip is still inherited.
    if (g->ignoreParentGroups) {
        s.alpha = g->alpha;
        s.blocksRaycasts = g->blocksRaycasts;
        s.interactable = g->interactable;
    } else {
        s.alpha *= g->alpha;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
        s.interactable = s.interactable && g->interactable;
    }
    return s;
}

bool UiState::ClipsChildren(const GameObject& obj) {
    if (const RectMask* m = obj.GetComponent<RectMask>(); m && m->IsEnabled()) return true;
    const RectTransform* rt = RectTransform::Of(obj);
    if (!rt) return false;
    if (const ScrollArea* s = obj.GetComponent<ScrollArea>(); s && s->IsEnabled() && s->clipContent) {
        // Without a viewport set, the area's own rect is the viewport.
        if (!s->viewport || s->viewport.Get() == rt) return true;
    }
    // Otherwise the viewport is recognised from below, as a direct child of its scroll area.
    if (const Transform* parent = obj.GetTransform().Parent()) {
        const ScrollArea* s = parent->Owner().GetComponent<ScrollArea>();
        if (s && s->IsEnabled() && s->clipContent && s->viewport.Get() == rt) return true;
    }
    return false;
}

UiState UiState::ForChildrenOf(const GameObject& obj) const {
    if (!ClipsChildren(obj)) return *this;
    UiState s = *this;
    const Rect r = RectTransform::Of(obj)->WorldRect();
    if (s.clipped) {
        // Nested clips can only shrink, so clippedAway stays set once it is true.
        s.clip = IntersectRects(s.clip, r);
    } else {
        s.clip = r;
        s.clipped = true;
    }
    if (s.clip.width <= 0.0f || s.clip.height <= 0.0f) s.clippedAway = true;
    return s;
}

UiState UiState::Of(const GameObject& obj) {
    std::vector<const GameObject*> chain;
    for (const Transform* t = &obj.GetTransform(); t; t = t->Parent()) chain.push_back(&t->Owner());
    UiState s;
    // The chain runs from the object to the root, so it is read backwards. Index 0 is the object
    // itself, whose own clip is left out.
    for (size_t i = chain.size(); i-- > 0;) {
        s = s.WithGroupOf(*chain[i]);
        if (i > 0) s = s.ForChildrenOf(*chain[i]);
    }
    return s;
}

}  // namespace Engine

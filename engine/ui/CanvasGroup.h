// Group control over a UI subtree: alpha multiplies into every graphic below, interactable gates
// every button below, blocksRaycasts false lets the pointer pass through the whole subtree.
//   auto* g = popup->AddComponent<CanvasGroup>();
//   g->alpha = 0.0f; g->interactable = false;      // faded out and dead to taps
// Groups nest: alphas multiply and the flags combine with AND, unless ignoreParentGroups starts
// afresh at this group. A disabled group has no effect.
#pragma once
#include "engine/object/Component.h"

namespace Engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;  // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace Engine

/*
 * Keeps one shared list of enabled renderables in registration order, which settles sortingOrder
 * ties.
 */
#include "engine/render/Renderable.h"

#include <algorithm>

namespace Engine {
namespace {

std::vector<Renderable*>& Registry() {
    static std::vector<Renderable*> renderables;
    return renderables;
}

}  // namespace

void Renderable::OnEnable() { RegisterRenderable(); }
void Renderable::OnDisable() { UnregisterRenderable(); }

bool Renderable::DrawsElement(const GameObject& element) const { return &element == &GetGameObject(); }

// The live list, not a copy: enabling or disabling a renderable while looping over it invalidates
// iterators.
const std::vector<Renderable*>& Renderable::Enabled() { return Registry(); }

void Renderable::RegisterRenderable() {
    auto& all = Registry();
    // Registering twice keeps the first place.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

// Does nothing when absent, so the destructor may repeat OnDisable's call.
void Renderable::UnregisterRenderable() { std::erase(Registry(), this); }

}  // namespace Engine

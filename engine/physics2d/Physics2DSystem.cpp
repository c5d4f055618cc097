#include "engine/physics2d/Physics2DSystem.h"

#include <algorithm>

namespace Engine {
namespace {

// Every live component of `who`'s object hears that it touched `other`. Stops as soon as either
// side dies in a handler (an immediate destroy).
void Tell(Collider2D& who, const LifeToken& whoLife, Collider2D& other, const LifeToken& otherLife) {
    const auto& components = who.GetGameObject().Components();
    const size_t count = components.size();  // components added by handlers wait for the next start
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        if (!whoLife->alive || !otherLife->alive) return;
        Component* c = components[i].get();
        if (c->IsAlive()) c->OnTriggerEnter2D(other);
    }
}

}  // namespace

bool Physics2DSystem::IsCurrent(const Pair& p) const {
    return p.lifeA->alive && p.lifeB->alive && p.a->_enableCount == p.enableA && p.b->_enableCount == p.enableB;
}

void Physics2DSystem::Physics() {
    ++_step;
    // Pairs whose collider died, or was disabled and enabled again since, are over.
    std::erase_if(_pairs, [this](const Pair& p) { return !IsCurrent(p); });

    _active.clear();
    for (Collider2D* c : Collider2D::Registry()) {
        if (!c->IsAlive() || &c->GetGameObject().GetWorld() != _world || !c->IsActiveAndEnabled()) continue;
        _active.push_back({c, c->WorldShape()});
    }

    const size_t known = _pairs.size();
    for (size_t i = 0; i < _active.size(); ++i) {
        const Entry& ea = _active[i];
        for (size_t j = i + 1; j < _active.size(); ++j) {
            const Entry& eb = _active[j];
            Collider2D* a = ea.collider;
            Collider2D* b = eb.collider;
            if (!a->isTrigger && !b->isTrigger) continue;
            if (&a->GetGameObject() == &b->GetGameObject()) continue;
            if (!Overlap(ea.shape, eb.shape)) continue;
            auto it = std::find_if(_pairs.begin(), _pairs.begin() + static_cast<std::ptrdiff_t>(known),
                                   [a, b](const Pair& p) { return p.a == a && p.b == b; });
            if (it != _pairs.begin() + static_cast<std::ptrdiff_t>(known)) {
                it->seenStep = _step;
            } else {
                _pairs.push_back({a, b, a->GetLife(), b->GetLife(), a->_enableCount, b->_enableCount, _step});
            }
        }
    }
    const size_t started = _pairs.size() - known;
    // Pairs not seen this step stopped overlapping (or left the active set). Order is kept, so the
    // new pairs stay at the end.
    std::erase_if(_pairs, [this](const Pair& p) { return p.seenStep != _step; });

    // Handlers may move, enable, disable or destroy anything; the pair list itself only changes
    // in the next step.
    for (size_t k = _pairs.size() - started; k < _pairs.size(); ++k) Notify(_pairs[k]);
}

void Physics2DSystem::Notify(const Pair& p) {
    if (!p.lifeA->alive || !p.lifeB->alive) return;
    Tell(*p.a, p.lifeA, *p.b, p.lifeB);
    if (!p.lifeA->alive || !p.lifeB->alive) return;
    Tell(*p.b, p.lifeB, *p.a, p.lifeA);
}

bool Physics2DSystem::AreOverlapping(const Collider2D& a, const Collider2D& b) const {
    return std::any_of(_pairs.begin(), _pairs.end(), [&](const Pair& p) {
        return IsCurrent(p) && ((p.a == &a && p.b == &b) || (p.a == &b && p.b == &a));
    });
}

}  // namespace Engine

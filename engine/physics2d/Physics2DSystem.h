// Trigger overlaps, once a frame in the physics phase: every pair of colliders that starts to
// overlap sends OnTriggerEnter2D(other) to every component on both objects, once per start.
//   Physics2DSystem physics(world);
//   world.AddSystem(&physics);            // remove it (or let the world go) before it dies
// A start is any step where a pair overlaps that did not at the previous step, whether the
// colliders moved (or were teleported) into each other, or one was enabled or its object
// activated. A pair ends when it stops overlapping or either collider is disabled, deactivated
// or destroyed; a disable and re-enable between two steps also ends it, so it starts again.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/loop/World.h"
#include "engine/physics2d/Collider2D.h"

namespace Engine {

class Physics2DSystem final : public FrameSystem {
public:
    explicit Physics2DSystem(World& world) : _world(&world) {}

    // Finds the overlaps of the world's active and enabled colliders (every pair, fine for the few
    // dozen the game has; no allocation once the pair list has grown), then sends the starts.
    // For a pair (a, b), a being the older collider: every live component of a's object hears
    // OnTriggerEnter2D(b) in component order (disabled ones too, so a handler can enable its
    // component), then every component of b's object hears OnTriggerEnter2D(a). All the starts found
    // in one step are delivered while both colliders live, even if a handler disables one of them.
    // Colliders on the same object never pair.
    void Physics() override;

    // Pairs overlapping as of the last step.
    [[nodiscard]] size_t OverlapCount() const { return _pairs.size(); }
    [[nodiscard]] bool AreOverlapping(const Collider2D& a, const Collider2D& b) const;

private:
    struct Entry {
        Collider2D* collider;
        WorldShape2D shape;
    };
    struct Pair {
        Collider2D* a;
        Collider2D* b;
        LifeToken lifeA, lifeB;  // pointers are used only while these read alive
        uint32_t enableA, enableB;
        uint64_t seenStep;
    };
    [[nodiscard]] bool IsCurrent(const Pair& p) const;
    void Notify(const Pair& p);

    World* _world;
    std::vector<Entry> _active;
    std::vector<Pair> _pairs;  // oldest first
    uint64_t _step = 0;
};

}  // namespace Engine

// Trigger colliders: a circle or an axis-aligned box on an object, in world units, that the
// physics system tests for overlaps once a frame (see Physics2DSystem).
//   auto* c = needle->AddComponent<CircleCollider2D>();
//   c->radius = 0.3f;                       // scaled by the object's world scale
//   // every component on both objects then gets OnTriggerEnter2D(other) once per overlap start
// A collider takes part while it is enabled and its object is active in the hierarchy. Shapes
// follow the object's world position and scale; rotation turns the offset but never the box.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace Engine {

// A collider's shape placed in the world, world units.
struct WorldShape2D {
    enum class Kind : uint8_t { Circle, Box };
    Kind kind = Kind::Circle;
    Vector2 center{};
    float radius = 0.0f;   // circles
    Vector2 halfSize{};    // boxes: half the width and height, axis-aligned
};

// Closed shapes: touching edges count as overlapping.
[[nodiscard]] bool Overlap(const WorldShape2D& a, const WorldShape2D& b);

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    // Triggers report overlaps; a pair of two non-trigger colliders is never reported (there are
    // no collision responses here). Every collider of the game is a trigger.
    bool isTrigger = true;
    // From the object's position, in the object's local units (scaled and turned with it).
    Vector2 offset{};

    // The object's tag, for handlers that ask what they touched.
    [[nodiscard]] const std::string& Tag() const;
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return Tag() == tag; }

    // The shape where the object stands now.
    [[nodiscard]] virtual WorldShape2D WorldShape() const = 0;
    // The axis-aligned world rectangle around the shape.
    [[nodiscard]] Rect WorldBounds() const;

protected:
    // Counts enables, so that an overlap spanning a disable and a re-enable starts again.
    void OnEnable() final { ++_enableCount; }

    // The world position of `offset` and the object's world scale.
    [[nodiscard]] Vector2 WorldCenter() const;
    [[nodiscard]] Vector2 WorldScale() const;

private:
    friend class Physics2DSystem;
    // Every collider in existence, in creation order (main thread only).
    static std::vector<Collider2D*>& Registry();
    uint32_t _enableCount = 0;
};

class CircleCollider2D final : public Collider2D {
public:
    // Object-local units; the world radius is this times the larger of the world scale's |x|, |y|.
    float radius = 0.5f;

    [[nodiscard]] WorldShape2D WorldShape() const override;
};

class BoxCollider2D final : public Collider2D {
public:
    // Width and height in object-local units, scaled by the world scale. The box stays
    // axis-aligned: the object's rotation is ignored (no rotated boxes are needed).
    Vector2 size{1.0f, 1.0f};

    [[nodiscard]] WorldShape2D WorldShape() const override;
};

}  // namespace Engine

/*
 * Places colliders in the world as plain shapes and tests those shapes against each other. A
 * concrete collider combines its own dimensions with the centre and scale read from its object's
 * transform, and WorldBounds builds on the resulting shape. Shapes are computed afresh on each
 * call, and need the collider to be attached to an object. The registry is the only shared state;
 * construction and destruction keep it current.
 */
#include "engine/physics2d/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"

namespace Engine {
namespace {

bool CircleBox(const WorldShape2D& circle, const WorldShape2D& box) {
    // The point of the box nearest the circle's centre.
    float nx = std::clamp(circle.center.x, box.center.x - box.halfSize.x, box.center.x + box.halfSize.x);
    float ny = std::clamp(circle.center.y, box.center.y - box.halfSize.y, box.center.y + box.halfSize.y);
    // A centre inside the box is its own nearest point, so the distance is 0 and the shapes
    // overlap. A circle of radius 1 at (3, 0) just touches a box reaching x = 2.
    float dx = circle.center.x - nx, dy = circle.center.y - ny;
    return dx * dx + dy * dy <= circle.radius * circle.radius;
}

}  // namespace

bool Overlap(const WorldShape2D& a, const WorldShape2D& b) {
    using Kind = WorldShape2D::Kind;
    if (a.kind == Kind::Circle && b.kind == Kind::Circle) {
        float dx = a.center.x - b.center.x, dy = a.center.y - b.center.y;
        // Squared distances avoid a square root: radii 1 and 2 with centres 3 apart give 9 <= 9, a
        // touch.
        float r = a.radius + b.radius;
        return dx * dx + dy * dy <= r * r;
    }
    if (a.kind == Kind::Box && b.kind == Kind::Box) {
        return std::fabs(a.center.x - b.center.x) <= a.halfSize.x + b.halfSize.x &&
               std::fabs(a.center.y - b.center.y) <= a.halfSize.y + b.halfSize.y;
    }
    return a.kind == Kind::Circle ? CircleBox(a, b) : CircleBox(b, a);
}

std::vector<Collider2D*>& Collider2D::Registry() {
    // Never freed, so colliders of a world that outlives static destruction still unregister.
    static auto* all = new std::vector<Collider2D*>;
    return *all;
}

Collider2D::Collider2D() { Registry().push_back(this); }

// std::erase keeps the remaining colliders in creation order, which decides who comes first in a
// physics pair.
Collider2D::~Collider2D() { std::erase(Registry(), this); }

const std::string& Collider2D::Tag() const { return GetGameObject().Tag(); }

Vector2 Collider2D::WorldCenter() const { return GetTransform().TransformPoint(Vector3(offset)).XY(); }

Vector2 Collider2D::WorldScale() const {
    Vector3 s = GetTransform().LossyScale();
    // A negative scale mirrors the object, but extents must not turn negative.
    return {std::fabs(s.x), std::fabs(s.y)};
}

Rect Collider2D::WorldBounds() const {
    WorldShape2D s = WorldShape();
    Vector2 half = s.kind == WorldShape2D::Kind::Circle ? Vector2{s.radius, s.radius} : s.halfSize;
    return {s.center.x - half.x, s.center.y - half.y, half.x * 2.0f, half.y * 2.0f};
}

// Uneven scale still gives a circle: radius 0.5 under scale (2, 3) becomes 1.5.
WorldShape2D CircleCollider2D::WorldShape() const {
    Vector2 scale = WorldScale();
    return {.kind = WorldShape2D::Kind::Circle,
            .center = WorldCenter(),
            .radius = std::fabs(radius) * std::max(scale.x, scale.y)};
}

// Size is the full extent, hence the half: size (1, 4) under scale (2, 0.5) gives half sizes (1,
// 1).
WorldShape2D BoxCollider2D::WorldShape() const {
    Vector2 scale = WorldScale();
    return {.kind = WorldShape2D::Kind::Box,
            .center = WorldCenter(),
            .halfSize = {std::fabs(size.x) * scale.x * 0.5f, std::fabs(size.y) * scale.y * 0.5f}};
}

}  // namespace Engine

// A 2D affine transform: a 2x2 linear part and a translation, mapping x' = a*x + b*y + tx,
// y' = c*x + d*y + ty (y up, angles counter-clockwise in degrees).
//   Affine2D m = Affine2D::FromLocal(1.0f, 0.0f, 90.0f, 1.0f, 1.0f);
//   Vector2 p = (parent * m).Apply({0.5f, 0.0f});   // m first, then parent
#pragma once
#include <cmath>

#include "engine/math/Math.h"

namespace Engine {

struct Affine2D {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    [[nodiscard]] constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }

    // (m * n).Apply(p) == m.Apply(n.Apply(p)): n is applied first.
    [[nodiscard]] constexpr Affine2D operator*(const Affine2D& n) const {
        return {a * n.a + b * n.c, a * n.b + b * n.d, c * n.a + d * n.c, c * n.b + d * n.d,
                a * n.tx + b * n.ty + tx, c * n.tx + d * n.ty + ty};
    }

    // Scale, then rotate, then translate: the local transform of a bone or an attachment.
    [[nodiscard]] static Affine2D FromLocal(float x, float y, float rotationDegrees, float scaleX, float scaleY) {
        const float r = rotationDegrees * (kPi / 180.0f);
        const float cs = std::cos(r);
        const float sn = std::sin(r);
        return {cs * scaleX, -sn * scaleY, sn * scaleX, cs * scaleY, x, y};
    }

    // Direction of the transformed x axis, degrees counter-clockwise.
    [[nodiscard]] float RotationDegrees() const { return std::atan2(c, a) * (180.0f / kPi); }
};

}  // namespace Engine

// Easing curves of the value-animation library. Ease::Default is the project-wide default
// (OutQuad), which every tween uses unless it asks for another.
//   float y = Evaluate(Ease::OutBack, t);   // t in 0..1, y(0) = 0, y(1) = 1
#pragma once
#include <cstdint>

namespace Engine {

enum class Ease : uint8_t {
    Default,  // = kDefaultEase
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t is clamped to 0..1.
[[nodiscard]] float Evaluate(Ease ease, float t);

}  // namespace Engine

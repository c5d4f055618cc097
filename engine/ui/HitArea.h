// A graphic that draws nothing and takes the pointer in its whole rect: the touch area of a
// control whose own pieces leave gaps (a carousel between its panels, a list between its cells).
// Its alpha reads 0, so queries count it as not visible, as a clear image.
//   viewport->AddComponent<HitArea>();   // presses anywhere in the viewport reach its handlers
#pragma once
#include "engine/ui/Graphic.h"

namespace Engine {

class HitArea : public Graphic {
public:
    void DrawGraphic(UiDrawContext&) override {}
    [[nodiscard]] float Alpha() const override { return 0.0f; }
};

}  // namespace Engine

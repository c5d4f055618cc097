// An object that covers the whole frame while it is active and enabled, so that what is drawn
// before it need not be drawn again every frame:
//   Opaque  it paints every pixel of the frame itself: nothing before it is drawn;
//   Still   it lets what lies under it show through (a dim veil, a margin): that is drawn once,
//           in the first frame drawn while it covers, kept as a picture of the frame and shown
//           still from then on (again when the frame changes size).
//   popupRoot->AddComponent<Cover>()->kind = Cover::Kind::Still;
// "Before it" is the drawing order: cameras, the renderables of each, and inside the renderable
// that draws the object (a UI canvas) what it draws before it. With several covers the last one
// drawn counts. What lies under a cover keeps running; it is only not drawn.
#pragma once
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/render/Texture.h"

namespace Engine {

class Cover : public Component {
public:
    enum class Kind : uint8_t { Opaque, Still };
    Kind kind = Kind::Still;

    void OnEnable() override;
    // Lets go of the picture.
    void OnDisable() override;
    ~Cover() override;

    [[nodiscard]] static const std::vector<Cover*>& Enabled();

    // Still: the picture of what lies under it and the frame (target pixels) it was taken of;
    // none until then. Kept by the render system.
    std::shared_ptr<Texture> picture;
    RectInt pictureFrame{};
};

}  // namespace Engine

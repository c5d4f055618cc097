// Clips the drawing and the pointer hits of everything below its object to its object's rect
// (the rect's world bounds; rotation is not clipped). A scroll area clips its viewport the same
// way without one.
//   viewport->AddComponent<RectMask>();
#pragma once
#include "engine/object/Component.h"

namespace Engine {

class RectMask : public Component {};

}  // namespace Engine

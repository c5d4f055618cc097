/*
 * Forwards a capture to the current render system, whose ReadFrame draws the frame first if it is
 * still undrawn.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

bool ScreenCapture::CaptureAsImage(Image& rgb) {
    RenderSystem* render = RenderSystem::Current();
    if (!render) {
        Log::Error("render", "screen capture without a renderer");
        return false;
    }
    return render->ReadFrame(rgb);
}

}  // namespace Engine

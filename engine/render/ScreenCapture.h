// Reads the frame being shown as RGB pixels, from an end-of-frame routine (after every camera has
// drawn, before the frame is presented). Headless, asking for it makes this frame be drawn.
//   co_await WaitEndOfFrame();
//   Image rgb;
//   if (ScreenCapture::CaptureAsImage(rgb)) photos.Save(rgb);
#pragma once
#include "engine/image/Image.h"

namespace Engine {

class ScreenCapture {
public:
    // The current render system's frame into `rgb`, resized to the screen (3 channels; its buffer
    // is reused when the size matches). False, with a log line, when nothing renders or the frame
    // cannot be read.
    static bool CaptureAsImage(Image& rgb);
};

}  // namespace Engine

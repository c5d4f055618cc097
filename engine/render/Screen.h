// The size of the screen (window client area, or the headless frame) in pixels.
#pragma once

namespace Engine {

class Screen {
public:
    [[nodiscard]] static int Width() { return _width; }
    [[nodiscard]] static int Height() { return _height; }
    static void SetSize(int width, int height) {
        _width = width;
        _height = height;
    }

private:
    static inline int _width = 540;
    static inline int _height = 960;
};

}  // namespace Engine

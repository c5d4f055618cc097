// The game's frame and the window (or headless target) it sits in, in pixels. The game draws
// into the frame and measures it (cameras, the canvas, the pointer); the window around it can be
// wider. A window of 9:16 or taller is the frame itself (the canvas keeps its width and its
// anchors absorb the height). A wider window shows the portrait frame whole, as tall as the
// window and centred, with a backdrop at the sides.
//   Screen::SetWindowSize(900, 700);   // the platform, when the window opens or resizes
//   Screen::Frame();                   // {253, 0, 394, 700}
//   Input::PushPress(Screen::WindowToFrame(mouse));
#pragma once
#include <algorithm>

#include "engine/math/Math.h"

namespace Engine {

class Screen {
public:
    // The portrait frame's shape, width : height.
    static constexpr int kFrameAspectWidth = 9;
    static constexpr int kFrameAspectHeight = 16;

    // The frame's size: what the game measures.
    [[nodiscard]] static int Width() { return _frame.width; }
    [[nodiscard]] static int Height() { return _frame.height; }
    // The whole window, and the frame's place in it.
    [[nodiscard]] static int WindowWidth() { return _windowWidth; }
    [[nodiscard]] static int WindowHeight() { return _windowHeight; }
    [[nodiscard]] static RectInt Frame() { return _frame; }

    // A frame of exactly this size filling its window (tests and tools that draw a bare frame).
    static void SetSize(int width, int height) {
        _windowWidth = width;
        _windowHeight = height;
        _frame = {0, 0, width, height};
    }
    // A window of this size; the frame is FitFrame of it.
    static void SetWindowSize(int width, int height) {
        _windowWidth = width;
        _windowHeight = height;
        _frame = FitFrame(width, height);
    }

    // The frame inside a window of this size: the whole window when it is 9:16 or taller, else
    // the centred 9:16 portrait as tall as the window (its width rounded to whole pixels).
    [[nodiscard]] static constexpr RectInt FitFrame(int windowWidth, int windowHeight) {
        const int portrait = (windowHeight * kFrameAspectWidth + kFrameAspectHeight / 2) / kFrameAspectHeight;
        const int w = std::clamp(portrait, 1, std::max(windowWidth, 1));
        if (w >= windowWidth) return {0, 0, windowWidth, windowHeight};
        return {(windowWidth - w) / 2, 0, w, windowHeight};
    }
    // Window pixels -> frame pixels (a point at the sides lands outside 0..Width()).
    [[nodiscard]] static Vector2 WindowToFrame(Vector2 window) {
        return {window.x - static_cast<float>(_frame.x), window.y - static_cast<float>(_frame.y)};
    }

private:
    static inline int _windowWidth = 540;
    static inline int _windowHeight = 960;
    static inline RectInt _frame{0, 0, 540, 960};
};

}  // namespace Engine

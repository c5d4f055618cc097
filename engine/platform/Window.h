// The desktop window: a resizable portrait window whose mouse (or first finger) is the game's
// pointer. As a FrameSystem it pumps the window's events at the start of every frame.
//   Window window(world, {.width = 540, .height = 960});
//   if (!window.IsOpen()) return 1;
//   RenderSystem render(window.MakeBackend(), /*drawEveryFrame=*/true);
//   world.AddSystem(&window); world.AddSystem(&render);
// It takes the place of InputSystem (it calls Input::BeginFrame itself); it must outlive the
// backend it made. Headless runs use HeadlessPlatform instead.
#pragma once
#include <memory>
#include <string>

#include "engine/loop/World.h"
#include "engine/render/RenderContext.h"

struct SDL_Window;

namespace Engine {

struct WindowDef {
    int width = 540;   // window size in screen points
    int height = 960;
    std::string title = "Lumetta";
    bool accelerated = true;  // false: SDL's software renderer into the window surface
};

class Window final : public FrameSystem {
public:
    Window(World& world, WindowDef def = {});
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False when no window could be opened (no display, no video driver); logged.
    [[nodiscard]] bool IsOpen() const { return _window != nullptr; }
    // A renderer for this window (accelerated, falling back to software), or null when closed.
    [[nodiscard]] std::unique_ptr<RenderBackend> MakeBackend();
    [[nodiscard]] SDL_Window* Handle() const { return _window; }

    // Events since the last frame: pointer -> Input (pixels of the game's frame inside the
    // drawable, see Screen), size -> Screen, close -> World::RequestQuit; then Input::BeginFrame.
    void Input() override;

private:
    void RefreshScreenSize();
    World& _world;
    WindowDef _def;
    SDL_Window* _window = nullptr;
    bool _videoStarted = false;
    int64_t _finger = -1;  // the touch id of the finger that is the pointer, -1 = none
    bool _fingerDown = false;
};

// The platform of headless runs: no window, no events. Scripts push pointer events into Input
// before this system's Input step; it turns them into the frame's state and keeps Screen at the
// headless size (a window of that size: a size wider than 9:16 gets the centred portrait frame).
class HeadlessPlatform final : public FrameSystem {
public:
    HeadlessPlatform(int width, int height) : _width(width), _height(height) {}
    void Input() override;

private:
    int _width;
    int _height;
};

}  // namespace Engine

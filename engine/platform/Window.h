// The desktop window: a resizable portrait window whose mouse (or first finger) is the game's
// pointer. As a FrameSystem it pumps the window's events at the start of every frame. It pauses
// the world while the app is away (the window minimised or hidden; a phone's app sent to the
// background; mere loss of focus is not away) and resumes it on the return. F11 (a key pressed
// or scripted) toggles full screen, which keeps the portrait frame as any wide window does.
//   Window window(world, {.width = 540, .height = 960});
//   if (!window.IsOpen()) return 1;
//   RenderSystem render(window.MakeBackend(), /*drawEveryFrame=*/true);
//   world.AddSystem(&window); world.AddSystem(&render);
// It takes the place of InputSystem (it calls Input::BeginFrame itself); it must outlive the
// backend it made. Headless runs use HeadlessPlatform instead.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/loop/World.h"
#include "engine/platform/WindowState.h"
#include "engine/render/RenderContext.h"

struct SDL_Window;

namespace Engine {

struct WindowDef {
    int width = 540;   // window size in screen points
    int height = 960;
    std::string title = "Lumetta";
    bool accelerated = true;  // false: SDL's software renderer into the window surface
    bool fullScreen = false;  // opens full screen (the desktop's size); width x height when left
    // Told when the window's state is worth keeping: full screen switched, the app sent away.
    std::function<void(const WindowState&)> onKeep{};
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

    // Full screen on the desktop's size, or back to the windowed size. Logged when refused.
    void SetFullScreen(bool on);
    [[nodiscard]] bool IsFullScreen() const;
    // The size it has when not full screen (screen points; not the maximised size) and whether
    // it is full screen now.
    [[nodiscard]] WindowState State() const;
    // The app is away: minimised, hidden or sent to the background.
    [[nodiscard]] bool Away() const { return _minimised || _hidden || _background; }

    // Events since the last frame: pointer -> Input (pixels of the game's frame inside the
    // drawable, see Screen), keys -> Input (SDL's names, spaces as '_'), size -> Screen, close ->
    // World::RequestQuit, away and back -> World::SetPaused; then Input::BeginFrame, and F11.
    // Also runs while the world is paused.
    void Input() override;
    [[nodiscard]] bool RunsWhilePaused() const override { return true; }

private:
    void RefreshScreenSize();
    void NoteWindowedSize();
    void Keep() const;
    World& _world;
    WindowDef _def;
    SDL_Window* _window = nullptr;
    bool _videoStarted = false;
    int64_t _finger = -1;  // the touch id of the finger that is the pointer, -1 = none
    bool _fingerDown = false;
    int _windowedW = 0, _windowedH = 0;  // screen points, the last size while neither full screen nor maximised
    bool _minimised = false, _hidden = false, _background = false;
};

// The platform of headless runs: no window, no events. Scripts push pointer events into Input
// before this system's Input step; it turns them into the frame's state and keeps Screen at the
// headless size (a window of that size: a size wider than 9:16 gets the centred portrait frame).
class HeadlessPlatform final : public FrameSystem {
public:
    HeadlessPlatform(int width, int height) : _width(width), _height(height) {}
    void Input() override;
    [[nodiscard]] bool RunsWhilePaused() const override { return true; }

private:
    int _width;
    int _height;
};

}  // namespace Engine

#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace Engine {

namespace {

// SDL's key name with its spaces as '_', so that a script line can name every key ("AC_Back").
std::string KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    for (char& c : name) {
        if (c == ' ') c = '_';
    }
    return name;
}

}  // namespace

Window::Window(World& world, WindowDef def) : _world(world), _def(std::move(def)) {
    // On a phone: the back key comes to the game (which closes its popups) instead of leaving,
    // and the event loop keeps running in the background, so that the game sees itself sent away
    // and pauses (finishing its writes) rather than being stopped inside the event pump.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
    // A click that brings the window back to the front is the player's press: without this SDL
    // drops a press that comes with the window's focus (on X11, within 10 ms of it), and the
    // first tap on a control after looking at another window did nothing.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("platform", "no video: ", SDL_GetError());
        return;
    }
    _videoStarted = true;
    int w = std::max(_def.width, 1), h = std::max(_def.height, 1);
    // A window taller than the desktop shrinks, keeping its portrait shape.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h) {
        w = std::max(1, w * usable.h / h);
        h = usable.h;
    }
    _windowedW = w;
    _windowedH = h;
    // Made windowed, then switched: leaving full screen then comes back to this size.
    _window = SDL_CreateWindow(_def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        Log::Error("platform", "no window: ", SDL_GetError());
        return;
    }
    if (_def.fullScreen) SetFullScreen(true);
    RefreshScreenSize();
}

void Window::SetFullScreen(bool on) {
    if (!_window || on == IsFullScreen()) return;
    if (SDL_SetWindowFullscreen(_window, on ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : 0u) != 0) {
        Log::Warning("platform", "cannot ", on ? "enter" : "leave", " full screen: ", SDL_GetError());
        return;
    }
    // Back at the size it had before, whatever the platform restores.
    if (!on) SDL_SetWindowSize(_window, _windowedW, _windowedH);
    Log::Info("platform", on ? "full screen" : "windowed");
    RefreshScreenSize();
}

bool Window::IsFullScreen() const { return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0; }

WindowState Window::State() const { return {.width = _windowedW, .height = _windowedH, .fullScreen = IsFullScreen()}; }

void Window::NoteWindowedSize() {
    const Uint32 flags = SDL_GetWindowFlags(_window);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    if (w > 0 && h > 0) {
        _windowedW = w;
        _windowedH = h;
    }
}

void Window::Keep() const {
    if (_def.onKeep && _window) _def.onKeep(State());
}

Window::~Window() {
    // The window goes before the video subsystem it belongs to.
    if (_window) SDL_DestroyWindow(_window);
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<RenderBackend> Window::MakeBackend() {
    if (!_window) return nullptr;
    auto backend = MakeWindowBackend(_window, _def.accelerated);
    if (backend) Log::Info("platform", "drawing with SDL's ", backend->Name(), " renderer");
    // The renderer now exists, so its own output size replaces the window's pixel size as the
    // source for Screen.
    RefreshScreenSize();
    return backend;
}

void Window::RefreshScreenSize() {
    int w = 0, h = 0;
    // A renderer's output size is preferred; without one, or when the query fails, the window's
    // size in pixels is used. A zero size leaves Screen at its last good value, and an unchanged
    // size isn't set again.
    if (SDL_Renderer* r = SDL_GetRenderer(_window); !r || SDL_GetRendererOutputSize(r, &w, &h) != 0) {
        SDL_GetWindowSizeInPixels(_window, &w, &h);
    }
    if (w > 0 && h > 0 && (w != Screen::WindowWidth() || h != Screen::WindowHeight())) Screen::SetWindowSize(w, h);
}

void Window::Input() {
    if (_window) {
        RefreshScreenSize();
        // Mouse positions come in window points, fingers 0..1 of the window; the game works in
        // pixels of its frame inside the window's drawable.
        int pointsW = 1, pointsH = 1;
        SDL_GetWindowSize(_window, &pointsW, &pointsH);
        const float pw = float(Screen::WindowWidth()), ph = float(Screen::WindowHeight());
        const float sx = pw / float(std::max(pointsW, 1)), sy = ph / float(std::max(pointsH, 1));
        auto mouse = [&](int x, int y) { return Screen::WindowToFrame({float(x) * sx, float(y) * sy}); };
        auto finger = [&](float x, float y) { return Screen::WindowToFrame({x * pw, y * ph}); };
        const bool wasAway = Away();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                case SDL_APP_TERMINATING:
                    _world.RequestQuit();
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                case SDL_APP_DIDENTERBACKGROUND:
                    _background = true;
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    _background = false;
                    break;
                case SDL_WINDOWEVENT:
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                            RefreshScreenSize();
                            NoteWindowedSize();
                            break;
                        case SDL_WINDOWEVENT_CLOSE: _world.RequestQuit(); break;
                        case SDL_WINDOWEVENT_MINIMIZED: _minimised = true; break;
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_MAXIMIZED: _minimised = false; break;
                        case SDL_WINDOWEVENT_HIDDEN: _hidden = true; break;
                        case SDL_WINDOWEVENT_SHOWN: _hidden = false; break;
                        default: break;
                    }
                    break;
                // Mouse events made up from touches are skipped: the finger events carry them.
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                        Input::PushPress(mouse(e.button.x, e.button.y));
                    }
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                        Input::PushRelease(mouse(e.button.x, e.button.y));
                    }
                    break;
                case SDL_KEYDOWN:
                    if (!e.key.repeat) {
                        if (std::string name = KeyName(e.key.keysym.sym); !name.empty()) Input::PushKey(name);
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which != SDL_TOUCH_MOUSEID) Input::PushMove(mouse(e.motion.x, e.motion.y));
                    break;
                // The first finger down is the pointer until it lifts; other fingers are ignored.
                case SDL_FINGERDOWN:
                    if (e.tfinger.touchId != SDL_MOUSE_TOUCHID && !_fingerDown) {
                        _fingerDown = true;
                        _finger = e.tfinger.fingerId;
                        Input::PushPress(finger(e.tfinger.x, e.tfinger.y));
                    }
                    break;
                case SDL_FINGERMOTION:
                    if (_fingerDown && e.tfinger.fingerId == _finger) Input::PushMove(finger(e.tfinger.x, e.tfinger.y));
                    break;
                case SDL_FINGERUP:
                    if (_fingerDown && e.tfinger.fingerId == _finger) {
                        _fingerDown = false;
                        Input::PushRelease(finger(e.tfinger.x, e.tfinger.y));
                    }
                    break;
                default:
                    break;
            }
        }
        // Away and back: what the window was is kept first, as a phone may end the app while away.
        if (Away() != wasAway) {
            if (Away()) Keep();
            _world.SetPaused(Away());
        }
    }
    Input::BeginFrame();
    if (_window && Input::GetKeyDown(Input::kFullScreenKey)) {
        SetFullScreen(!IsFullScreen());
        Keep();
    }
}

void HeadlessPlatform::Input() {
    if (Screen::WindowWidth() != _width || Screen::WindowHeight() != _height) Screen::SetWindowSize(_width, _height);
    Input::BeginFrame();
}

}  // namespace Engine

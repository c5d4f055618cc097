// One pointer: the mouse, or the first touch. Fed once per frame by the platform (window events
// or a script) in the Input phase; read by game code and the UI event system.
//   if (Input::GetMouseButtonDown()) { Vector2 p = Input::MousePosition(); ... }
// Positions are screen pixels, origin at the top-left, y down. A press and a release that arrive
// in the same frame both register (down and up are both true that frame), unless the platform
// asks for one event a frame (a recorded session), which holds the second back a frame. Keys by
// their platform name with spaces written as '_' ("F2", "A", "Left_Shift"); the game is played
// with one finger, and keys are the back key, full screen and developer aids.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace Engine {

class Input {
public:
    // The phone's back key and its desktop stand-in, Escape.
    static constexpr std::string_view kBackKey = "AC_Back";
    static constexpr std::string_view kEscapeKey = "Escape";
    // Toggles the window's full screen (the platform handles it).
    static constexpr std::string_view kFullScreenKey = "F11";

    [[nodiscard]] static bool GetMouseButtonDown() { return _down; }  // pressed this frame
    [[nodiscard]] static bool GetMouseButton() { return _held; }      // held (or pressed) this frame
    [[nodiscard]] static bool GetMouseButtonUp() { return _up; }      // released this frame
    [[nodiscard]] static Vector2 MousePosition() { return _position; }
    // The key was pressed this frame.
    [[nodiscard]] static bool GetKeyDown(std::string_view name);
    // Back was asked for this frame: the phone's back key or Escape (once, if both came).
    [[nodiscard]] static bool GetBackDown() { return GetKeyDown(kBackKey) || GetKeyDown(kEscapeKey); }
    // Every key pressed this frame, in the order they came.
    [[nodiscard]] static const std::vector<std::string>& KeysDown() { return _keys; }
    static void SetMultiTouchEnabled(bool on) { _multiTouch = on; }

    // Platform side: raw events as they arrive, then BeginFrame once per frame.
    static void PushPress(Vector2 screen);
    static void PushMove(Vector2 screen);
    static void PushRelease(Vector2 screen);
    static void PushKey(std::string_view name);
    // Turns the events since the last frame into this frame's state.
    static void BeginFrame();
    // Clears the state, the held-back events and the one-event mode.
    static void Reset();
    // On, every frame is one that a script line can make: at most one press, release or key, and
    // no pointer move in a key's frame. An event that would break this, and every event after it,
    // waits for the next frame. Off lets the held events through at the next frame.
    static void SetOneEdgePerFrame(bool on) { _oneEdge = on; }

private:
    struct Event {
        enum class Kind : uint8_t { Press, Move, Release, Key } kind;
        Vector2 position;
        std::string key;
    };
    // Applies it, or holds it back (one-event mode).
    static void Offer(Event e);
    // In one-event mode: the event does not fit in the frame gathered so far.
    [[nodiscard]] static bool MustWait(const Event& e);
    static void Apply(Event e);

    static inline std::vector<Event> _heldBack;
    static inline bool _oneEdge = false;
    static inline bool _down = false, _held = false, _up = false;
    static inline bool _pendingDown = false, _pendingUp = false, _pendingHeld = false;
    static inline Vector2 _position{}, _pendingPosition{};
    static inline bool _multiTouch = false;
    static inline std::vector<std::string> _keys, _pendingKeys;
};

}  // namespace Engine

#include "engine/loop/World.h"

namespace Engine {

// Hooks the pointer into the frame: turns the events pushed since the last frame into the
// frame's state at the start of the Input phase. A platform: also while the app is away, when
// what is pushed is lost.
class InputSystem final : public FrameSystem {
public:
    void Input() override { Engine::Input::BeginFrame(); }
    [[nodiscard]] bool RunsWhilePaused() const override { return true; }
};

}  // namespace Engine

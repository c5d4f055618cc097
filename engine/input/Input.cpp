#include "engine/input/Input.h"

namespace Engine {

void Input::PushPress(Vector2 screen) {
    _position = screen;
    _pendingDown = true;
    _pendingHeld = true;
}

void Input::PushMove(Vector2 screen) { _position = screen; }

void Input::PushRelease(Vector2 screen) {
    _position = screen;
    _pendingUp = true;
    _pendingHeld = false;
}

void Input::BeginFrame() {
    _down = _pendingDown;
    _up = _pendingUp;
    // A press and release in one frame: held reads true for that frame so both register.
    _held = _pendingHeld || (_pendingDown && _pendingUp);
    _pendingDown = false;
    _pendingUp = false;
}

void Input::Reset() {
    _down = _held = _up = false;
    _pendingDown = _pendingUp = _pendingHeld = false;
    _position = {};
}

}  // namespace Engine

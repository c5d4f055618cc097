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

void Input::PushKey(std::string_view name) { _pendingKeys.emplace_back(name); }

bool Input::GetKeyDown(std::string_view name) {
    for (const std::string& k : _keys) {
        if (k == name) return true;
    }
    return false;
}

void Input::BeginFrame() {
    _keys.swap(_pendingKeys);
    _pendingKeys.clear();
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
    _keys.clear();
    _pendingKeys.clear();
}

}  // namespace Engine

#include "engine/input/Input.h"

namespace Engine {

void Input::Apply(Event e) {
    switch (e.kind) {
        case Event::Kind::Key:
            _pendingKeys.push_back(std::move(e.key));
            return;
        case Event::Kind::Press:
            _pendingDown = true;
            _pendingHeld = true;
            break;
        case Event::Kind::Release:
            _pendingUp = true;
            _pendingHeld = false;
            break;
        case Event::Kind::Move:
            break;
    }
    // In one-event mode the position, like the edges, changes only at the start of a frame.
    _pendingPosition = e.position;
    if (!_oneEdge) _position = e.position;
}

bool Input::MustWait(const Event& e) {
    const bool edge = _pendingDown || _pendingUp, key = !_pendingKeys.empty();
    switch (e.kind) {
        case Event::Kind::Press:
        case Event::Kind::Release: return edge || key;
        case Event::Kind::Move: return key;
        case Event::Kind::Key: return edge || key || !(_pendingPosition == _position);
    }
    return false;
}

void Input::Offer(Event e) {
    if (_oneEdge && (!_heldBack.empty() || MustWait(e))) {
        _heldBack.push_back(std::move(e));
    } else {
        Apply(std::move(e));
    }
}

void Input::PushPress(Vector2 screen) { Offer({Event::Kind::Press, screen, {}}); }
void Input::PushMove(Vector2 screen) { Offer({Event::Kind::Move, screen, {}}); }
void Input::PushRelease(Vector2 screen) { Offer({Event::Kind::Release, screen, {}}); }
void Input::PushKey(std::string_view name) { Offer({Event::Kind::Key, {}, std::string(name)}); }

bool Input::GetKeyDown(std::string_view name) {
    for (const std::string& k : _keys) {
        if (k == name) return true;
    }
    return false;
}

void Input::BeginFrame() {
    _keys.swap(_pendingKeys);
    _pendingKeys.clear();
    _position = _pendingPosition;
    _down = _pendingDown;
    _up = _pendingUp;
    // A press and release in one frame: held reads true for that frame so both register.
    _held = _pendingHeld || (_pendingDown && _pendingUp);
    _pendingDown = false;
    _pendingUp = false;
    // Held-back events become the next frame's, up to the first that does not fit in it.
    size_t used = 0;
    for (; used < _heldBack.size(); ++used) {
        if (_oneEdge && MustWait(_heldBack[used])) break;
        Apply(std::move(_heldBack[used]));
    }
    _heldBack.erase(_heldBack.begin(), _heldBack.begin() + static_cast<std::ptrdiff_t>(used));
}

void Input::Reset() {
    _down = _held = _up = false;
    _pendingDown = _pendingUp = _pendingHeld = false;
    _position = _pendingPosition = {};
    _keys.clear();
    _pendingKeys.clear();
    _heldBack.clear();
    _oneEdge = false;
}

}  // namespace Engine

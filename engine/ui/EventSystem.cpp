/*
 * Turns the polled pointer into UI events. Input lays out the canvases, then Process raycasts and
 * compares the result with the state kept from earlier frames in `_data` and `_hovered` to drive
 * hover, press, drag and release. Each handler search climbs from the hit object, while Execute
 * calls the handlers on one object. Handlers can change the scene, so targets kept between steps
 * are Refs that are read again before use. The static raycast queries leave the pointer state
 * alone.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {
namespace {

std::vector<EventSystem*>& Live() {
    static std::vector<EventSystem*> systems;
    return systems;
}

template <class H>
bool HasHandler(const GameObject& obj) {
    for (const auto& c : obj.Components()) {
        if (c->IsAlive() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    }
    return false;
}

// The nearest object at or above `from` with an enabled handler of kind H.
template <class H>
GameObject* FindHandler(GameObject* from) {
    for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent()) {
        if (HasHandler<H>(t->Owner())) return &t->Owner();
    }
    return nullptr;
}

// Calls `f` on every enabled handler of kind H on `target` (not its parents).
template <class H, class F>
void Execute(GameObject* target, F&& f) {
    if (!target || !target->IsAlive() || !target->ActiveInHierarchy()) return;
    // Collected first because a handler may add or remove components. Enabled is tested at the
    // moment of the call, so a handler that disables a later one stops it.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->Components()) {
        if (c->IsAlive() && dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
    }
    for (auto& r : handlers) {
        Component* c = r.Get();
        if (c && c->IsActiveAndEnabled()) f(*dynamic_cast<H*>(c));
    }
}

std::vector<RaycastResult> Raycast(Vector2 ref) {
    std::vector<RaycastResult> hits;
    std::vector<Canvas*> canvases = Canvas::InDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) (*it)->Raycast(ref, hits);
    return hits;
}

}  // namespace

EventSystem::EventSystem() { Live().push_back(this); }

EventSystem::~EventSystem() { std::erase(Live(), this); }

EventSystem* EventSystem::Current() { return Live().empty() ? nullptr : Live().back(); }

std::vector<RaycastResult> EventSystem::RaycastReference(Vector2 referencePoint) {
    Canvas::UpdateAllLayouts();
    return Raycast(referencePoint);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPixels) {
    return RaycastReference(Canvas::ScreenToReference(screenPixels));
}

bool EventSystem::IsOverLayer(Vector2 screenPixels, std::string_view layer) {
    for (const RaycastResult& hit : RaycastAll(screenPixels)) {
        if (hit.layer == layer) return true;
    }
    return false;
}

void EventSystem::Input() {
    Canvas::UpdateAllLayouts();
    Process();
}

void EventSystem::Reset() {
    _data = {};
    _hovered.clear();
    // Makes the next Process report a zero delta instead of a jump from the old position.
    _hasPosition = false;
}

void EventSystem::Process() {
    const Vector2 screen = Input::MousePosition();
    const Vector2 pos = Canvas::ScreenToReference(screen);
    _data.delta = _hasPosition ? pos - _data.position : Vector2{};
    _data.position = pos;
    _data.screenPosition = screen;
    _hasPosition = true;

    const std::vector<RaycastResult> hits = Raycast(pos);
    _data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* over = _data.pointerCurrentRaycast.gameObject;

    const bool finger = pointerKind == PointerKind::Finger;
    const bool down = Input::GetMouseButtonDown(), up = Input::GetMouseButtonUp();
    if (!finger) HoverTo(over);
    if (down) {
        if (_data.pressed) Release(over);  // a release we never saw
        // For a finger, enter comes before down here, and the exit in the up branch comes after
        // up.
        if (finger) HoverTo(over);
        Press(over);
    }
    // Not an else of the press: a tap that starts and ends within one frame gets down, up and
    // click in this one call.
    if (up) {
        if (_data.pressed) Release(over);
        if (finger) HoverTo(nullptr);
    } else if (_data.pressed) {
        if (finger) HoverTo(over);
        Drag();
    }
}

// Compares the new chain of ancestors with the old one and notifies only the difference. Moving
// from child B to child C of A sends exit to B and enter to C, and A hears nothing.
void EventSystem::HoverTo(GameObject* target) {
    std::vector<GameObject*> chain;  // leaf first
    for (Transform* t = target ? &target->GetTransform() : nullptr; t; t = t->Parent()) chain.push_back(&t->Owner());
    std::vector<Ref<GameObject>> old = std::move(_hovered);
    _hovered.clear();
    auto inOld = [&](GameObject* o) {
        return std::any_of(old.begin(), old.end(), [o](const Ref<GameObject>& r) { return r.Get() == o; });
    };
    for (auto& r : old) {
        GameObject* o = r.Get();
        if (o && std::find(chain.begin(), chain.end(), o) == chain.end()) {
            Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(_data); });
        }
    }
    _data.pointerEnter = target;
    for (GameObject* o : chain) {
        if (!inOld(o)) Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(_data); });
        _hovered.emplace_back(o);
    }
}

void EventSystem::Press(GameObject* hit) {
    _data.pressed = true;
    _data.eligibleForClick = true;
    _data.dragging = false;
    // Drag can run later in the same frame, and movement from before the press must not count.
    _data.delta = {};
    _data.pressPosition = _data.position;
    GameObject* downTarget = FindHandler<IPointerDownHandler>(hit);
    Execute<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(_data); });
    GameObject* click = FindHandler<IPointerClickHandler>(hit);
    // The up event goes to the down handler, or to the click handler when nothing takes downs.
    _data.pointerPress = downTarget ? downTarget : click;
    _data.pointerClick = click;
    _data.rawPointerPress = hit;
    _data.pointerDrag = FindHandler<IDragHandler>(hit);
    Execute<IInitializePotentialDragHandler>(_data.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) {
        h.OnInitializePotentialDrag(_data);
    });
}

// Events go out as up, click, end drag, and the state is cleared last so handlers can still read
// it. The click handler is looked up again from the release point: a release over another child of
// the same button still clicks.
void EventSystem::Release(GameObject* hit) {
    Execute<IPointerUpHandler>(_data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
    GameObject* click = FindHandler<IPointerClickHandler>(hit);
    if (GameObject* pressedClick = _data.pointerClick.Get(); pressedClick && pressedClick == click && _data.eligibleForClick) {
        Execute<IPointerClickHandler>(pressedClick, [&](IPointerClickHandler& h) { h.OnPointerClick(_data); });
    }
    if (_data.dragging) {
        Execute<IEndDragHandler>(_data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(_data); });
    }
    _data.pressed = false;
    _data.eligibleForClick = false;
    _data.dragging = false;
    _data.pointerPress.Reset();
    _data.pointerClick.Reset();
    _data.rawPointerPress.Reset();
    _data.pointerDrag.Reset();
}

void EventSystem::Drag() {
    GameObject* drag = _data.pointerDrag.Get();
    // Without a drag handler the click stays possible however far the pointer moves, provided it
    // is released over the same click handler.
    if (!drag) return;
    const bool moving = _data.delta.x != 0.0f || _data.delta.y != 0.0f;
    // Measured from the press, not per frame: with a threshold of 20, a press at (100, 100) starts
    // dragging at (112, 116), since the length is exactly 20.
    if (moving && !_data.dragging && (_data.position - _data.pressPosition).Length() >= dragThreshold) {
        // A drag never ends in a click, whoever handles it.
        _data.dragging = true;
        _data.eligibleForClick = false;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(_data); });
    }
    if (!_data.dragging) return;
    if (GameObject* pressed = _data.pointerPress.Get(); pressed && pressed != drag) {
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
        // Cleared so that Release does not send a second up.
        _data.pointerPress.Reset();
        _data.rawPointerPress.Reset();
    }
    if (moving) Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(_data); });
}

}  // namespace Engine

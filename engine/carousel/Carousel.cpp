/*
 * Scrolls a row of equally wide slots so that one panel comes to rest in the middle of the view.
 * _position is the scroll distance, with panel i centred at i * Pitch(); drags and snaps change it
 * through MoveTo, which reports the nearest panel, and Place turns it into the content's offset.
 * Panels are either the content's children or come from a source, in which case Recycle keeps just
 * those near the view and reuses the rest. A drag records samples, its release picks a target from
 * their speed, and Update runs the snap until Settle announces the panel.
 */
#include "engine/carousel/Carousel.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HitArea.h"

namespace Engine {
namespace {

// The finger's speed is measured over the last tenth of a second of the drag.
constexpr double kVelocityWindow = 0.1;
// The quickest a snap may be, seconds, however fast the flick.
constexpr float kMinSnapTime = 0.1f;

// How far the row follows a pull past an end: less and less the further it is pulled.
float RubberBand(float over, float viewSize) {
    // A pull of 100 in a view of 400 moves the row about 48, and however long the pull, the result
    // stays below the view's size. The early return avoids dividing by a zero size.
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (over * 0.55f / viewSize + 1.0f)) * viewSize;
}

RectTransform& OwnRect(const Component& c) {
    GameObject& obj = c.GetGameObject();
    RectTransform* rt = RectTransform::Of(obj);
    if (!rt) rt = obj.AddComponent<RectTransform>();
    return *rt;
}

}  // namespace

RectTransform& Carousel::Content() {
    // Made on first need, so callers can rely on a content rect even when none was assigned.
    if (RectTransform* c = content.Get()) return *c;
    GameObject* obj = GetGameObject().GetWorld().CreateObject("Content", &GetGameObject());
    auto* c = obj->AddComponent<RectTransform>();
    content = c;
    return *c;
}

float Carousel::Pitch() const {
    const float width = panelWidth > 0.0f ? panelWidth : OwnRect(*this).Size().x;
    // The distance between neighbouring panel centres: width 300 with spacing 20 gives 320. The
    // floor of 1 keeps the divisions by it valid while the view has no size yet.
    return std::max(1.0f, width + panelSpacing);
}

float Carousel::MaxPosition() const {
    // An empty row would give minus one slot here, hence the floor of 0.
    return std::max(0.0f, static_cast<float>(PanelCount() - 1) * Pitch());
}

RectTransform* Carousel::Panel(int index) const {
    if (index < 0 || index >= PanelCount()) return nullptr;
    if (_source) {
        // _bound holds a window of the row that begins at _first: with _first 4, index 6 is entry
        // 2 and index 3 gives null. A valid index can therefore have no panel.
        const int k = index - _first;
        return k >= 0 && k < static_cast<int>(_bound.size()) ? _bound[static_cast<size_t>(k)].Get() : nullptr;
    }
    return _panels[static_cast<size_t>(index)].Get();
}

int Carousel::NearestPanel(float position) const {
    if (PanelCount() == 0) return -1;
    const int i = static_cast<int>(std::lround(position / Pitch()));
    // At a pitch of 320, position 500 is 1.56 slots and gives panel 2. The clamp matters while an
    // elastic pull holds the row outside its ends.
    return std::clamp(i, 0, PanelCount() - 1);
}

int Carousel::CurrentPanel() const { return NearestPanel(_position); }

int Carousel::TargetPanel() const { return _snapping ? _target : CurrentPanel(); }

void Carousel::Place(float position) {
    _position = position;
    // Recycle reads the new _position and may move _origin, so it has to run between the
    // assignment and the offset below. With pitch 320, position 640 and origin 1 the offset is
    // -480, and panel 2, centred at 480 in the content, lands on the view's centre.
    Recycle();
    Content().SetAnchoredPosition({-(position - static_cast<float>(_origin) * Pitch() + Pitch() * 0.5f), 0.0f});
}

void Carousel::MoveTo(float position) {
    Place(position);
    const int nearest = NearestPanel(position);
    // The first step of a movement reports its nearest panel even if that has not changed; later
    // steps report only a change. The fields are set before the callback so that it sees the new
    // state.
    if (!_moving) {
        _moving = true;
        _reported = nearest;
        onPanelCentring.Invoke(nearest);
    } else if (nearest != _reported) {
        _reported = nearest;
        onPanelCentring.Invoke(nearest);
    }
}

// Keeps the panel's own y and size and sets just its horizontal place. At pitch 320 and origin 0,
// panel 2 with width 300 and pivot 0 goes to x 650, so that it spans 650 to 950 around its slot's
// centre at 800.
void Carousel::PlacePanel(RectTransform& panel, int index) {
    const float pitch = Pitch();
    const Vector2 size = panel.Size();
    const Vector2 min = panel.AnchorMin(), max = panel.AnchorMax();
    const float y = panel.AnchoredPosition().y;
    // The x formula counts from the content's left edge, so other horizontal anchors are moved
    // there. Stretched anchors would make the width depend on the content; the size read above is
    // put back as a fixed width.
    if (min.x != 0.0f || max.x != 0.0f) {
        panel.SetAnchors({0.0f, min.y}, {0.0f, max.y});
        panel.SetSizeDelta({size.x, panel.SizeDelta().y});
    }
    // The panel's centre on its slot's centre, whatever its pivot.
    const float x = (static_cast<float>(index - _origin) + 0.5f) * pitch + (panel.Pivot().x - 0.5f) * size.x;
    panel.SetAnchoredPosition({x, y});
}

void Carousel::Layout() {
    RectTransform& c = Content();
    const float pitch = Pitch();
    // Anchored at the view's middle with the pivot on its left edge, so the offset set in Place is
    // the distance from the view's centre to the start of the row.
    c.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    c.SetPivot({0.0f, 0.5f});
    c.SetSizeDelta({static_cast<float>(PanelCount() - _origin) * pitch, 0.0f});
    for (int i = FirstPanelShown(); i <= LastPanelShown(); ++i) {
        if (RectTransform* p = Panel(i)) PlacePanel(*p, i);
    }
    // A new slot width (the view resized) keeps the row on the same spot between panels.
    if (_layoutPitch > 0.0f && pitch != _layoutPitch) {
        // From pitch 320 to 400, position 480 becomes 600, 1.5 slots in both cases. The snap
        // start, drag start and samples are scaled too, so a movement in progress goes on in the
        // new units.
        const float k = pitch / _layoutPitch;
        _position *= k;
        _snapFrom *= k;
        _dragStartPosition *= k;
        for (Sample& s : _samples) s.position *= k;
    }
    _layoutPitch = pitch;
    Place(_position);
}

void Carousel::AddPanel(RectTransform* panel) {
    if (!panel) return;
    if (_source) {
        Log::Warning("Carousel", GetGameObject().Name(), ": AddPanel on a row whose panels come from a source");
        return;
    }
    RectTransform& c = Content();
    Transform& t = panel->GetTransform();
    if (t.Parent() != &c.GetTransform()) t.SetParent(&c.GetTransform());
    t.SetAsLastSibling();
    // Dropping an earlier entry of the same panel makes a second AddPanel move it to the end
    // instead of listing it twice. Entries whose panel was destroyed go as well.
    std::erase_if(_panels, [panel](const Ref<RectTransform>& r) { return !r || r.Get() == panel; });
    _panels.emplace_back(panel);
    Layout();
}

void Carousel::Setup() {
    RectTransform& c = Content();
    _source.reset();
    _bound.clear();
    _spare.clear();
    _first = _origin = 0;
    _panels.clear();
    for (Transform* child : c.GetTransform().Children()) {
        // Children without a RectTransform are passed over and take no slot.
        if (RectTransform* rt = RectTransform::Of(child->Owner())) _panels.emplace_back(rt);
    }
    _setUp = true;
    _dragging = false;
    _snapping = false;
    _moving = false;
    _samples.clear();
    // Zero tells Layout that there is no earlier slot width, so it does not rescale the position
    // set below.
    _layoutPitch = 0.0f;
    const int start = _panels.empty() ? 0 : std::clamp(startingPanel, 0, PanelCount() - 1);
    _position = static_cast<float>(start) * Pitch();
    _target = start;
    _reported = start;
    Layout();
}

void Carousel::Setup(PanelSource source) {
    // Panels of an earlier source are destroyed first, so none built from the old template gets
    // reused for the new one.
    DropSourcePanels();
    _panels.clear();
    source.count = std::max(0, source.count);
    _source = std::move(source);
    _first = _origin = 0;
    _setUp = true;
    _dragging = false;
    _snapping = false;
    _moving = false;
    _samples.clear();
    _layoutPitch = 0.0f;
    const int start = PanelCount() == 0 ? 0 : std::clamp(startingPanel, 0, PanelCount() - 1);
    _position = static_cast<float>(start) * Pitch();
    _target = start;
    _reported = start;
    Layout();
}

// Takes both the bound and the spare panels; a reference whose panel is already gone is skipped.
void Carousel::DropSourcePanels() {
    World& world = GetGameObject().GetWorld();
    for (auto* list : {&_bound, &_spare}) {
        for (Ref<RectTransform>& p : *list) {
            if (RectTransform* rt = p.Get()) world.Destroy(&rt->GetGameObject());
        }
        list->clear();
    }
}

void Carousel::Recycle() {
    // The flag stops the source's callbacks from starting a second pass while the lists are half
    // changed. Nothing is done while inactive; OnEnable places the row again and catches up.
    if (!_source || _recycling || !GetGameObject().ActiveInHierarchy()) return;
    // The slots that overlap the view, and extraPanels more on each side.
    const int count = PanelCount();
    const float pitch = Pitch();
    const float half = OwnRect(*this).Size().x * 0.5f;
    const int extra = std::max(0, extraPanels);
    // Slot i covers half a pitch on each side of i * pitch. With pitch and view both 320, position
    // 640 needs just slot 2, and 700 needs slots 2 and 3, before the extra ones are added.
    int first = static_cast<int>(std::floor((_position - half) / pitch + 0.5f)) - extra;
    int last = static_cast<int>(std::ceil((_position + half) / pitch - 0.5f)) + extra;
    first = std::clamp(first, 0, std::max(0, count - 1));
    last = std::clamp(last, -1, count - 1);
    if (count == 0) first = 0, last = -1;
    const int shown = std::max(0, last - first + 1);
    bool gone = false;
    // A panel destroyed from outside, or a slot that could not be filled last time, forces a new
    // pass even if the range is the same.
    for (const Ref<RectTransform>& p : _bound) gone = gone || !p;
    if (!gone && first == _first && shown == static_cast<int>(_bound.size())) return;

    _recycling = true;
    std::vector<Ref<RectTransform>> next(static_cast<size_t>(shown));
    for (size_t k = 0; k < _bound.size(); ++k) {
        RectTransform* panel = _bound[k].Get();
        if (!panel) continue;
        const int index = _first + static_cast<int>(k);
        if (index >= first && index <= last) {
            // A panel still in range keeps its index and binding and just changes its entry: when
            // first goes from 2 to 3, panel 3 moves from entry 1 to 0.
            next[static_cast<size_t>(index - first)] = _bound[k];
            continue;
        }
        // Called while the panel is still active and with the index it was bound to, before it
        // becomes a spare.
        if (_source->release) _source->release(*panel, index);
        panel->GetGameObject().SetActive(false);
        _spare.push_back(_bound[k]);
    }
    // Spares destroyed in the meantime are dropped here, so that the one taken from the back below
    // can be used without a null check.
    std::erase_if(_spare, [](const Ref<RectTransform>& r) { return !r; });
    _bound = std::move(next);
    _first = first;
    // Slots are now counted from the first bound panel, which keeps coordinates small in a long
    // row. Kept panels must therefore be placed again as well, not just the new ones.
    _origin = first;
    RectTransform& row = Content();
    std::vector<int> fresh;
    for (int k = 0; k < shown; ++k) {
        Ref<RectTransform>& slot = _bound[static_cast<size_t>(k)];
        if (slot) continue;
        RectTransform* panel = nullptr;
        if (!_spare.empty()) {
            panel = _spare.back().Get();
            _spare.pop_back();
            panel->GetGameObject().SetActive(true);
        } else if (_source->make) {
            GameObject* made = _source->make(GetGameObject().GetWorld(), &row.GetTransform());
            panel = made ? RectTransform::Of(*made) : nullptr;
            if (!panel) {
                Log::Error("Carousel", GetGameObject().Name(), ": the panel template makes no RectTransform");
                if (made) GetGameObject().GetWorld().Destroy(made);
                // This slot and the later empty ones stay without a panel; the next pass finds
                // them empty and tries again.
                break;
            }
            if (panel->GetTransform().Parent() != &row.GetTransform()) panel->GetTransform().SetParent(&row.GetTransform());
        }
        if (!panel) break;
        slot = panel;
        fresh.push_back(first + k);
    }
    // Later slots drawn over earlier ones, as in a row of panels; every panel in its slot.
    for (int k = 0; k < shown; ++k) {
        if (RectTransform* panel = _bound[static_cast<size_t>(k)].Get()) {
            panel->GetTransform().SetAsLastSibling();
            PlacePanel(*panel, first + k);
        }
    }
    row.SetSizeDelta({static_cast<float>(count - _origin) * pitch, 0.0f});
    // Binding waits until every panel made is in its slot, and covers just those that were not
    // kept. The panel is looked up again each time, as an earlier bind may have destroyed it.
    for (int index : fresh) {
        if (RectTransform* panel = Panel(index); panel && _source->bind) _source->bind(*panel, index);
    }
    _recycling = false;
}

void Carousel::Awake() {
    GameObject& obj = GetGameObject();
    for (const auto& c : obj.Components()) {
        // One graphic that takes raycasts is enough for drags to hit this object; a HitArea is
        // added only without one.
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget) return;
    }
    obj.AddComponent<HitArea>();
}

void Carousel::Start() {
    // A Setup called before Start stands and is not overwritten.
    if (!_setUp) Setup();
}

void Carousel::GoToPanel(int index, bool animate) {
    // A row held by the finger ignores the call.
    if (PanelCount() == 0 || _dragging) return;
    index = std::clamp(index, 0, PanelCount() - 1);
    if (animate) {
        StartSnap(index, 0.0f);
        return;
    }
    _snapping = false;
    _target = index;
    // Place rather than MoveTo, so a jump does not report the panels it passes; onPanelCentered
    // follows even if the row was already there.
    Place(static_cast<float>(index) * Pitch());
    _moving = false;
    _reported = index;
    onPanelCentered.Invoke(index);
}

float Carousel::PointerX(const PointerEventData& e) const {
    const Canvas* canvas = Canvas::Of(GetGameObject());
    const Vector3 world = canvas ? canvas->ReferenceToWorld(e.position) : Vector3{e.position.x, e.position.y, 0.0f};
    // Measured in this rect's local space, the same units as _position, so the row keeps pace with
    // the finger under any canvas scale.
    return OwnRect(*this).WorldToLocal(world).x;
}

void Carousel::Follow(const PointerEventData& e) {
    // Worked out from the start of the drag, not added up event by event. A finger going left
    // raises the position: from 320, moving from x 50 to -30 gives 400.
    float p = _dragStartPosition - (PointerX(e) - _dragStartPointer);
    const float max = MaxPosition();
    const float view = OwnRect(*this).Size().x;
    if (p < 0.0f) p = elastic ? -RubberBand(-p, view) : 0.0f;
    else if (p > max) p = elastic ? max + RubberBand(p - max, view) : max;
    if (p != _position) MoveTo(p);
}

void Carousel::OnBeginDrag(PointerEventData& e) {
    if (PanelCount() == 0) return;
    _dragging = true;
    _snapping = false;  // the finger catches the row where it is
    _dragStartPointer = PointerX(e);
    _dragStartPosition = _position;
    _samples.clear();
    _samples.push_back({Time::Now(), _position});
}

void Carousel::OnDrag(PointerEventData& e) {
    if (_dragging) Follow(e);
}

void Carousel::OnEndDrag(PointerEventData& e) {
    if (!_dragging) return;
    // Takes in the release point before the last sample is stored, since ReleaseVelocity measures
    // back from that sample.
    Follow(e);
    _samples.push_back({Time::Now(), _position});
    _dragging = false;
    const float v = ReleaseVelocity();
    int target = NearestPanel(_position);
    if (std::abs(v) >= flickVelocity) {
        // On to the next panel in the flick's direction from where the row is.
        const float at = _position / Pitch();
        // Floor plus one, not ceil, so that a flick from exactly panel 1 goes on to 2. From 1.3
        // slots a forward flick gives 2 and a backward one 1.
        target = v > 0.0f ? static_cast<int>(std::floor(at)) + 1 : static_cast<int>(std::ceil(at)) - 1;
        target = std::clamp(target, 0, PanelCount() - 1);
    }
    StartSnap(target, v);
}

float Carousel::ReleaseVelocity() const {
    if (_samples.size() < 2) return 0.0f;
    const Sample& last = _samples.back();
    const Sample* oldest = &last;
    for (const Sample& s : _samples) {
        // Samples are in time order, so the first one inside the window is the oldest that counts.
        // A move from 100 to 160 within 0.1 s gives 600 units per second.
        if (s.time >= last.time - kVelocityWindow - Time::kEpsilon) {
            oldest = &s;
            break;
        }
    }
    const double dt = last.time - oldest->time;
    // A drag that begins and ends at the same time has no measurable speed and counts as no flick.
    if (dt <= 0.0) return 0.0f;
    return static_cast<float>((last.position - oldest->position) / dt);
}

void Carousel::StartSnap(int target, float velocity) {
    _target = target;
    _snapFrom = _position;
    const float distance = static_cast<float>(target) * Pitch() - _position;
    // Already there: settle at once instead of running a whole snap over no distance.
    if (std::abs(distance) < 0.01f) {
        Settle();
        return;
    }
    // The floor keeps the bounds of the clamp below in order and the division in Update away from
    // zero.
    float duration = std::max(snapTime, kMinSnapTime);
    // Moving towards the target: start at the finger's speed (an ease-out starts at twice the
    // average speed), within the quickest and the slowest snap.
    if (velocity * distance > 0.0f) duration = std::clamp(2.0f * std::abs(distance) / std::abs(velocity), kMinSnapTime, duration);
    // With 100 units to go at 1000 per second the snap takes 0.2 s, if snapTime allows that much.
    _snapDuration = duration;
    _snapElapsed = 0.0f;
    _snapping = true;
}

void Carousel::Settle() {
    _snapping = false;
    const float to = static_cast<float>(_target) * Pitch();
    if (_position != to) MoveTo(to);
    // Read after MoveTo, which may itself start a movement. The state is cleared before the
    // callback, so a handler can start the next snap.
    const bool moved = _moving;
    _moving = false;
    _reported = _target;
    if (moved) onPanelCentered.Invoke(_target);
}

void Carousel::Update() {
    if (_setUp && Pitch() != _layoutPitch) Layout();
    if (_dragging) {
        const double now = Time::Now();
        // Sampled every frame, even without a drag event, so a finger that rests before letting go
        // brings the speed down to 0. Samples older than twice the window are dropped to keep the
        // list short.
        _samples.push_back({now, _position});
        std::erase_if(_samples, [now](const Sample& s) { return s.time < now - 2.0 * kVelocityWindow; });
    }
    if (_snapping) {
        _snapElapsed += Time::DeltaTime();
        const float t = std::min(1.0f, _snapElapsed / _snapDuration);
        // Worked out anew each frame, so a resize during the snap still ends on the panel.
        const float to = static_cast<float>(_target) * Pitch();
        MoveTo(Lerp(_snapFrom, to, Evaluate(Ease::OutQuad, t)));
        if (t >= 1.0f) Settle();
    }
}

void Carousel::OnEnable() {
    // Recycle did nothing while the row was inactive, so the panels around the position are
    // brought up to date now.
    if (_setUp) Place(_position);
}

void Carousel::OnDisable() {
    if (_dragging || _snapping) {
        // A drag or snap cut off here ends at once on its panel, without events, so the row does
        // not come back between two panels.
        const int target = _dragging ? NearestPanel(_position) : _target;
        _dragging = false;
        _snapping = false;
        // NearestPanel gives -1 for an empty row.
        _target = std::max(0, target);
        Place(static_cast<float>(_target) * Pitch());
    }
    _moving = false;
    _samples.clear();
    _reported = CurrentPanel();
}

}  // namespace Engine

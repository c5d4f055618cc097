// A horizontal snapping carousel: panels in a row inside this object's rect, one centred at a
// time. The finger drags the row from anywhere in that rect: the carousel brings a hit area of its
// own (a HitArea, when its object has no raycast target yet), so a press between two panels or
// beside them starts a drag as well as one on a panel (the event system's drag events reach it
// from every raycast target on or under this object). On release it snaps to the panel nearest
// the centre, or on to the next panel when flicked, easing out.
//   auto* carousel = viewport->AddComponent<Carousel>();
//   for (...) carousel->AddPanel(panelRect);          // or panels made under carousel->Content()
//   carousel->startingPanel = level;
//   carousel->Setup();                                // panel `level` centred at once
//   carousel->onPanelCentered.Add([&](int i) { ... });
// Notifications, in this order for every move: onPanelCentring(nearest) when the row starts
// moving from rest (a drag's first movement, an animated GoToPanel), then onPanelCentring again
// each time the panel nearest the centre changes while it moves, and onPanelCentered(panel) once
// the row comes to rest on that panel. Setup and a disable part-way notify nothing.
// Lengths are reference pixels; the row's position is 0 with panel 0 centred, i x Pitch() with
// panel i centred.
#pragma once
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class Carousel : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Holds the panels; none = made as a child "Content" of this object at the first need.
    Ref<RectTransform> content;
    // The width of a panel's slot; 0 = the width of this object's rect. Panels keep their size.
    float panelWidth = 0.0f;
    // Between two slots.
    float panelSpacing = 0.0f;
    // The panel Setup centres (clamped to the panels there are).
    int startingPanel = 0;
    // Seconds: the longest a snap takes. A release with speed towards the target snaps faster,
    // starting at the finger's speed.
    float snapTime = 0.35f;
    // Reference pixels per second at release above which the row moves on to the next panel in
    // the direction of the flick, however little it was dragged.
    float flickVelocity = 1000.0f;
    // Dragging past the first or the last panel moves the row less and less (true), or not at all.
    bool elastic = true;

    Event<int> onPanelCentring;
    Event<int> onPanelCentered;

    // Adds a panel at the end of the row: it becomes the last child of the content and is placed
    // in its slot (its own height and vertical anchoring are kept). Keeps the centred panel.
    void AddPanel(RectTransform* panel);
    // Takes the content's children (in sibling order) as the panels, lays them out and centres
    // startingPanel at once, without notifications. Runs by itself before the first frame if
    // nobody called it.
    void Setup();
    // Centres `index` (clamped): animated, as a snap with its notifications; at once, with only
    // onPanelCentered. Ignored while the finger drags the row or with no panels.
    void GoToPanel(int index, bool animate = true);

    // The panel nearest the centre now (the centred one at rest); -1 with no panels.
    [[nodiscard]] int CurrentPanel() const;
    // The panel a snap is heading for, or the current one.
    [[nodiscard]] int TargetPanel() const;
    // Between the drag's start (past the event system's threshold) and the finger's release.
    [[nodiscard]] bool IsDragging() const { return _dragging; }
    // Dragged or snapping: between a centring notification and the next centred one.
    [[nodiscard]] bool IsMoving() const { return _moving; }
    [[nodiscard]] int PanelCount() const { return static_cast<int>(_panels.size()); }
    [[nodiscard]] RectTransform* Panel(int index) const;
    [[nodiscard]] float Pitch() const;
    [[nodiscard]] float Position() const { return _position; }
    [[nodiscard]] RectTransform& Content();

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    // Gives the object its hit area, unless a raycast target is there already.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Sample {
        double time;
        float position;
    };
    void Layout();
    void PlacePanel(RectTransform& panel, int index);
    // Moves the row and reports centring; Place moves it silently.
    void MoveTo(float position);
    void Place(float position);
    void StartSnap(int target, float velocity);
    void Settle();
    void Follow(const PointerEventData& e);
    [[nodiscard]] float PointerX(const PointerEventData& e) const;
    [[nodiscard]] int NearestPanel(float position) const;
    [[nodiscard]] float ReleaseVelocity() const;
    [[nodiscard]] float MaxPosition() const;

    std::vector<Ref<RectTransform>> _panels;
    float _position = 0.0f;
    float _layoutPitch = 0.0f;
    bool _setUp = false;

    bool _dragging = false;
    float _dragStartPointer = 0.0f;
    float _dragStartPosition = 0.0f;
    std::vector<Sample> _samples;

    bool _snapping = false;
    int _target = 0;
    float _snapFrom = 0.0f;
    float _snapDuration = 0.0f;
    float _snapElapsed = 0.0f;

    bool _moving = false;
    int _reported = -1;
};

}  // namespace Engine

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
// A long row keeps only a few panels: Setup(PanelSource) gives it `count` slots, and only the
// slots in the view and `extraPanels` more on each side hold a panel, made from the source's
// template at the first need and handed from slot to slot as the row moves:
//   carousel->Setup({.count = 10000, .make = MakePanel,
//                    .bind = [](RectTransform& panel, int i) { /* fill it for slot i */ }});
// Panel(i) is then the panel of slot i while it has one (else none), and the notifications are
// those of a row of `count` panels.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/event/Event.h"
#include "engine/loop/World.h"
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
    // A row set up from a PanelSource: slots beyond each edge of the view that keep a panel, so
    // that a panel is filled before it comes into sight. Read at every move.
    int extraPanels = 1;

    // Where a long row gets its panels.
    struct PanelSource {
        int count = 0;  // slots in the row
        // Makes one panel under `parent` (the content); its root carries the RectTransform.
        Prefab make;
        // The panel now shows slot `index`: it is active, placed in that slot and its previous
        // slot's release has run. Called during moves, Setup and GoToPanel, before that move's
        // notifications.
        std::function<void(RectTransform& panel, int index)> bind;
        // Optional: the panel is about to leave slot `index` (it is then deactivated until bound
        // again).
        std::function<void(RectTransform& panel, int index)> release;
    };

    Event<int> onPanelCentring;
    Event<int> onPanelCentered;

    // Adds a panel at the end of the row: it becomes the last child of the content and is placed
    // in its slot (its own height and vertical anchoring are kept). Keeps the centred panel.
    void AddPanel(RectTransform* panel);
    // Takes the content's children (in sibling order) as the panels, lays them out and centres
    // startingPanel at once, without notifications. Runs by itself before the first frame if
    // nobody called it.
    void Setup();
    // A row of source.count slots whose panels come from `source` (see the top of this file);
    // panels of an earlier source are destroyed. Centres startingPanel at once, binding the
    // panels around it, without notifications. AddPanel is refused on such a row.
    void Setup(PanelSource source);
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
    // Slots in the row: the panels, or the source's count.
    [[nodiscard]] int PanelCount() const { return _source ? _source->count : static_cast<int>(_panels.size()); }
    // The panel of slot `index`; none outside the row, and in a row from a source for a slot
    // that holds no panel now.
    [[nodiscard]] RectTransform* Panel(int index) const;
    // The slots that hold a panel now, first and last (last < first when none): every slot of a
    // row of panels, the bound ones of a row from a source.
    [[nodiscard]] int FirstPanelShown() const { return _source ? _first : 0; }
    [[nodiscard]] int LastPanelShown() const {
        return _source ? _first + static_cast<int>(_bound.size()) - 1 : PanelCount() - 1;
    }
    // Panel objects made from the source so far (bound and spare).
    [[nodiscard]] int PanelsMade() const { return static_cast<int>(_bound.size() + _spare.size()); }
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
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Sample {
        double time;
        float position;
    };
    void Layout();
    void PlacePanel(RectTransform& panel, int index);
    // A row from a source: the panels follow the slots the view shows.
    void Recycle();
    void DropSourcePanels();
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
    // A row from a source: _bound[k] shows slot _first + k; _spare are inactive. Slots are laid
    // out from _origin (the first slot shown), so that positions stay small in a long row.
    std::optional<PanelSource> _source;
    std::vector<Ref<RectTransform>> _bound;
    std::vector<Ref<RectTransform>> _spare;
    int _first = 0;
    int _origin = 0;
    bool _recycling = false;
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

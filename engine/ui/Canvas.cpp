/*
 * Lays out, draws and hit-tests UI trees in a reference space of fixed width whose height follows
 * the screen's shape. Enabled canvases sit in a shared list, from which the roots are laid out and
 * the draw order is sorted. Draw and Raycast each walk the object tree, handing a UiState down by
 * value so that alpha, clipping and raycast blocking reach the children, and both stop at an
 * enabled nested canvas, which handles its own subtree. Awake finds or adds the root rect that
 * layout and the coordinate conversions rely on.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <tuple>

#include "engine/object/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiState.h"

namespace Engine {
namespace {

// The enabled graphics of one object, collected first: drawing may add components.
void GraphicsOf(const GameObject& obj, std::vector<Graphic*>& out) {
    out.clear();
    for (const auto& c : obj.Components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->IsAlive() && g->IsEnabled()) out.push_back(g);
    }
}

// A disabled canvas does not count, so the walk goes on through its subtree as through plain
// objects.
bool IsNestedCanvas(const GameObject& obj) {
    const Canvas* c = obj.GetComponent<Canvas>();
    return c && c->IsEnabled();
}

// Where the walk of a tree stands against the element a partial draw is split at (see
// RenderContext::Part): drawing, not drawing yet, or done.
struct PartWalk {
    RenderContext::Part part = RenderContext::Part::Whole;
    // Null when the whole tree is drawn.
    const GameObject* at = nullptr;
    bool drawing = true;
    // Set when the Before part reaches the split; the rest of the walk then returns at once.
    bool done = false;
};

// Climbs from the element to the top, so an object also holds itself.
bool Holds(const GameObject& obj, const GameObject& element) {
    for (const Transform* t = &element.GetTransform(); t; t = t->Parent()) {
        if (t == &obj.GetTransform()) return true;
    }
    return false;
}

// Draws an object before its children and siblings in child order, so later ones land on top.
void DrawTree(const GameObject& obj, UiState s, UiDrawContext& ctx, bool top, std::vector<Graphic*>& scratch, PartWalk& walk) {
    if (walk.done || !obj.ActiveSelf()) return;
    if (!top) {
        if (IsNestedCanvas(obj)) return;  // draws itself
        s = s.WithGroupOf(obj);
    }
    if (s.clippedAway) return;
    // With children A, B and C split at B, the Before part draws the parent and A, and the From
    // part draws B with its subtree, then C.
    if (walk.at == &obj) {
        // The split: drawing starts here, or ends before it.
        walk.drawing = walk.part == RenderContext::Part::From;
        if (!walk.drawing) {
            walk.done = true;
            return;
        }
    } else if (!walk.drawing && !Holds(obj, *walk.at)) {
        return;  // wholly before the split
    }
    GraphicsOf(obj, scratch);
    // An ancestor of the split gets here with drawing off in the From part: its own graphics
    // belong to the Before part, but its clip and state must still reach its children.
    if (walk.drawing && !scratch.empty() && s.alpha > 0.0f) {
        ctx.SetAlpha(s.alpha);
        std::vector<Graphic*> graphics = scratch;
        for (Graphic* g : graphics) {
            if (s.clipped && !RectsOverlap(g->GetRectTransform().WorldRect(), s.clip)) continue;
            g->DrawGraphic(ctx);
        }
    }
    const UiState c = s.ForChildrenOf(obj);
    if (c.clippedAway) return;
    // Pushed only where the clip starts or changes; objects that merely inherit it add nothing.
    // Nothing may return between the push and the pop below.
    const bool pushed = c.clipped && (!s.clipped || !(c.clip == s.clip));
    if (pushed) ctx.Render().PushClip(c.clip);
    for (Transform* child : obj.GetTransform().Children()) DrawTree(child->Owner(), c, ctx, false, scratch, walk);
    if (pushed) ctx.Render().PopClip();
}

void RaycastTree(const GameObject& obj, UiState s, Vector3 world, const Canvas& canvas, bool top,
                 std::vector<RaycastResult>& hits, std::vector<Graphic*>& scratch) {
    if (!obj.ActiveSelf()) return;
    if (!top) {
        if (IsNestedCanvas(obj)) return;  // raycast as a canvas of its own
        s = s.WithGroupOf(obj);
    }
    if (s.clippedAway) return;
    // A failed test rules out this object only. The children are still visited and judged by their
    // own state.
    if (s.blocksRaycasts && s.ClipContains(world.XY())) {
        GraphicsOf(obj, scratch);
        for (Graphic* g : scratch) {
            if (!g->raycastTarget || !g->Raycast(world)) continue;
            hits.push_back({const_cast<GameObject*>(&obj), g, const_cast<Canvas*>(&canvas), obj.Layer(), world});
            break;  // one hit per object
        }
    }
    const UiState c = s.ForChildrenOf(obj);
    for (Transform* child : obj.GetTransform().Children()) RaycastTree(child->Owner(), c, world, canvas, false, hits, scratch);
}

}  // namespace

void Canvas::Awake() {
    GameObject& obj = GetGameObject();
    // GetCamera picks a camera by layer, so a canvas left on the default layer is moved; a layer
    // already chosen is kept.
    if (obj.Layer() == "Default") obj.SetLayer("UI");
    _root = RectTransform::Of(obj);
    if (!_root) _root = obj.AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    RegisterRenderable();
    // Grows with each enable, so a canvas enabled again goes above others of equal depth and
    // sorting order.
    _enableOrder = _nextEnableOrder++;
    _enabled.push_back(this);
    UpdateLayout();
}

void Canvas::OnDisable() {
    UnregisterRenderable();
    std::erase(_enabled, this);
}

// Starts at the object itself, and finds disabled canvases too.
Canvas* Canvas::Of(const GameObject& obj) {
    for (const Transform* t = &obj.GetTransform(); t; t = t->Parent()) {
        if (Canvas* c = t->Owner().GetComponent<Canvas>()) return c;
    }
    return nullptr;
}

bool Canvas::IsRoot() const {
    const Transform* parent = GetTransform().Parent();
    // The search starts at the parent, since from its own object it would find this canvas.
    return !parent || !Of(parent->Owner());
}

const Canvas& Canvas::Outermost() const {
    const Canvas* c = this;
    while (!c->IsRoot()) c = Of(c->GetTransform().Parent()->Owner());
    return *c;
}

// An explicit camera wins, then a nested canvas asks its outermost one, and a root takes the first
// camera that draws its layer. The result may be null.
Camera* Canvas::GetCamera() const {
    if (Camera* cam = worldCamera.Get()) return cam;
    if (!IsRoot()) return Outermost().GetCamera();
    for (Camera* cam : Camera::AllCameras()) {
        if (cam->Draws(GetGameObject().Layer())) return cam;
    }
    return nullptr;
}

// Keeps the screen's aspect: a 1000 x 2000 screen is twice kReferenceWidth high. A screen without
// width gives 0, which Place checks before dividing.
float Canvas::ReferenceHeight() {
    const int w = Screen::Width(), h = Screen::Height();
    return w > 0 ? kReferenceWidth * static_cast<float>(h) / static_cast<float>(w) : 0.0f;
}

float Canvas::PixelsPerReference() {
    return static_cast<float>(Screen::Width()) / kReferenceWidth;
}

Vector2 Canvas::ScreenToReference(Vector2 screen) {
    const float k = PixelsPerReference();
    return k > 0.0f ? screen / k : Vector2{};
}

Vector2 Canvas::ReferenceToScreen(Vector2 ref) { return ref * PixelsPerReference(); }

void Canvas::Place() {
    _root->SetDriven(true);
    _root->SetPivot({0.5f, 0.5f});
    const float refH = ReferenceHeight();
    _root->SetSizeDelta({kReferenceWidth, refH});
    Transform& t = GetTransform();
    if (const Camera* cam = GetCamera(); cam && refH > 0.0f) {
        const Vector3 p = cam->GetTransform().Position();
        // orthographicSize is half the view height, so this fits the reference height to the full
        // view. With size 5 and refH 2000, k is 0.005 and the canvas spans 10 world units.
        const float k = 2.0f * cam->orthographicSize / refH;
        t.SetPosition({p.x, p.y, 0.0f});
        if (t.LocalScale() != Vector3{k, k, 1.0f}) t.SetLocalScale({k, k, 1.0f});
    }
}

void Canvas::UpdateLayout() {
    if (!_root) return;
    if (IsRoot()) {
        Place();
    } else {
        _root->SetDriven(false);
    }
    _root->ApplyTree();
}

void Canvas::UpdateAllLayouts() {
    // A copy, because enabling or disabling a canvas during layout changes _enabled.
    std::vector<Canvas*> canvases = _enabled;
    for (Canvas* c : canvases) {
        if (c->IsAlive() && c->IsRoot()) c->UpdateLayout();
    }
}

std::vector<Canvas*> Canvas::InDrawOrder() {
    std::vector<Canvas*> out = _enabled;
    auto key = [](const Canvas* c) {
        const Camera* cam = c->GetCamera();
        return std::make_tuple(cam ? cam->depth : 0.0f, c->sortingOrder, c->_enableOrder);
    };
    // Back to front: camera depth decides first, then sortingOrder, then enable order. A canvas at
    // depth 0 with order 5 comes before one at depth 1 with order 0.
    std::stable_sort(out.begin(), out.end(), [&](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
    return out;
}

Vector3 Canvas::ReferenceToWorld(Vector2 ref) const {
    const Canvas& top = Outermost();
    const RectTransform& root = top.Root();
    const Vector2 size = root.Size(), pivot = root.Pivot();
    // Reference points start at the top left with y down, local ones at the pivot with y up. For a
    // 1000 x 2000 root with a centred pivot, (0, 0) becomes (-500, 1000) and (1000, 2000) becomes
    // (500, -1000).
    return root.LocalToWorld({ref.x - size.x * pivot.x, size.y * (1.0f - pivot.y) - ref.y});
}

Vector2 Canvas::WorldToReference(Vector3 world) const {
    const Canvas& top = Outermost();
    const RectTransform& root = top.Root();
    const Vector2 size = root.Size(), pivot = root.Pivot();
    const Vector2 l = root.WorldToLocal(world);
    return {l.x + size.x * pivot.x, size.y * (1.0f - pivot.y) - l.y};
}

Rect Canvas::WorldToReferenceRect(Rect world) const {
    const Vector2 a = WorldToReference({world.x, world.y, 0.0f});
    const Vector2 b = WorldToReference({world.x + world.width, world.y + world.height, 0.0f});
    // The y axis flips in the conversion, so the world's lower corner gets the larger y; min and
    // abs restore a rect with positive size.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Rect Canvas::ScreenRect(const Camera&) const {
    return {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void Canvas::Draw(RenderContext& ctx) {
    // Layout comes first so that the walk sees current rects and scale.
    UpdateLayout();
    UiDrawContext ui(ctx, PixelsPerReference());
    std::vector<Graphic*> scratch;
    const GameObject& obj = GetGameObject();
    PartWalk walk{.part = ctx.DrawPart(), .at = ctx.PartAt()};
    // The Before part draws from the top until the split, the From part starts silent; without a
    // split element the whole tree is drawn.
    if (walk.at && walk.part != RenderContext::Part::Whole) {
        walk.drawing = walk.part == RenderContext::Part::Before;
    } else {
        walk.at = nullptr;
    }
    DrawTree(obj, UiState::Of(obj), ui, true, scratch, walk);
}

bool Canvas::DrawsElement(const GameObject& element) const { return Of(element) == this; }

void Canvas::Raycast(Vector2 ref, std::vector<RaycastResult>& hits) const {
    const GameObject& obj = GetGameObject();
    if (!obj.ActiveInHierarchy()) return;
    const Vector3 world = ReferenceToWorld(ref);
    std::vector<RaycastResult> mine;
    std::vector<Graphic*> scratch;
    RaycastTree(obj, UiState::Of(obj), world, *this, true, mine, scratch);
    // The walk gathers hits in draw order, so reversing puts the topmost first. The separate list
    // keeps hits already gathered by the caller in their place.
    hits.insert(hits.end(), mine.rbegin(), mine.rend());
}

}  // namespace Engine

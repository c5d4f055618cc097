/*
 * Works out where an object sits on screen, how opaque it is, whether it shows and what a tap
 * would reach. The measuring queries split on UiRect: an object with a rect under a canvas is
 * measured through that canvas, another one through its renderer and a camera. Describe gathers
 * the separate answers into one record, and IsVisible builds on EffectiveAlpha and, for world
 * objects, ScreenRect. Nothing is cached here, so a call reads the scene as it stands.
 */
#include "engine/ui/UiQuery.h"

#include <algorithm>

#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiState.h"
#include "engine/ui/UiText.h"

namespace Engine {
namespace {

// Takes the first live graphic in component order. With enabledOnly false a switched-off graphic
// counts too, which lets IsVisible tell an element whose graphics are all off from a bare
// container.
const Graphic* FirstGraphic(const GameObject& obj, bool enabledOnly) {
    for (const auto& c : obj.Components()) {
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->IsAlive() && (!enabledOnly || g->IsEnabled())) return g;
    }
    return nullptr;
}

// A renderer of a world object (a canvas is not one).
const Renderable* WorldRenderer(const GameObject& obj) {
    for (const auto& c : obj.Components()) {
        auto* r = dynamic_cast<const Renderable*>(c.get());
        if (r && r->IsAlive() && !dynamic_cast<const Canvas*>(r)) return r;
    }
    return nullptr;
}

const Camera* CameraFor(const GameObject& obj) {
    for (const Camera* cam : Camera::AllCameras()) {
        if (cam->Draws(obj.Layer())) return cam;
    }
    return nullptr;
}

// A UI element: a rect inside a canvas.
const RectTransform* UiRect(const GameObject& obj, const Canvas** canvas) {
    // The canvas is written even when the result is null, so read it only after a non-null return,
    // which guarantees both.
    const RectTransform* rt = RectTransform::Of(obj);
    const Canvas* c = Canvas::Of(obj);
    if (canvas) *canvas = c;
    return rt && c ? rt : nullptr;
}

Rect ScreenReference() { return {0.0f, 0.0f, Canvas::kReferenceWidth, Canvas::ReferenceHeight()}; }

// A canvas's tree as it draws it: active objects depth first, a nested canvas left to draw itself.
void CollectTree(const GameObject& obj, bool top, std::vector<const GameObject*>& out) {
    // Stopping before the children means an inactive object hides its whole subtree.
    if (!obj.ActiveSelf()) return;
    if (!top) {
        // Only an enabled nested canvas is left out, because it has its own turn in DrawOrder's
        // renderable list. The elements of a disabled one are walked as part of this tree. The top
        // flag keeps the root canvas from skipping itself.
        if (const Canvas* nested = obj.GetComponent<Canvas>(); nested && nested->IsEnabled()) return;
    }
    if (FirstGraphic(obj, true)) out.push_back(&obj);
    for (const Transform* child : obj.GetTransform().Children()) CollectTree(child->Owner(), false, out);
}

}  // namespace

std::optional<Rect> UiQuery::ScreenRect(const GameObject& obj) {
    if (const RectTransform* rt = UiRect(obj, nullptr)) return rt->ReferenceRect();
    const Renderable* r = WorldRenderer(obj);
    if (!r) return std::nullopt;
    const Camera* cam = CameraFor(obj);
    if (!cam) cam = Camera::Main();
    if (!cam) return std::nullopt;
    const Rect px = r->ScreenRect(*cam);
    // A rect that is flat in one direction still counts; only one without width and height has no
    // extent.
    if (px.width <= 0.0f && px.height <= 0.0f) return std::nullopt;
    const float k = Canvas::PixelsPerReference();
    if (k <= 0.0f) return std::nullopt;
    // At k = 1.5, a rect at x 300 and 150 wide becomes x 200 and 100 wide.
    return Rect{px.x / k, px.y / k, px.width / k, px.height / k};
}

float UiQuery::EffectiveAlpha(const GameObject& obj) {
    if (UiRect(obj, nullptr)) {
        const Graphic* g = FirstGraphic(obj, false);
        // A disabled graphic's alpha still counts, and a container without a graphic counts as 1.
        // Groups at 0.5 over a graphic at 0.4 give 0.2.
        return UiState::Of(obj).alpha * (g ? g->Alpha() : 1.0f);
    }
    if (const auto* s = obj.GetComponent<SpriteRenderer>()) return s->color.a;
    return 1.0f;
}

bool UiQuery::IsVisible(const GameObject& obj) {
    if (!obj.ActiveInHierarchy()) return false;
    const Canvas* canvas = nullptr;
    if (const RectTransform* rt = UiRect(obj, &canvas)) {
        if (!canvas->IsActiveAndEnabled() || !canvas->GetCamera()) return false;
        // An element with graphics shows only if one of them is enabled; a bare container counts
        // by its rect.
        if (FirstGraphic(obj, false) && !FirstGraphic(obj, true)) return false;
        if (EffectiveAlpha(obj) <= 0.0f) return false;
        const UiState s = UiState::Of(obj);
        if (s.clippedAway) return false;
        // The mask clip is in world units, so it is tested against the world rect; the screen test
        // below needs the reference rect instead.
        const Rect world = rt->WorldRect();
        if (s.clipped && !RectsOverlap(world, s.clip)) return false;
        return RectsOverlap(rt->ReferenceRect(), ScreenReference());
    }
    const Renderable* r = WorldRenderer(obj);
    // There is no fallback camera here: an object on a layer that no camera draws is not visible,
    // even though ScreenRect may still give it a rect through Camera::Main.
    if (!r || !r->IsEnabled() || !CameraFor(obj)) return false;
    if (EffectiveAlpha(obj) <= 0.0f) return false;
    const std::optional<Rect> rect = ScreenRect(obj);
    return rect && RectsOverlap(*rect, ScreenReference());
}

UiObjectInfo UiQuery::Describe(const GameObject& obj) {
    UiObjectInfo info;
    info.rect = ScreenRect(obj);
    info.visible = IsVisible(obj);
    info.alpha = EffectiveAlpha(obj);
    if (const auto* t = obj.GetComponent<UiText>()) info.text = t->text;
    if (const Graphic* g = FirstGraphic(obj, false); g && !g->SpriteName().empty()) info.sprite = g->SpriteName();
    if (!info.sprite) {
        if (const auto* s = obj.GetComponent<SpriteRenderer>(); s && s->sprite) info.sprite = s->sprite->Name();
    }
    if (const auto* b = obj.GetComponent<Button>()) {
        info.isButton = true;
        info.interactable = b->IsInteractable();
        info.onClick = b->onClick.HandlerNames();
    }
    return info;
}

std::vector<const GameObject*> UiQuery::DrawOrder() {
    std::vector<const GameObject*> out;
    std::vector<Renderable*> list;
    // An object drawn by two cameras is listed once for each.
    for (const Camera* camera : Camera::AllCameras()) {
        list.clear();
        for (Renderable* r : Renderable::Enabled()) {
            if (r->IsActiveAndEnabled() && camera->Draws(r->GetGameObject().Layer())) list.push_back(r);
        }
        // The stable sort leaves renderables of equal sortingOrder in the order
        // Renderable::Enabled() gives them.
        std::stable_sort(list.begin(), list.end(), [](const Renderable* a, const Renderable* b) { return a->sortingOrder < b->sortingOrder; });
        for (const Renderable* r : list) {
            if (dynamic_cast<const Canvas*>(r)) {
                CollectTree(r->GetGameObject(), true, out);
            } else if (const Rect px = r->ScreenRect(*camera); px.width > 0.0f || px.height > 0.0f) {
                out.push_back(&r->GetGameObject());  // draws something now (an effect may have nothing alive)
            }
        }
    }
    return out;
}

GameObject* UiQuery::TopmostAt(Vector2 ref) {
    const std::vector<RaycastResult> hits = EventSystem::RaycastReference(ref);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

GameObject* UiQuery::ClickReceiverAt(Vector2 ref) {
    GameObject* hit = TopmostAt(ref);
    // The climb starts at the hit itself, so a tap on a label inside a button finds the button.
    // Without a hit the loop does not run.
    for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent()) {
        for (const auto& c : t->Owner().Components()) {
            if (c->IsAlive() && c->IsActiveAndEnabled() && dynamic_cast<IPointerClickHandler*>(c.get())) return &t->Owner();
        }
    }
    return nullptr;
}

std::vector<Button*> UiQuery::ClickableButtons(std::string_view handler, const std::vector<GameObject*>& objects) {
    std::vector<Button*> out;
    for (GameObject* o : objects) {
        if (!o->ActiveInHierarchy() || o->IsDestroyRequested()) continue;
        auto* b = o->GetComponent<Button>();
        if (b && b->IsActiveAndEnabled() && b->IsInteractable() && b->onClick.Has(handler)) out.push_back(b);
    }
    return out;
}

std::vector<Button*> UiQuery::ClickableButtons(std::string_view handler) {
    World* world = World::Current();
    return world ? ClickableButtons(handler, world->Objects()) : std::vector<Button*>{};
}

}  // namespace Engine

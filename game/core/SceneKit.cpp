/*
 * Builds scene objects in one call each, from sprites and cameras up to complete buttons. The UI
 * builders stack on one another: MakeRect creates the object, puts it on the UI layer and places
 * it, then MakeImage, MakeText and MakeSafeArea add their component to that rect, and the buttons
 * are an image with a label on top. World sprites skip the rect and get a plain local position.
 * The builders return pointers to what they made in the given world.
 */
#include "game/core/SceneKit.h"

#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/SafeAreaFitter.h"
#include "game/core/Loading.h"

namespace Kit {

// Returns null when the texture cache has no such texture. The sprite is named after the last part
// of the path, so "ui/btn_play" becomes "btn_play", and a name without a slash is kept whole.
Engine::SpritePtr Art(const std::string& name, float pixelsPerUnit, Engine::Vector2 pivot) {
    auto texture = Engine::TextureCache::Get(name);
    if (!texture) return nullptr;
    Engine::SpriteDef def;
    def.pixelsPerUnit = pixelsPerUnit;
    def.pivot = pivot;
    size_t slash = name.rfind('/');
    def.name = slash == std::string::npos ? name : name.substr(slash + 1);
    return Engine::Sprite::Create(texture, def);
}

Engine::SpritePtr SlicedArt(const std::string& name, float borderX, float borderY) {
    // The plain sprite serves to fill in a definition with the default scale and pivot; the
    // borders are added to a copy of it, and a second sprite is created over the same texture.
    Engine::SpritePtr plain = Art(name);
    if (!plain) return nullptr;
    Engine::SpriteDef def = plain->Def();
    def.borderLeft = def.borderRight = borderX;
    def.borderTop = def.borderBottom = borderY;
    return Engine::Sprite::Create(plain->GetTexture(), def);
}

Engine::Camera* UiCamera(Engine::World& world) {
    (void)world;
    Core::UiCamera* holder = Core::UiCamera::Instance();
    // Instance() gives none while the world is shut down, so callers must expect a null camera;
    // MakeCanvas passes it on as it is.
    if (!holder) return nullptr;
    auto* cam = holder->GetGameObject().GetComponent<Engine::Camera>();
    // The camera is added on the first request and found again on later ones, so canvases share
    // it. It does not clear the background, which keeps what was already drawn visible behind the
    // UI.
    if (!cam) {
        cam = holder->GetGameObject().AddComponent<Engine::Camera>();
        cam->layers = {"UI"};
        cam->depth = 10.0f;
        cam->clearsBackground = false;
    }
    return cam;
}

Engine::Canvas* MakeCanvas(Engine::World& world, const std::string& name, int sortingOrder, Engine::Transform* parent) {
    Engine::GameObject* obj = world.CreateObject(name, parent);
    obj->SetLayer("UI");
    auto* canvas = obj->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->worldCamera = UiCamera(world);
    return canvas;
}

Engine::RectTransform* MakeRect(Engine::World& world, const std::string& name, Engine::Transform* parent,
                                const RectDef& def) {
    Engine::GameObject* obj = world.CreateObject(name, parent);
    obj->SetLayer("UI");
    auto* rt = obj->AddComponent<Engine::RectTransform>();
    // A stretched rect spans its parent from corner to corner and takes only the pivot from `def`;
    // its anchor, size and position are ignored.
    if (def.stretch) {
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetPivot(def.pivot);
        rt->Stretch();
    } else {
        rt->SetAnchors(def.anchor, def.anchor);
        rt->SetPivot(def.pivot);
        rt->SetSizeDelta(def.size);
        rt->SetAnchoredPosition(def.position);
    }
    return rt;
}

Engine::RectTransform* MakeSafeArea(Engine::World& world, Engine::Transform* parent) {
    Engine::RectTransform* rt = MakeRect(world, "SafeArea", parent, {.stretch = true});
    rt->GetGameObject().AddComponent<Engine::SafeAreaFitter>();
    return rt;
}

Engine::UiImage* MakeImage(Engine::World& world, const std::string& name, Engine::Transform* parent,
                           const std::string& art, const RectDef& def, bool raycastTarget) {
    Engine::RectTransform* rt = MakeRect(world, name, parent, def);
    auto* image = rt->GetGameObject().AddComponent<Engine::UiImage>();
    image->sprite = art.empty() ? nullptr : Art(art);
    image->raycastTarget = raycastTarget;
    // Native size applies only when both sides are 0 and the rect is not stretched. A size of
    // {300, 0} is therefore kept as written, not completed from the picture.
    if (!def.stretch && def.size.x == 0.0f && def.size.y == 0.0f) image->SetNativeSize();
    return image;
}

Engine::UiText* MakeText(Engine::World& world, const std::string& name, Engine::Transform* parent,
                         const std::string& text, float fontSize, const RectDef& def, Engine::Color color) {
    Engine::RectTransform* rt = MakeRect(world, name, parent, def);
    auto* t = rt->GetGameObject().AddComponent<Engine::UiText>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    // Text takes no raycasts, so a label that fills its button does not catch the touches meant
    // for the button image below it.
    t->raycastTarget = false;
    return t;
}

Engine::Button* MakeButton(Engine::World& world, const std::string& name, Engine::Transform* parent,
                           const std::string& art, const RectDef& def, const std::string& label, float fontSize) {
    return MakeButtonOf<Engine::Button>(world, name, parent, art, def, label, fontSize);
}

Engine::UiText* MakeButtonLabel(Engine::World& world, Engine::Transform* button, const std::string& label,
                                float fontSize) {
    return MakeText(world, "Label", button, label, fontSize, {.stretch = true}, Engine::Color::White());
}

Engine::GameObject* MakeSprite(Engine::World& world, const std::string& name, Engine::Transform* parent,
                               const std::string& art, Engine::Vector3 position, int sortingOrder, float pixelsPerUnit) {
    Engine::GameObject* obj = world.CreateObject(name, parent);
    auto* r = obj->AddComponent<Engine::SpriteRenderer>();
    // With no art name the renderer is still added, with a null sprite, so the caller can assign a
    // picture later.
    r->sprite = art.empty() ? nullptr : Art(art, pixelsPerUnit);
    r->sortingOrder = sortingOrder;
    obj->GetTransform().SetLocalPosition(position);
    return obj;
}

}  // namespace Kit

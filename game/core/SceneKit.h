// Small builders for scene code: UI elements with their rect set up in one call, art sprites by
// name, and the shared cameras.
//   auto* play = Kit::MakeButton(world, "PlayButton", canvas, "ui/btn_play", {.anchor = {0.5f, 0.2f}});
//   play->onClick.Add("UiHome::OnPlayButton", [home] { home->OnPlayButton(); });
#pragma once
#include <string>

#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace Kit {

struct RectDef {
    Engine::Vector2 anchor{0.5f, 0.5f};    // anchorMin = anchorMax = anchor
    Engine::Vector2 pivot{0.5f, 0.5f};
    Engine::Vector2 position{};            // anchored position, reference pixels
    Engine::Vector2 size{0.0f, 0.0f};      // 0 = the sprite's native size (images)
    bool stretch = false;                  // fill the parent instead of anchoring at a point
};

// An art sprite (<art dir>/<name>.png) at 100 pixels per unit, or null with a log line.
Engine::SpritePtr Art(const std::string& name, float pixelsPerUnit = 100.0f,
                      Engine::Vector2 pivot = {0.5f, 0.5f});
// The same for 9-slice drawing, with equal borders (pixels) on the left and right, top and bottom.
Engine::SpritePtr SlicedArt(const std::string& name, float borderX, float borderY);
// The UI camera of the start-up scene (made if missing), for canvases.
Engine::Camera* UiCamera(Engine::World& world);

Engine::Canvas* MakeCanvas(Engine::World& world, const std::string& name, int sortingOrder,
                           Engine::Transform* parent = nullptr);
Engine::RectTransform* MakeRect(Engine::World& world, const std::string& name, Engine::Transform* parent,
                                const RectDef& def);
// A rect fitted to the screen's safe area (clear of notches, camera holes, rounded corners and the
// home indicator), for the controls and texts of a screen; `parent` must cover the whole screen.
Engine::RectTransform* MakeSafeArea(Engine::World& world, Engine::Transform* parent);
Engine::UiImage* MakeImage(Engine::World& world, const std::string& name, Engine::Transform* parent,
                           const std::string& art, const RectDef& def, bool raycastTarget = false);
Engine::UiText* MakeText(Engine::World& world, const std::string& name, Engine::Transform* parent,
                         const std::string& text, float fontSize, const RectDef& def,
                         Engine::Color color = Engine::Color::Hex(0x5a3550));
// A button whose image is `art`, with an optional label.
Engine::Button* MakeButton(Engine::World& world, const std::string& name, Engine::Transform* parent,
                           const std::string& art, const RectDef& def, const std::string& label = "",
                           float fontSize = 64.0f);
// The same with a button class of the caller's, derived from Engine::Button:
//   auto* play = Kit::MakeButtonOf<UiPopup::UiButton>(world, "PlayButton", root, "ui/btn_play", {});
template <class B>
B* MakeButtonOf(Engine::World& world, const std::string& name, Engine::Transform* parent, const std::string& art,
                const RectDef& def, const std::string& label = "", float fontSize = 64.0f);
// The white label of a button, filling it.
Engine::UiText* MakeButtonLabel(Engine::World& world, Engine::Transform* button, const std::string& label,
                                float fontSize);
// A world sprite.
Engine::GameObject* MakeSprite(Engine::World& world, const std::string& name, Engine::Transform* parent,
                               const std::string& art, Engine::Vector3 position, int sortingOrder,
                               float pixelsPerUnit = 100.0f);

template <class B>
B* MakeButtonOf(Engine::World& world, const std::string& name, Engine::Transform* parent, const std::string& art,
                const RectDef& def, const std::string& label, float fontSize) {
    Engine::UiImage* image = MakeImage(world, name, parent, art, def, /*raycastTarget=*/true);
    auto* button = image->GetGameObject().template AddComponent<B>();
    if (!label.empty()) MakeButtonLabel(world, &image->GetTransform(), label, fontSize);
    return button;
}

template <class T>
Engine::Transform* T_(T* c) {
    return c ? &c->GetTransform() : nullptr;
}

}  // namespace Kit

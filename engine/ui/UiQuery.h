// What the script player's `dump` and `click` ask about objects, UI or world.
//   UiObjectInfo info = UiQuery::Describe(*obj);       // rect, visible, alpha, text, sprite, button
//   for (Button* b : UiQuery::ClickableButtons("OnPlayButton")) ...
//   if (UiQuery::ClickReceiverAt(centre) != &b->GetGameObject()) ...   // something lies on top
// Reference pixels: x 0..1080 from the left edge, y 0..Canvas::ReferenceHeight() from the top
// edge (1080 x screen height / screen width; 1920 on a 9:16 screen). UI rects come through their
// canvas; world objects' rects through the camera that draws their layer (else Camera::Main) and
// their renderer's bounds.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace Engine {

class Button;
class GameObject;

struct UiObjectInfo {
    std::optional<Rect> rect;          // reference pixels; none when it has no extent on screen
    bool visible = false;
    float alpha = 1.0f;                // 0..1, groups included
    std::optional<std::string> text;   // the text of a UiText
    std::optional<std::string> sprite; // the sprite name of an image or sprite renderer
    bool isButton = false;
    bool interactable = false;
    std::vector<std::string> onClick;  // bound handler names, e.g. "UiHome::OnPlayButton"
};

class UiQuery {
public:
    [[nodiscard]] static UiObjectInfo Describe(const GameObject& obj);
    [[nodiscard]] static std::optional<Rect> ScreenRect(const GameObject& obj);
    // The object's own alpha (graphic or sprite colour) times its CanvasGroups'.
    [[nodiscard]] static float EffectiveAlpha(const GameObject& obj);
    // Active, drawn by a camera, alpha above 0, on screen and not clipped away entirely.
    [[nodiscard]] static bool IsVisible(const GameObject& obj);

    // Every object that draws something this frame (a world renderer, a UI element with an
    // enabled graphic; a renderer only while it covers some of the screen, so a particle effect
    // with nothing alive is left out), in the order they are drawn: cameras by depth, each one's renderables by
    // sorting order, a canvas's tree depth first in sibling order. Later entries are drawn above.
    [[nodiscard]] static std::vector<const GameObject*> DrawOrder();

    // The topmost raycast target at a reference point, or null.
    [[nodiscard]] static GameObject* TopmostAt(Vector2 ref);
    // The object whose click a tap at the point would reach (the nearest click handler at or
    // above the topmost hit), or null.
    [[nodiscard]] static GameObject* ClickReceiverAt(Vector2 ref);
    // Active, interactable buttons with a handler of that name ("OnPlayButton" matches
    // "UiHome::OnPlayButton"), in the order of `objects` (default: the world's creation order).
    [[nodiscard]] static std::vector<Button*> ClickableButtons(std::string_view handler);
    [[nodiscard]] static std::vector<Button*> ClickableButtons(std::string_view handler,
                                                               const std::vector<GameObject*>& objects);
};

}  // namespace Engine

// The root of a UI tree: a renderable on the "UI" layer that the UI camera draws, with a reference
// frame 1080 reference pixels wide that scales with the screen's width (its height is
// 1080 x screen height / screen width, so anchors absorb a taller or shorter screen).
//   GameObject* root = world.CreateObject("Canvas");
//   root->AddComponent<Canvas>();                    // on the camera whose layers contain "UI"
//   GameObject* button = world.CreateObject("Play", root);
//   button->AddComponent<UiImage>()->sprite = ...;
// The canvas's object sits at its camera's position, scaled so that one reference pixel is
// (2 x camera.orthographicSize) / canvas height world units: UI elements have world positions in
// the UI camera's world (a piece can be moved to a world position and back, icons can fly between
// UI points). It draws its tree depth first in sibling order (later siblings on top), honouring
// group alpha and clipping. Reference pixels for screen queries: x 0..1080 from the left,
// y 0..ReferenceHeight() from the top.
#pragma once
#include <vector>

#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class Canvas : public Renderable {
public:
    static constexpr float kReferenceWidth = 1080.0f;

    // The camera that draws this canvas; none = the first enabled camera whose layers contain the
    // canvas object's layer. With no camera at all the canvas stays where it is, one reference
    // pixel per world unit.
    Ref<Camera> worldCamera;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Draw(RenderContext& ctx) override;
    [[nodiscard]] Rect ScreenRect(const Camera& camera) const override;
    // Every element of its tree but those of the canvases nested in it.
    [[nodiscard]] bool DrawsElement(const GameObject& element) const override;

    // Sizes the root rect from the screen, places the canvas at its camera and lays out the tree
    // (takes back outside moves). Cheap when nothing changed; run before draws and raycasts.
    void UpdateLayout();

    [[nodiscard]] RectTransform& Root() const { return *_root; }
    [[nodiscard]] Camera* GetCamera() const;
    // False for a canvas inside another canvas's tree: it is laid out and placed as an element
    // of the outer tree, and draws its own subtree (above the outer canvas when its sortingOrder
    // is higher).
    [[nodiscard]] bool IsRoot() const;

    // Appends the raycast targets under a reference point, topmost first.
    void Raycast(Vector2 ref, std::vector<RaycastResult>& hits) const;

    // Reference pixels (y down from the top of the screen) <-> world units.
    [[nodiscard]] Vector3 ReferenceToWorld(Vector2 ref) const;
    [[nodiscard]] Vector2 WorldToReference(Vector3 world) const;
    [[nodiscard]] Rect WorldToReferenceRect(Rect world) const;

    // The nearest canvas at or above `obj`, or null.
    [[nodiscard]] static Canvas* Of(const GameObject& obj);
    // Enabled canvases, bottom first: camera depth, then sortingOrder, then enable order.
    [[nodiscard]] static std::vector<Canvas*> InDrawOrder();
    // Every enabled canvas lays out (the event system runs this at the start of each frame).
    static void UpdateAllLayouts();

    // The screen's reference frame: 1080 wide, this high.
    [[nodiscard]] static float ReferenceHeight();
    // Screen pixels (origin top-left) <-> reference pixels.
    [[nodiscard]] static Vector2 ScreenToReference(Vector2 screen);
    [[nodiscard]] static Vector2 ReferenceToScreen(Vector2 ref);
    [[nodiscard]] static float PixelsPerReference();

private:
    void Place();
    [[nodiscard]] const Canvas& Outermost() const;

    RectTransform* _root = nullptr;
    uint64_t _enableOrder = 0;
    static inline std::vector<Canvas*> _enabled;
    static inline uint64_t _nextEnableOrder = 1;
};

}  // namespace Engine

// The rig in a scene: a skeleton with its animation state, advanced every frame and drawn from
// its draw list, in the world (SkeletonAnimation) or inside a UI canvas (SkeletonGraphic).
//   auto* rig = obj->AddComponent<SkeletonAnimation>();
//   rig->SetData(SkeletonLoader::Load(path, error));
//   rig->AnimationState()->SetAnimation("idle", true);
// Attachment images are art names found through the texture cache. Rig units become world units
// through `unitsPerRigUnit` (world) or reference pixels one to one (UI).
#pragma once
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/render/Renderable.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// What both rig components share: the skeleton, its state and the draw list.
class RigPlayer {
public:
    void SetData(std::shared_ptr<const SkeletonData> data);
    [[nodiscard]] Engine::Skeleton* GetSkeleton() { return _skeleton.get(); }
    [[nodiscard]] Engine::AnimationState* GetAnimationState() { return _state.get(); }
    [[nodiscard]] const std::shared_ptr<const SkeletonData>& Data() const { return _data; }
    // Advances the state by dt seconds and poses the skeleton.
    void Advance(float dt);
    // Applies the state once, without advancing (after a skin change).
    void ApplyOnce();
    // Lets go of the art looked up for drawing so far (a new look: the old one's art need not
    // stay held); what the rig shows from now on is looked up again.
    void ForgetArt() { _textures.clear(); }
    // Calls draw(texture, corners in rig units, colour) for every visible attachment, or only
    // for those of the slots in `onlySlots` (indices into the rig's slots) when given.
    template <class F>
    void ForEachQuad(F&& draw, const std::vector<int>* onlySlots = nullptr) {
        ForEachQuad(std::forward<F>(draw), [](const Vector2 (&)[4]) { return true; }, onlySlots);
    }
    // The same for the attachments inSight(corners in rig units) keeps: the art of the others is
    // not even looked up.
    template <class F, class V>
    void ForEachQuad(F&& draw, V&& inSight, const std::vector<int>* onlySlots = nullptr);

private:
    std::shared_ptr<const SkeletonData> _data;
    std::unique_ptr<Engine::Skeleton> _skeleton;
    std::unique_ptr<Engine::AnimationState> _state;
    std::vector<RigDrawItem> _items;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> _textures;
};

class SkeletonAnimation : public Renderable, public RigPlayer {
public:
    float unitsPerRigUnit = 0.01f;  // world units per rig unit
    bool freeze = false;            // stop advancing (the pose stays)

    [[nodiscard]] Engine::AnimationState* AnimationState() { return GetAnimationState(); }
    void Update() override;
    void Draw(RenderContext& ctx) override;
    // Draws only the attachments of the slots in `slots` (indices into the rig's slots).
    void DrawSlots(RenderContext& ctx, const std::vector<int>& slots);
    [[nodiscard]] Rect ScreenRect(const Camera& camera) const override;
    // The screen rectangle (pixels) of what each slot shows now, one entry per slot with a
    // visible attachment, in draw order: where a body part stands on screen.
    [[nodiscard]] std::vector<std::pair<std::string, Rect>> SlotScreenRects(const Camera& camera) const;

private:
    void DrawQuads(RenderContext& ctx, const std::vector<int>* onlySlots);
};

// Some slots of a world rig drawn again, in the rig's current pose, at a sorting order of its own:
// pieces of the rig in front of something that is drawn over the rest of it (the fringe over a
// face mask laid on the face). Draws nothing while the rig is gone, disabled or inactive, or
// names none of the slots.
//   auto* fringe = world.CreateObject("Fringe", rigObj)->AddComponent<SkeletonSlotOverlay>();
//   fringe->rig = rig;  fringe->slots = {"hair_front"};  fringe->sortingOrder = 21;
class SkeletonSlotOverlay : public Renderable {
public:
    Ref<SkeletonAnimation> rig;
    std::vector<std::string> slots;  // slot names; unknown ones are left out

    void Draw(RenderContext& ctx) override;

private:
    std::vector<int> _indices;  // scratch: the slots' indices this frame
};

class SkeletonGraphic : public Graphic, public RigPlayer {
public:
    float referencePixelsPerRigUnit = 1.0f;
    Vector2 origin{};  // where the rig's root stands, reference pixels from the rect's pivot

    [[nodiscard]] Engine::AnimationState* AnimationState() { return GetAnimationState(); }
    void Update() override;
    void DrawGraphic(UiDrawContext& ctx) override;
    // As SkeletonAnimation::SlotScreenRects, in reference pixels of the rig's canvas (x from the
    // left, y down from the top).
    [[nodiscard]] std::vector<std::pair<std::string, Rect>> SlotReferenceRects() const;
};

template <class F, class V>
void RigPlayer::ForEachQuad(F&& draw, V&& inSight, const std::vector<int>* onlySlots) {
    if (!_skeleton) return;
    _skeleton->CollectDrawList(_items);
    for (const RigDrawItem& item : _items) {
        if (item.color.a <= 0.0f || item.sprite.empty()) continue;
        if (onlySlots && std::find(onlySlots->begin(), onlySlots->end(), item.slot) == onlySlots->end()) continue;
        const float hw = item.size.x * 0.5f, hh = item.size.y * 0.5f;
        const Vector2 corners[4] = {item.transform.Apply({-hw, -hh}), item.transform.Apply({hw, -hh}),
                                    item.transform.Apply({hw, hh}), item.transform.Apply({-hw, hh})};
        if (!inSight(corners)) continue;
        auto it = _textures.find(item.sprite);
        if (it == _textures.end()) it = _textures.emplace(std::string(item.sprite), TextureCache::Get(std::string(item.sprite))).first;
        if (!it->second) continue;
        draw(*it->second, corners, item.color);
    }
}

}  // namespace Engine

/*
 * Drives a rig's animation and turns its posed slots into quads or rectangles, either for a camera
 * in the world or for a canvas. Once per frame time runs into the animation state, the state poses
 * the skeleton, and the world transforms are recomputed; drawing and measuring then read those
 * transforms, so they show the pose of the last such pass. Drawing goes through ForEachQuad, which
 * skips invisible slots and missing art, while the per-slot rectangles come straight from the draw
 * list and need no textures.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/time/Time.h"

namespace Engine {

// Replaces skeleton and state together, since a state may only pose a skeleton made from the same
// rig. Pointers obtained earlier from GetSkeleton or GetAnimationState dangle afterwards; with
// null data both getters return null.
void RigPlayer::SetData(std::shared_ptr<const SkeletonData> data) {
    _data = std::move(data);
    // Failed lookups are cached as null too, so clearing also gives those names another try.
    _textures.clear();
    if (!_data) {
        _skeleton.reset();
        _state.reset();
        return;
    }
    _skeleton = std::make_unique<Engine::Skeleton>(_data);
    _state = std::make_unique<Engine::AnimationState>(_data);
    _skeleton->SetToSetupPose();
    // The draw list reads world transforms, so without this a draw before the first Advance would
    // not show the setup pose.
    _skeleton->UpdateWorldTransform();
}

void RigPlayer::Advance(float dt) {
    if (!_skeleton) return;
    // Completion handlers run in here and may switch animation; applying afterwards poses the new
    // entry in the same frame.
    _state->Update(dt);
    ApplyOnce();
}

void RigPlayer::ApplyOnce() {
    if (!_skeleton) return;
    _state->Apply(*_skeleton);
    _skeleton->UpdateWorldTransform();
}

void SkeletonAnimation::Update() {
    // While frozen, track time stands still and no completions fire.
    if (!freeze) Advance(Time::DeltaTime());
}

void SkeletonAnimation::Draw(RenderContext& ctx) { DrawQuads(ctx, nullptr); }

void SkeletonAnimation::DrawSlots(RenderContext& ctx, const std::vector<int>& slots) { DrawQuads(ctx, &slots); }

void SkeletonAnimation::DrawQuads(RenderContext& ctx, const std::vector<int>* onlySlots) {
    const Transform& t = GetTransform();
    const float k = unitsPerRigUnit;
    ForEachQuad(
        [&](const Texture& texture, const Vector2 (&c)[4], Color color) {
            std::array<Vector3, 4> world;
            for (int i = 0; i < 4; ++i) world[static_cast<size_t>(i)] = t.TransformPoint({c[i].x * k, c[i].y * k, 0.0f});
            ctx.DrawQuad(&texture, {0, 0, 1, 1}, {world[0], world[1], world[2], world[3]}, color);
        },
        onlySlots);
}

// The quads are placed by the source rig's transform, not this object's. Names are resolved on
// every draw, so changes to the slot list or the rig's data take effect at once.
void SkeletonSlotOverlay::Draw(RenderContext& ctx) {
    SkeletonAnimation* source = rig.Get();
    if (!source || !source->IsEnabled() || !source->GetGameObject().ActiveInHierarchy() || !source->Data()) return;
    _indices.clear();
    for (const std::string& name : slots) {
        if (const int i = source->Data()->FindSlotIndex(name); i >= 0) _indices.push_back(i);
    }
    if (!_indices.empty()) source->DrawSlots(ctx, _indices);
}

Rect SkeletonAnimation::ScreenRect(const Camera& camera) const {
    // ForEachQuad fills the item list and texture cache, hence the cast in a const method.
    auto* self = const_cast<SkeletonAnimation*>(this);
    const Transform& t = GetTransform();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    self->ForEachQuad([&](const Texture&, const Vector2 (&c)[4], Color) {
        for (const Vector2& p : c) {
            Vector2 s = camera.WorldToScreenPoint(t.TransformPoint({p.x * unitsPerRigUnit, p.y * unitsPerRigUnit, 0.0f}));
            minX = std::min(minX, s.x);
            minY = std::min(minY, s.y);
            maxX = std::max(maxX, s.x);
            maxY = std::max(maxY, s.y);
        }
    });
    // No quad was visited, so the bounds are still inverted (1e30 > -1e30) and the result is an
    // empty rectangle.
    if (minX > maxX) return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

void SkeletonGraphic::Update() { Advance(Time::DeltaTime()); }

void SkeletonGraphic::DrawGraphic(UiDrawContext& ctx) {
    RectTransform& rt = GetRectTransform();
    const float k = referencePixelsPerRigUnit;
    // Off-screen pieces (a doll beside the view) cost no art.
    std::array<Vector3, 4> world;
    // Leaves the corners in `world` for the draw callback, which relies on ForEachQuad calling it
    // right after this test for the same item.
    const auto inSight = [&](const Vector2 (&c)[4]) {
        for (int i = 0; i < 4; ++i) world[static_cast<size_t>(i)] = rt.LocalToWorld({origin.x + c[i].x * k, origin.y + c[i].y * k});
        return ctx.Render().InSight(world);
    };
    ForEachQuad(
        [&](const Texture& texture, const Vector2 (&)[4], Color quadColor) {
            Color tint{quadColor.r * color.r, quadColor.g * color.g, quadColor.b * color.b,
                       quadColor.a * color.a * ctx.Alpha()};
            ctx.Render().DrawQuad(&texture, {0, 0, 1, 1}, world, tint);
        },
        inSight);
}

namespace {

// The bounds of what each slot of `skeleton` shows, one entry per slot with a visible attachment,
// in draw order, with every corner (rig units) taken through `place` to the output's space.
template <class Place>
std::vector<std::pair<std::string, Rect>> SlotRects(const Skeleton* skeleton, Place&& place) {
    std::vector<std::pair<std::string, Rect>> out;
    if (!skeleton) return out;
    std::vector<RigDrawItem> items;
    skeleton->CollectDrawList(items);
    for (const RigDrawItem& item : items) {
        // Same visibility test as ForEachQuad, but a slot whose texture is missing still gets a
        // rectangle.
        if (item.color.a <= 0.0f || item.sprite.empty()) continue;
        const float hw = item.size.x * 0.5f, hh = item.size.y * 0.5f;
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        // All four corners count because the quad may be rotated: a 4 x 2 item turned 90 degrees
        // gives bounds 2 wide and 4 high.
        for (const Vector2& p : {Vector2{-hw, -hh}, Vector2{hw, -hh}, Vector2{hw, hh}, Vector2{-hw, hh}}) {
            const Vector2 s = place(item.transform.Apply(p));
            minX = std::min(minX, s.x);
            minY = std::min(minY, s.y);
            maxX = std::max(maxX, s.x);
            maxY = std::max(maxY, s.y);
        }
        out.emplace_back(skeleton->Slots()[static_cast<size_t>(item.slot)].Data().name, Rect{minX, minY, maxX - minX, maxY - minY});
    }
    return out;
}

}  // namespace

std::vector<std::pair<std::string, Rect>> SkeletonAnimation::SlotScreenRects(const Camera& camera) const {
    const Transform& t = GetTransform();
    return SlotRects(const_cast<SkeletonAnimation*>(this)->GetSkeleton(), [&](Vector2 c) {
        return camera.WorldToScreenPoint(t.TransformPoint({c.x * unitsPerRigUnit, c.y * unitsPerRigUnit, 0.0f}));
    });
}

std::vector<std::pair<std::string, Rect>> SkeletonGraphic::SlotReferenceRects() const {
    const RectTransform& rt = GetRectTransform();
    const Canvas* canvas = Canvas::Of(GetGameObject());
    const float k = referencePixelsPerRigUnit;
    return SlotRects(const_cast<SkeletonGraphic*>(this)->GetSkeleton(), [&](Vector2 c) {
        const Vector3 world = rt.LocalToWorld({origin.x + c.x * k, origin.y + c.y * k});
        // Without a canvas the rectangles are in plain world x and y.
        return canvas ? canvas->WorldToReference(world) : world.XY();
    });
}

}  // namespace Engine

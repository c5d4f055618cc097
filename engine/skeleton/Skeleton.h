// One posed instance of a rig: bones with local and world transforms, slots with their current
// attachment and colour, a skin, and the draw list a renderer turns into textured quads.
//   Skeleton skeleton(data);                 // starts in the setup pose, default skin
//   skeleton.SetSkin(&look);                 // a combined Skin (copied: `look` may change later)
//   skeleton.SetSlotsToSetupPose();
//   state.Update(dt); state.Apply(skeleton); skeleton.UpdateWorldTransform();
//   skeleton.CollectDrawList(items);         // back to front
// World space is the space the skeleton's root (x, y, scaleX, scaleY) is placed in: the scene's
// world units, or reference pixels when the rig is drawn inside the UI.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/skeleton/Affine2D.h"
#include "engine/skeleton/SkeletonData.h"

namespace Engine {

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;  // index of the parent bone, -1 = the skeleton's root
    // Local pose relative to the parent, as in BoneData.
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // Bone space to world space, computed by Skeleton::UpdateWorldTransform from the local poses.
    Affine2D world{};

    void SetToSetupPose();
};

class Slot {
public:
    Color color = Color::White();  // multiplied with the skeleton's colour when drawn

    [[nodiscard]] const SlotData& Data() const { return *_data; }
    // What the slot shows now, null for nothing (no key, or no skin provides the key).
    [[nodiscard]] const Attachment* GetAttachment() const { return _attachment; }
    // The current attachment key ("" for none).
    [[nodiscard]] const std::string& AttachmentKey() const;

private:
    friend class Skeleton;
    const SlotData* _data = nullptr;
    const std::string* _key = nullptr;
    const Attachment* _attachment = nullptr;
};

// One textured quad: the sprite drawn over the rectangle [-size/2, size/2] of attachment space,
// mapped into world space by `transform`.
struct RigDrawItem {
    std::string_view sprite;  // the image name; the text belongs to the rig's data
    Affine2D transform{};
    Color color = Color::White();  // slot colour x skeleton colour
    Vector2 size{};                // the attachment's width and height, rig units
    int slot = 0;
};

class Skeleton {
public:
    // Root transform and tint: where the rig stands in its world, and a colour on every slot.
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;  // negative flips
    float scaleY = 1.0f;
    Color color = Color::White();

    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    [[nodiscard]] const SkeletonData& Data() const { return *_data; }
    [[nodiscard]] const std::shared_ptr<const SkeletonData>& DataPtr() const { return _data; }
    [[nodiscard]] std::vector<Bone>& Bones() { return _bones; }
    [[nodiscard]] const std::vector<Bone>& Bones() const { return _bones; }
    // In draw order.
    [[nodiscard]] std::vector<Slot>& Slots() { return _slots; }
    [[nodiscard]] const std::vector<Slot>& Slots() const { return _slots; }
    // Null when the name is unknown.
    [[nodiscard]] Bone* FindBone(std::string_view name);
    [[nodiscard]] Slot* FindSlot(std::string_view name);

    // Shows `skin` (null: only the rig's default skin). The skeleton keeps its own copy of the
    // entries, so the skin may be changed or destroyed afterwards; changes show only when it is
    // set again. Every slot keeps its attachment key and shows what the new skin gives for it.
    // A skin of another rig is refused with a log line.
    void SetSkin(const Skin* skin);
    // One of the rig's named skins; an unknown name logs a line and changes nothing (false).
    bool SetSkin(std::string_view name);
    // Name of the skin set last ("" for none).
    [[nodiscard]] const std::string& SkinName() const { return _skinName; }
    // Switches a slot to another attachment key ("" = show nothing). An unknown slot or a key
    // no part of the rig uses logs a line and changes nothing (false).
    bool SetAttachment(std::string_view slot, std::string_view key);

    void SetBonesToSetupPose();
    // Setup colour and setup attachment key of every slot, resolved through the current skin.
    void SetSlotsToSetupPose();
    void SetToSetupPose();

    // Recomputes every bone's world transform from the local poses and the root transform.
    void UpdateWorldTransform();
    // Replaces `out` with one item per slot that shows an attachment, in draw order (back to
    // front), from the world transforms of the last UpdateWorldTransform; fully transparent
    // slots are listed too. Reuses out's storage.
    void CollectDrawList(std::vector<RigDrawItem>& out) const;

private:
    friend class AnimationState;
    void SetSlotKey(Slot& slot, const std::string* key);
    [[nodiscard]] const Attachment* Resolve(int slot, const std::string* key) const;

    std::shared_ptr<const SkeletonData> _data;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    std::string _skinName;
    // The skin set last, then the default skin, grouped by slot: slot i's entries are
    // _skinEntries[_slotStart[i] .. _slotStart[i + 1]), the first matching key wins.
    std::vector<Skin::Entry> _skinEntries;
    std::vector<uint32_t> _slotStart;
};

}  // namespace Engine

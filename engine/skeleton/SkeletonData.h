// A rig as loaded from its file: bones, slots in draw order, attachments, named skins and
// animations. Immutable once loaded and shared by every Skeleton and AnimationState made from it.
//   std::shared_ptr<const SkeletonData> data = SkeletonLoader::Load(path, error);
//   const Skin* hair = data->FindSkin("Toc/TOC1");      // null and a log line when missing
// Pointers and references handed out (bones, slots, skins, attachments, keys) stay valid as
// long as the data lives.
#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/skeleton/Affine2D.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Skin.h"

namespace Engine {

// Setup pose of a bone, relative to its parent (or to the skeleton's root for a bone without
// one). Units are the rig's units, rotation in degrees counter-clockwise.
struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // index of a bone listed earlier, -1 for a root bone
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

struct SlotData {
    std::string name;
    int index = 0;  // draw order: lower indices are drawn first (behind)
    int bone = 0;
    const std::string* attachment = nullptr;  // setup attachment key, null = nothing
    Color color = Color::White();
};

// A sprite placed on a bone: a quad of width x height rig units centred on the attachment's
// origin, which sits at (x, y) in the bone's space, turned by `rotation` and scaled.
struct Attachment {
    std::string name;
    std::string sprite;  // the image the renderer draws (defaults to the name)
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float width = 0.0f;
    float height = 0.0f;
    Affine2D local{};  // the above as one transform, in the bone's space
};

class SkeletonData {
public:
    SkeletonData() = default;
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    // The file (or the name given to the parser) the rig came from.
    [[nodiscard]] const std::string& Source() const { return _source; }
    [[nodiscard]] const std::vector<BoneData>& Bones() const { return _bones; }
    [[nodiscard]] const std::vector<SlotData>& Slots() const { return _slots; }
    [[nodiscard]] const std::vector<Attachment>& Attachments() const { return _attachments; }
    [[nodiscard]] const std::vector<Skin>& Skins() const { return _skins; }
    [[nodiscard]] const std::vector<Animation>& Animations() const { return _animations; }

    // Quiet lookups: null or -1 when the name is unknown.
    [[nodiscard]] int FindBoneIndex(std::string_view name) const { return Find(_boneIndex, name); }
    [[nodiscard]] int FindSlotIndex(std::string_view name) const { return Find(_slotIndex, name); }
    [[nodiscard]] const Attachment* FindAttachment(std::string_view name) const;
    // The interned attachment key of that text, null when no slot, skin or animation uses it.
    [[nodiscard]] const std::string* FindKey(std::string_view key) const;
    // The skin named "default", the fallback of every skin; null when the rig has none.
    [[nodiscard]] const Skin* DefaultSkin() const { return _defaultSkin; }

    // Lookups by name that log a line (tag "skeleton") when the name is unknown and return null.
    [[nodiscard]] const Skin* FindSkin(std::string_view name) const;
    [[nodiscard]] const Animation* FindAnimation(std::string_view name) const;
    // Quiet tests.
    [[nodiscard]] bool HasSkin(std::string_view name) const { return Find(_skinIndex, name) >= 0; }
    [[nodiscard]] bool HasAnimation(std::string_view name) const { return Find(_animationIndex, name) >= 0; }

    // Animated properties are numbered: per bone rotate, translate, scale; then per slot
    // attachment, colour.
    [[nodiscard]] int TargetCount() const { return int(_bones.size()) * 3 + int(_slots.size()) * 2; }
    [[nodiscard]] int Target(TimelineKind kind, int index) const;

private:
    friend class SkeletonLoader;
    using Index = std::map<std::string, int, std::less<>>;
    static int Find(const Index& index, std::string_view name) {
        auto it = index.find(name);
        return it == index.end() ? -1 : it->second;
    }
    // One string object per distinct attachment key, so keys compare by address.
    const std::string* Intern(const std::string& key);

    std::string _source;
    std::vector<BoneData> _bones;
    std::vector<SlotData> _slots;
    std::vector<Attachment> _attachments;
    std::vector<Skin> _skins;
    std::vector<Animation> _animations;
    Index _boneIndex, _slotIndex, _attachmentIndex, _skinIndex, _animationIndex;
    std::deque<std::string> _keys;  // a deque: its strings never move
    std::map<std::string, const std::string*, std::less<>> _keyIndex;
    const Skin* _defaultSkin = nullptr;
};

}  // namespace Engine

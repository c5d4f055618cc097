// A skin: which attachment each slot shows, keyed by (slot, attachment key). The rig's named
// skins come from its file; a combined skin is built at run time from several of them.
//   Skin look("skin");
//   look.AddSkin(*data->FindSkin("body/body"));
//   if (const Skin* hair = data->FindSkin("Toc/TOC1")) look.AddSkin(*hair);   // later wins
//   skeleton.SetSkin(&look);
// A slot asks its skin for the attachment under its current attachment key (its setup key, or
// the key an animation switched it to); a key the skin lacks falls back to the rig's "default"
// skin, then to nothing.
// Entries point into the SkeletonData the skins came from: a skin must not outlive that data.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct Attachment;
class SkeletonData;

class Skin {
public:
    struct Entry {
        int slot = 0;                            // slot index in the rig
        const std::string* key = nullptr;        // the attachment key (owned by the rig's data)
        const Attachment* attachment = nullptr;  // owned by the rig's data
    };

    explicit Skin(std::string name) : _name(std::move(name)) {}

    // Adds every entry of `other`, in its order. An entry for a slot and key this skin already
    // holds replaces that entry's attachment in place (the entry keeps the position where the
    // slot and key first appeared); new slots and keys are appended. Adding a skin of another
    // rig is refused with a log line.
    void AddSkin(const Skin& other);
    void Clear() { _entries.clear(); }

    [[nodiscard]] const std::string& Name() const { return _name; }
    // In the order described at AddSkin.
    [[nodiscard]] const std::vector<Entry>& Entries() const { return _entries; }
    [[nodiscard]] bool Empty() const { return _entries.empty(); }
    // Null when the skin has no entry for that slot and key.
    [[nodiscard]] const Attachment* FindAttachment(int slot, std::string_view key) const;
    // The rig whose slots the entries index (null while the skin is empty and was never loaded).
    [[nodiscard]] const SkeletonData* Data() const { return _data; }

private:
    friend class SkeletonLoader;
    void Put(const Entry& e);

    std::string _name;
    const SkeletonData* _data = nullptr;
    std::vector<Entry> _entries;
};

}  // namespace Engine

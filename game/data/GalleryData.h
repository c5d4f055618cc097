// The in-memory photo store. This first version finds which saved photos exist (one per
// completed makeover, "<n>.png" in the data folder); decoding them comes with the photo store.
#pragma once
#include <vector>

#include "engine/object/Component.h"

namespace Data {

class GalleryData : public Engine::Component {
public:
    // Looks for photos 0 .. Level-1.
    void LoadData();
    [[nodiscard]] const std::vector<int>& Photos() const { return _photos; }
    [[nodiscard]] bool Loaded() const { return _loaded; }

private:
    std::vector<int> _photos;
    bool _loaded = false;
};

}  // namespace Data

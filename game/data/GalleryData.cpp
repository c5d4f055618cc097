#include "game/data/GalleryData.h"

#include <string>

#include "engine/storage/DataFolder.h"
#include "engine/storage/FileSystem.h"
#include "game/data/GameData.h"

namespace Data {

void GalleryData::LoadData() {
    _photos.clear();
    const int level = GameData::Level();
    for (int n = 0; n < level; ++n) {
        if (Engine::FileSystem::Exists(Engine::DataFolder::File(std::to_string(n) + ".png"))) _photos.push_back(n);
    }
    _loaded = true;
}

}  // namespace Data

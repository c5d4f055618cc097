// Where the photo store finds the pixels of a photo taken in this run whose file may still be
// being written: the photo capture (a folder above) implements it, and the start-up scene's
// builder wires Core::Port<Data::CapturedPhotos> to it.
//   if (auto* captured = Core::Port<Data::CapturedPhotos>::Get()) tex = captured->CapturedTexture(id);
#pragma once
#include <memory>

#include "engine/render/Texture.h"

namespace Data {

class CapturedPhotos {
public:
    virtual ~CapturedPhotos() = default;
    // Photo `id`'s texture while its captured pixels are in memory, else null.
    [[nodiscard]] virtual std::shared_ptr<Engine::Texture> CapturedTexture(int id) = 0;

protected:
    CapturedPhotos() = default;
    CapturedPhotos(const CapturedPhotos&) = default;
    CapturedPhotos& operator=(const CapturedPhotos&) = default;
};

}  // namespace Data

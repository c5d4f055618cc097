/*
 * Builds a sprite over a shared texture, filling in or limiting the rectangle, scale and name
 * before the definition is stored.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, SpriteDef def) {
    if (!texture) return nullptr;  // the texture cache has logged the missing art
    RectInt& r = def.rect;
    if (r.width <= 0 || r.height <= 0) {
        r = {0, 0, texture->Width(), texture->Height()};
    } else {
        const RectInt asked = r;
        // The corner is clamped before the size, which depends on it: on a 64 pixel wide texture,
        // x = 60 with width 10 leaves width 4.
        r.x = std::clamp(r.x, 0, texture->Width());
        r.y = std::clamp(r.y, 0, texture->Height());
        r.width = std::min(r.width, texture->Width() - r.x);
        r.height = std::min(r.height, texture->Height() - r.y);
        if (!(r == asked)) Log::Warning("render", "sprite rect clipped to the texture '", texture->Name(), "'");
    }
    // Written as a negation so that NaN also gets the default; WorldSize divides by this.
    if (!(def.pixelsPerUnit > 0.0f)) def.pixelsPerUnit = 100.0f;
    if (def.name.empty()) def.name = texture->Name();
    auto sprite = std::make_shared<Sprite>();
    sprite->_texture = std::move(texture);
    sprite->_def = std::move(def);
    return sprite;
}

}  // namespace Engine

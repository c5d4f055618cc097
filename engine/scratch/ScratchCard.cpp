/*
 * Turns pointer positions into mask strokes and shows the result by rewriting the alpha of a
 * private copy of the card's sprite. SyncCard runs ahead of strokes and mask queries, and calls
 * Rebuild when the renderer no longer shows _masked or has moved. A stroke goes through
 * WorldToCard into the mask, then PushPixels carries the dirty rect to the texture. _sourcePixels,
 * the mask and that texture share one size and pixel order.
 */
#include "engine/scratch/ScratchCard.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {
namespace {

// The pixels of a sprite's rect as RGBA rows.
Image SpritePixels(const Sprite& sprite) {
    Image out;
    const auto& tex = sprite.GetTexture();
    if (!tex) return out;
    const Image& src = tex->Pixels();
    const RectInt r = sprite.Rect();
    out.width = r.width;
    out.height = r.height;
    out.channels = 4;
    out.name = sprite.Name();
    // Starts fully transparent, so parts of the rect outside the texture stay clear when the loops
    // skip them.
    out.pixels.assign(static_cast<size_t>(r.width) * r.height * 4, 0);
    for (int y = 0; y < r.height; ++y) {
        int sy = r.y + y;
        if (sy < 0 || sy >= src.height) continue;
        for (int x = 0; x < r.width; ++x) {
            int sx = r.x + x;
            if (sx < 0 || sx >= src.width) continue;
            const uint8_t* s = &src.pixels[(static_cast<size_t>(sy) * src.width + sx) * src.channels];
            uint8_t* d = &out.pixels[(static_cast<size_t>(y) * r.width + x) * 4];
            d[0] = s[0];
            d[1] = src.channels >= 3 ? s[1] : s[0];
            d[2] = src.channels >= 3 ? s[2] : s[0];
            d[3] = src.channels == 4 ? s[3] : (src.channels == 2 ? s[1] : 255);
        }
    }
    return out;
}

}  // namespace

void ScratchCard::Awake() {
    if (!card) card = GetGameObject().GetComponent<SpriteRenderer>();
}

void ScratchCard::SyncCard() {
    if (!card) return;
    const bool spriteChanged = card->sprite != _masked || !_built;
    const bool moved = _built && !(card->GetTransform().Position() == _position);
    if (!spriteChanged && !moved) return;
    // After a move alone the renderer holds the masked copy, whose alpha may be scratched away, so
    // the picture comes from the kept _source.
    if (spriteChanged) _source = card->sprite;
    Rebuild();
}

void ScratchCard::Rebuild() {
    _built = true;
    _position = card->GetTransform().Position();
    if (!_source || !_source->GetTexture()) {
        // Recording the unusable sprite as _masked stops SyncCard from rebuilding on each call.
        _masked = _source;
        _mask.Rebuild({});
        return;
    }
    _sourcePixels = SpritePixels(*_source);
    _mask.Rebuild({.width = _sourcePixels.width, .height = _sourcePixels.height, .pixels = _sourcePixels.pixels, .channels = 4});
    auto texture = std::make_shared<Texture>(_sourcePixels);
    SpriteDef def = _source->Def();
    def.rect = {0, 0, _sourcePixels.width, _sourcePixels.height};
    def.name = _source->Name();
    _masked = Sprite::Create(texture, def);
    card->sprite = _masked;
    _mask.TakeDirtyRect();  // the copy already shows the whole picture
    // The brush scale depends on the card, so it is worked out again. The SyncCard inside SetBrush
    // finds nothing changed by now, which ends the recursion.
    if (_brush) SetBrush(_brush);
}

void ScratchCard::PushPixels() {
    RectInt dirty = _mask.TakeDirtyRect();
    if (dirty.width <= 0 || !_masked || !_masked->GetTexture()) return;
    Texture& tex = *_masked->GetTexture();
    Image& px = tex.MutablePixels();
    for (int y = dirty.y; y < dirty.y + dirty.height; ++y) {
        for (int x = dirty.x; x < dirty.x + dirty.width; ++x) {
            size_t i = (static_cast<size_t>(y) * px.width + x) * 4;
            // Starts from the untouched source alpha, so repeated pushes do not compound. Adding
            // 127 rounds to nearest: alpha 200 with mask 127 gives 25527 / 255 = 100, where plain
            // division gives 99.
            px.pixels[i + 3] = static_cast<uint8_t>((_sourcePixels.pixels[i + 3] * _mask.MaskAt(x, y) + 127) / 255);
        }
    }
    tex.MarkDirty(dirty);
}

void ScratchCard::SetMode(ScratchMode mode) {
    SyncCard();
    _mask.SetMode(mode);
}

void ScratchCard::SetBrush(const SpritePtr& brush) {
    SyncCard();
    _brush = brush;
    if (!brush || !brush->GetTexture()) {
        _mask.SetBrush({});
        return;
    }
    Image pixels = SpritePixels(*brush);
    // The brush covers its own world size on the card.
    float cardPpu = _source ? _source->PixelsPerUnit() : brush->PixelsPerUnit();
    // A 64-pixel brush at 50 pixels per unit needs 128 pixels on a card at 100, so scale is 2. If
    // the card is drawn at twice its size, the division below brings it back to 1.
    float scale = cardPpu / brush->PixelsPerUnit();
    if (card) {
        Vector3 s = card->GetTransform().LossyScale();
        float cardScale = std::max(std::fabs(s.x), 1e-6f);
        scale /= cardScale;
    }
    _mask.SetBrush({.width = pixels.width, .height = pixels.height, .pixels = pixels.pixels, .channels = 4}, scale);
}

void ScratchCard::EraseAll() {
    SyncCard();
    _mask.EraseAll();
    PushPixels();
}

void ScratchCard::CoverAll() {
    SyncCard();
    _mask.CoverAll();
    PushPixels();
}

float ScratchCard::ErasedFraction() {
    SyncCard();
    return _mask.ErasedFraction();
}

bool ScratchCard::IsFullyErased() {
    SyncCard();
    return _mask.IsFullyErased();
}

bool ScratchCard::IsFullyCovered() {
    SyncCard();
    return _mask.IsFullyCovered();
}

Vector2 ScratchCard::WorldToCard(Vector3 world) const {
    if (!card || !_source) return {};
    Vector3 local = card->GetTransform().InverseTransformPoint(world);
    const float ppu = _source->PixelsPerUnit();
    const Vector2 pivot = _source->Pivot();
    const float w = static_cast<float>(_mask.Width()), h = static_cast<float>(_mask.Height());
    // Local y points up from the pivot while mask rows run down, hence the flip. For a 100 x 200
    // card at 100 pixels per unit with a centred pivot, local (0.25, 0.5) becomes (75, 50).
    return {local.x * ppu + pivot.x * w, h - (local.y * ppu + pivot.y * h)};
}

void ScratchCard::StrokeAtWorld(Vector3 world) {
    SyncCard();
    Vector2 p = WorldToCard(world);
    _mask.StrokeTo(p.x, p.y);
    PushPixels();
}

void ScratchCard::Update() {
    SyncCard();
    _mask.BeginFrame();
    Camera* cam = Camera::Main();
    if (_input && Input::GetMouseButton() && cam) {
        StrokeAtWorld(cam->ScreenToWorldPoint(Input::MousePosition()));
    } else {
        // Without this, the next press would be joined to the last point by a straight stroke.
        _mask.EndStroke();
    }
    _scratching = _input && Input::GetMouseButton() && _mask.ChangedThisFrame();
}

}  // namespace Engine

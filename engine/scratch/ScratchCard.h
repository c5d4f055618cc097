// A scratch-off surface over a sprite renderer (the card): while the pointer is held and input is
// on, a brush stamps along the pointer's path, erasing the card's picture (or painting it back).
//   auto* card = obj->AddComponent<ScratchCard>();   // on the object of the card's renderer
//   card->SetBrush(spongeSprite); card->SetMode(ScratchMode::Erase); card->SetInputEnabled(true);
//   if (card->ErasedFraction() >= 0.8f) card->EraseAll();
// The card's renderer draws a masked copy of its sprite; giving the renderer another sprite, or
// moving the card, rebuilds the mask for it (fully covered). Every command first takes such a
// change into account, so "set the sprite, then make it fully erased" works in one frame.
// The pointer is read in Update: build the card before the components that read
// IsScratching, so they see this frame's strokes.
#pragma once
#include "engine/object/Component.h"
#include "engine/render/Sprite.h"
#include "engine/scratch/ScratchMask.h"

namespace Engine {

class SpriteRenderer;

class ScratchCard : public Component {
public:
    SpriteRenderer* card = nullptr;  // defaults to the renderer on this object

    void SetInputEnabled(bool on) { _input = on; }
    [[nodiscard]] bool InputEnabled() const { return _input; }
    void SetMode(ScratchMode mode);
    [[nodiscard]] ScratchMode Mode() const { return _mask.Mode(); }
    // The brush is the sprite's alpha at the card's scale (its world size on the card).
    void SetBrush(const SpritePtr& brush);
    [[nodiscard]] const SpritePtr& Brush() const { return _brush; }
    void EraseAll();
    void CoverAll();
    // 0 = all of the picture shows, 1 = nothing shows.
    [[nodiscard]] float ErasedFraction();
    [[nodiscard]] bool IsFullyErased();
    [[nodiscard]] bool IsFullyCovered();
    // Pointer held, input on, and this frame's stamps changed at least one pixel.
    [[nodiscard]] bool IsScratching() const { return _scratching; }
    // The picture's source sprite (what the game gave the renderer).
    [[nodiscard]] const SpritePtr& Source() const { return _source; }
    [[nodiscard]] const ScratchMask& Mask() const { return _mask; }

    // Stamps a stroke point given in world units, as the pointer would (tests, scripted tools).
    void StrokeAtWorld(Vector3 world);
    void EndStroke() { _mask.EndStroke(); }

    void Awake() override;
    void Update() override;

private:
    // Rebuilds when the renderer's sprite or the card's position changed.
    void SyncCard();
    void Rebuild();
    void PushPixels();
    [[nodiscard]] Vector2 WorldToCard(Vector3 world) const;

    ScratchMask _mask;
    SpritePtr _source;
    SpritePtr _masked;
    SpritePtr _brush;
    Image _sourcePixels;  // RGBA copy of the source sprite's rect
    Vector3 _position{};
    bool _input = false;
    bool _scratching = false;
    bool _built = false;
};

}  // namespace Engine

// The background list of the last makeover step: one cell per background of catalogue entry 14
// (its thumbnail from bgUi), a padlock on those not owned. Choosing an owned one puts its full
// picture behind the character (the HUD's background, with its ground line), brings the next
// button in and raises the HUD's OnBgItemSelected, whose listeners move the highlight, switch the
// background effect and stand the character on the new ground.
// The list sells nothing: a tap on a locked one changes nothing (the previous button slides out,
// as for every tap) and answers with a shake of the tile, the touch sound and a short note.
// The choice lives in the HUD (bgItem, -1 until a background is chosen) for this visit of the play
// scene only; nothing is stored.
//   bgScroller->GetGameObject().SetActive(true);   // fills the list
#pragma once
#include "engine/list/ListView.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "game/data/UnlockType.h"

namespace Engine {
class Button;
class CanvasGroup;
class UiImage;
}  // namespace Engine

namespace Core {
class PlayHud;
}

namespace ScrollView {

class BackgroundScroller;

class BgCellView : public Engine::CellView {
public:
    Data::UnlockType unlockType = Data::UnlockType::Unlocked;  // Unlocked once found owned
    // Scene-set.
    Engine::UiImage* bgFrame = nullptr;
    Engine::UiImage* bgIcon = nullptr;  // the thumbnail, optional
    Engine::SpritePtr normalFrame, selectedFrame;
    // Laid over the thumbnail's edge while this cell's background is the chosen one, optional.
    Engine::UiImage* chosenFrame = nullptr;
    Engine::Button* button = nullptr;
    Engine::UiImage* iconType = nullptr;  // the lock icon, optional; shows `lock` when not owned
    Engine::SpritePtr lock;
    // The note a tap on a locked background shows for a moment, optional.
    Engine::CanvasGroup* lockedNote = nullptr;
    BackgroundScroller* owner = nullptr;  // set by the list each time it fills the cell

    static constexpr float kShakeDegrees = 6.0f;  // the locked tile's swing, each way
    static constexpr float kShakeTime = 0.4f;     // seconds
    static constexpr float kNoteTime = 1.2f;      // seconds the note stays before it fades
    static constexpr float kNoteFade = 0.3f;      // seconds of its fade
    // A locked thumbnail is shown a little dimmed.
    static constexpr float kLockedShade = 0.8f;

    // Fills the cell for background `startingIndex`.
    void SetData(int startingIndex);
    void RefreshSelectedCellView(int packId, int itemId) { OnSelected(packId, itemId); }
    void OnSelected(int packId, int itemId);
    void OnClick();
    // Attaches OnClick to `button` once (also done when the object is enabled).
    void BindButton();

    [[nodiscard]] int ItemId() const { return _itemId; }
    [[nodiscard]] bool Unlocked() const { return _unlocked; }

    // Whether the tap on a locked background is still being answered (shake or note).
    [[nodiscard]] bool ShowingLocked() const { return _shake || _note; }

    void OnEnable() override;
    void OnDisable() override;

    // The cell template of the play scene: a 300 px wide cell, as tall as the list.
    static Engine::GameObject* Build(Engine::World& world, Engine::Transform* parent);

private:
    // The answer to a tap on a locked background: shake, sound, note.
    void ShowLocked();
    // Ends that answer at once: the tile upright, the note hidden.
    void StopLocked();
    int _itemId = 0;
    int _packId = 0;
    bool _unlocked = false;
    bool _bound = false;
    Engine::TweenPtr _shake, _note;
};

class BackgroundScroller : public Engine::Component, public Engine::IListDelegate {
public:
    static constexpr float kCellSize = 300.0f;  // reference pixels along the list

    Engine::Ref<Engine::ListView> scroller;           // scene-set
    Engine::CellTemplate cellTemplate;                // builds a BgCellView

    void Init(int total);
    // A background was chosen: every visible cell moves its highlight.
    void OnBgSelected(int packId, int itemId);
    void ClearData();

    [[nodiscard]] int TotalItem() const { return _totalItem; }

    int GetNumberOfCells(Engine::ListView& list) override;
    float GetCellViewSize(Engine::ListView& list, int dataIndex) override;
    Engine::CellView* GetCellView(Engine::ListView& list, int dataIndex, int cellIndex) override;

    // Enabling fills the list with every background and attaches OnBgSelected to the HUD's
    // OnBgItemSelected; disabling clears the list and detaches it.
    void OnEnable() override;
    void OnDisable() override;

private:
    int _totalItem = 0;
    bool _delegateSet = false;
    Engine::Ref<Core::PlayHud> _hud;  // whose event OnBgSelected is attached to
    Engine::ListenerId _bgSelected = 0;
};

}  // namespace ScrollView

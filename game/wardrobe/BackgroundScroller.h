// The background list of the last makeover step: one cell per background of catalogue entry 14
// (its thumbnail from bgUi), a lock icon on those not owned. Choosing an owned one puts its full
// picture behind the character (the HUD's background, with its ground line), brings the next
// button in and raises the HUD's OnBgItemSelected, whose listeners move the highlight, switch the
// background effect and stand the character on the new ground.
// The choice lives in the HUD (bgItem, -1 until a background is chosen) for this visit of the play
// scene only; nothing is stored.
//   bgScroller->GetGameObject().SetActive(true);   // fills the list
#pragma once
#include "engine/list/ListView.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "game/data/UnlockType.h"

namespace Engine {
class Button;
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
    Engine::Button* button = nullptr;
    Engine::UiImage* iconType = nullptr;  // the lock icon, optional
    Engine::SpritePtr lockHeart, lockVideo;  // the lock icon's sprite by type: every other locked one, a video one
    BackgroundScroller* owner = nullptr;  // set by the list each time it fills the cell

    // Fills the cell for background `startingIndex`.
    void SetData(int startingIndex);
    void RefreshSelectedCellView(int packId, int itemId) { OnSelected(packId, itemId); }
    void OnSelected(int packId, int itemId);
    void OnClick();
    // Attaches OnClick to `button` once (also done when the object is enabled).
    void BindButton();

    [[nodiscard]] int ItemId() const { return _itemId; }
    [[nodiscard]] bool Unlocked() const { return _unlocked; }

    void OnEnable() override;

    // The cell template of the play scene: a 300 px wide cell, as tall as the list.
    static Engine::GameObject* Build(Engine::World& world, Engine::Transform* parent);

private:
    int _itemId = 0;
    int _packId = 0;
    bool _unlocked = false;
    bool _bound = false;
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

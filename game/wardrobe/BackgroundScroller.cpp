/*
 * Fills a recycled list of background tiles and answers taps on them. Enabling the scroller makes
 * it the list's delegate, sets the total and reloads; the list then calls back through
 * GetCellView, which fills a tile from the catalogue and the stored unlocks. A tap on an owned
 * tile writes the choice to the HUD and raises the HUD's event; the scroller listens to that event
 * and passes it to the tiles on screen. The HUD's bgItem is the shared state: a tile filled later
 * reads it to find out whether it is the chosen one.
 */
#include "game/wardrobe/BackgroundScroller.h"

#include <algorithm>

#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/SoundManager.h"
#include "game/core/PlayHud.h"
#include "game/core/Port.h"
#include "game/core/SceneKit.h"
#include "game/core/Strings.h"
#include "game/data/CharacterData.h"
#include "game/data/GameData.h"
#include "game/wardrobe/DressingHost.h"

namespace ScrollView {

using Data::CharacterData;

// The thumbnail comes from bgUi and the unlock data from the catalogue entry, two lists read with
// the same index, so the shorter one sets the limit. With 12 entries and 10 thumbnails, index 10
// is refused.
void BgCellView::SetData(int startingIndex) {
    const CharacterData& catalogue = CharacterData::Shared();
    const int count = std::min(catalogue.ItemCount(CharacterData::kBackgrounds), static_cast<int>(catalogue.bgUi.size()));
    StopLocked();  // a recycled cell may still answer a tap on the background it showed
    _itemId = startingIndex;
    // Cleared before the range check, so a cell given an index out of range counts as locked and a
    // tap on it ends in ShowLocked, never in the catalogue lookup of OnClick.
    _unlocked = false;
    if (startingIndex < 0 || startingIndex >= count) return;
    const auto& info = catalogue.data[CharacterData::kBackgrounds].data[static_cast<size_t>(startingIndex)];
    const std::string& thumb = catalogue.bgUi[static_cast<size_t>(startingIndex)];
    _packId = info.packId;
    // Ownership is looked up by the thumbnail's lower-case name, not by the index or by info.icon;
    // a renamed thumbnail would therefore be looked up under a new name.
    const bool owned = Data::GameData::GetItemUnlocked(CharacterData::kBackgrounds, CharacterData::Lower(thumb), info.unlockedType);
    unlockType = owned ? Data::UnlockType::Unlocked : info.unlockedType;
    _unlocked = unlockType == Data::UnlockType::Unlocked;
    // The background itself is decoded off the frame loop while its thumbnail shows, so that
    // choosing it does not stall the frame.
    if (_unlocked) Engine::TextureCache::Preload({CharacterData::IconArt(CharacterData::kBackgrounds, info.icon)});
    if (bgIcon) {
        bgIcon->sprite = Kit::Art(CharacterData::ThumbnailArt(thumb));
        bgIcon->SetNativeSize();
        // Must follow SetNativeSize, which would otherwise leave the tile at the size of its art;
        // here each thumbnail ends up 260 by 450.
        Engine::RectTransform::Of(bgIcon->GetGameObject())->SetSizeDelta({260.0f, 450.0f});
        const float shade = _unlocked ? 1.0f : kLockedShade;
        bgIcon->color = {shade, shade, shade, 1.0f};
    }
    // Drops the highlight the recycled cell may still carry. No filled cell has the id -1, so this
    // call always draws the unchosen look, and the next line restores the highlight if the HUD's
    // choice is this cell.
    OnSelected(0, -1);
    if (auto* hud = Core::PlayHud::Instance(); hud && hud->bgItem != -1) OnSelected(0, hud->bgItem);
    if (iconType) {
        // One mark for every background not owned, whatever the catalogue says it would cost:
        // nothing here sells it.
        iconType->GetGameObject().SetActive(!_unlocked);
        if (!_unlocked && lock) {
            iconType->sprite = lock;
            iconType->SetNativeSize();
        }
    }
}

// Compares the item id alone; the pack id is ignored, so callers such as SetData can pass 0 for
// it.
void BgCellView::OnSelected(int, int itemId) {
    const bool chosen = itemId == _itemId;
    if (bgFrame) bgFrame->sprite = chosen ? selectedFrame : normalFrame;
    if (chosenFrame) chosenFrame->GetGameObject().SetActive(chosen);
}

void BgCellView::ShowLocked() {
    // A second tap during the shake starts again from an upright tile. Without this the old tween
    // would go on beside the new one, both turning the same transform.
    StopLocked();
    if (auto* sound = Core::SoundManager::Instance()) sound->PlaySound(Core::SFX::Touch, 1, false);
    Engine::Transform& t = GetTransform();
    _shake = Engine::TweenPunchRotation(t, kShakeDegrees, {.duration = kShakeTime, .ease = Engine::Ease::Linear}, 8);
    // The callbacks hold a bare `this`, so the tweens must not outlive the tile; OnDisable ends
    // them. Resetting the pointer here also lets ShowingLocked turn false once the note is done as
    // well.
    _shake->OnComplete([this] {
        _shake.reset();
        GetTransform().SetLocalRotation(0.0f);
    });
    if (lockedNote) {
        lockedNote->GetGameObject().SetActive(true);
        lockedNote->alpha = 1.0f;
        // The note is fully visible for 1.2 s, then fades for 0.3 s, so it is gone 1.5 s after the
        // tap, well after the 0.4 s shake.
        _note = Engine::UiTweens::Fade(lockedNote, 0.0f,
                                       {.duration = kNoteFade, .delay = kNoteTime, .ease = Engine::Ease::Linear});
        _note->OnComplete([this] {
            _note.reset();
            if (lockedNote) lockedNote->GetGameObject().SetActive(false);
        });
    }
}

// Works at any moment, with or without a running tween. Killing a tween midway leaves the tile
// tilted and the note half faded, so the resting state is set by hand.
void BgCellView::StopLocked() {
    if (_shake) _shake->Kill();
    _shake.reset();
    if (_note) _note->Kill();
    _note.reset();
    GetTransform().SetLocalRotation(0.0f);
    if (lockedNote) lockedNote->GetGameObject().SetActive(false);
}

// The previous button slides out for both kinds of tile, but the next button comes in only past
// the lock check, so a locked tap cannot move the player on.
void BgCellView::OnClick() {
    DressingHost* host = Core::Port<DressingHost>::Get();
    if (host) host->SlidePreviousButton(false);
    if (!_unlocked) {
        ShowLocked();
        return;
    }
    if (host) host->SlideNextButton(true);
    const CharacterData& catalogue = CharacterData::Shared();
    auto* hud = Core::PlayHud::Instance();
    if (hud) {
        // The HUD's choice, picture and ground are all written before the event at the end, so
        // that its listeners read the new values and not those of the former background.
        hud->bgItem = _itemId;
        if (hud->background && _itemId < catalogue.ItemCount(CharacterData::kBackgrounds)) {
            const auto& info = catalogue.data[CharacterData::kBackgrounds].data[static_cast<size_t>(_itemId)];
            hud->background->sprite =
                Kit::Art(CharacterData::IconArt(CharacterData::kBackgrounds, info.icon), hud->backgroundPixelsPerUnit);
            hud->ground = info.ground;
        }
    }
    if (auto* sound = Core::SoundManager::Instance()) sound->PlaySound(Core::SFX::Touch, 1, false);
    if (hud && hud->OnBgItemSelected.Count() > 0) hud->OnBgItemSelected.Invoke(_packId, _itemId);
}

void BgCellView::OnEnable() { BindButton(); }

void BgCellView::OnDisable() { StopLocked(); }

// Runs from both Build and OnEnable. `_bound` keeps a tap from being answered twice, and it is set
// only once there is a button, so a call made before Build has assigned one leaves the binding to
// a later call.
void BgCellView::BindButton() {
    if (_bound || !button) return;
    _bound = true;
    button->onClick.Add("BgCellView::OnClick", [this] { OnClick(); });
}

Engine::GameObject* BgCellView::Build(Engine::World& world, Engine::Transform* parent) {
    Engine::Button* button = Kit::MakeButton(world, "BgCell", parent, "", {.size = {300.0f, 490.0f}});
    auto* cell = button->GetGameObject().AddComponent<BgCellView>();
    cell->button = button;
    cell->normalFrame = Kit::SlicedArt("ui/panel", 40.0f, 40.0f);
    cell->selectedFrame = Kit::SlicedArt("ui/panel_pink", 40.0f, 40.0f);
    cell->bgFrame = button->GetGameObject().GetComponent<Engine::UiImage>();
    cell->bgFrame->type = Engine::UiImage::Type::Sliced;
    cell->bgFrame->sprite = cell->normalFrame;
    cell->bgIcon = Kit::MakeImage(world, "Thumbnail", &button->GetTransform(), "", {.size = {260.0f, 450.0f}});
    // The chosen one's rim lies over the thumbnail's edge, as thick as the worn item's frame.
    cell->chosenFrame = Kit::MakeImage(world, "Chosen", &button->GetTransform(), "", {.size = {284.0f, 474.0f}});
    cell->chosenFrame->sprite = Kit::SlicedArt("ui/frame_chosen", 40.0f, 40.0f);
    cell->chosenFrame->type = Engine::UiImage::Type::Sliced;
    // A child of the rim, so switching chosenFrame on or off takes the check mark with it.
    Engine::UiImage* check = Kit::MakeImage(world, "Check", &cell->chosenFrame->GetTransform(), "ui/btn_round",
                                            {.anchor = {0.0f, 1.0f}, .pivot = {0.0f, 1.0f}, .position = {14.0f, -14.0f},
                                             .size = {84.0f, 84.0f}});
    Kit::MakeImage(world, "Icon", &check->GetTransform(), "ui/icon_check", {.position = {0.0f, 3.0f}, .size = {56.0f, 56.0f}});
    cell->chosenFrame->GetGameObject().SetActive(false);
    cell->lock = Kit::Art("ui/badge_lock");
    cell->iconType = Kit::MakeImage(world, "Lock", &button->GetTransform(), "ui/badge_lock",
                                    {.anchor = {1.0f, 1.0f}, .pivot = {1.0f, 1.0f}, .position = {-12.0f, -12.0f}});
    Engine::UiImage* note = Kit::MakeImage(world, "LockedNote", &button->GetTransform(), "", {.size = {230.0f, 92.0f}});
    note->sprite = Kit::SlicedArt("ui/panel_pink", 40.0f, 40.0f);
    note->type = Engine::UiImage::Type::Sliced;
    Engine::UiText* noteText = Kit::MakeText(world, "Label", &note->GetTransform(), Core::Tr("backgrounds.locked"), 50.0f, {.stretch = true},
                                             Engine::Color::White());
    noteText->outlineWidth = 4.0f;
    noteText->outlineColor = Engine::Color::Hex(0xb03a6e);
    // The group's alpha fades the panel and its label together, which is what ShowLocked animates.
    cell->lockedNote = note->GetGameObject().AddComponent<Engine::CanvasGroup>();
    // The note lies over the button; without this it could catch taps meant for the tile.
    cell->lockedNote->blocksRaycasts = false;
    note->GetGameObject().SetActive(false);
    cell->BindButton();
    return &button->GetGameObject();
}

// The total is stored before the reload because the list learns the number of cells from
// GetNumberOfCells.
void BackgroundScroller::Init(int total) {
    _totalItem = total;
    if (auto* list = scroller.Get()) list->ReloadData(0.0f);
}

void BackgroundScroller::OnBgSelected(int packId, int itemId) {
    if (auto* list = scroller.Get()) {
        list->ForEachActiveCell<BgCellView>([packId, itemId](BgCellView& cell) { cell.RefreshSelectedCellView(packId, itemId); });
    }
}

void BackgroundScroller::ClearData() {
    if (auto* list = scroller.Get()) list->ClearAll();
}

int BackgroundScroller::GetNumberOfCells(Engine::ListView&) { return _totalItem; }

float BackgroundScroller::GetCellViewSize(Engine::ListView&, int) { return kCellSize; }

// Gives null when the template builds something other than a BgCellView. The list hands out
// recycled cells, so SetData has to overwrite whatever the last background left behind.
Engine::CellView* BackgroundScroller::GetCellView(Engine::ListView& list, int dataIndex, int) {
    auto* cell = dynamic_cast<BgCellView*>(list.GetCellView(cellTemplate));
    if (!cell) return nullptr;
    cell->owner = this;
    cell->SetData(dataIndex);
    return cell;
}

void BackgroundScroller::OnEnable() {
    auto* list = scroller.Get();
    if (!list) return;
    // The delegate has to be in place before Init reloads the list, and one call serves for later
    // enables too.
    if (!_delegateSet) {
        list->SetDelegate(this);
        _delegateSet = true;
    }
    Init(static_cast<int>(CharacterData::Shared().bgUi.size()));
    // An id of 0 means not attached, which prevents a second listener. With no HUD yet the list is
    // still filled, but its highlight does not follow a choice until a later enable finds one.
    if (auto* hud = Core::PlayHud::Instance(); hud && _bgSelected == 0) {
        _hud = hud;
        _bgSelected = hud->OnBgItemSelected.Add([this](int packId, int itemId) { OnBgSelected(packId, itemId); });
    }
}

void BackgroundScroller::OnDisable() {
    ClearData();
    // Detaches from the HUD remembered at enabling, since the listener id belongs to that one's
    // event and the current instance may be another or none.
    if (auto* hud = _hud.Get()) hud->OnBgItemSelected.Remove(_bgSelected);
    _bgSelected = 0;
}

}  // namespace ScrollView

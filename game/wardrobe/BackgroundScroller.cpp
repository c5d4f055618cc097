#include "game/wardrobe/BackgroundScroller.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/audio/SoundManager.h"
#include "game/core/PlayHud.h"
#include "game/core/Port.h"
#include "game/core/SceneKit.h"
#include "game/data/CharacterData.h"
#include "game/data/GameData.h"
#include "game/wardrobe/DressingHost.h"

namespace ScrollView {

using Data::CharacterData;

void BgCellView::SetData(int startingIndex) {
    const CharacterData& catalogue = CharacterData::Shared();
    const int count = std::min(catalogue.ItemCount(CharacterData::kBackgrounds), static_cast<int>(catalogue.bgUi.size()));
    _itemId = startingIndex;
    _unlocked = false;
    if (startingIndex < 0 || startingIndex >= count) return;
    const auto& info = catalogue.data[CharacterData::kBackgrounds].data[static_cast<size_t>(startingIndex)];
    const std::string& thumb = catalogue.bgUi[static_cast<size_t>(startingIndex)];
    _packId = info.packId;
    const bool owned = Data::GameData::GetItemUnlocked(CharacterData::kBackgrounds, CharacterData::Lower(thumb), info.unlockedType);
    unlockType = owned ? Data::UnlockType::Unlocked : info.unlockedType;
    _unlocked = unlockType == Data::UnlockType::Unlocked;
    if (bgIcon) {
        bgIcon->sprite = Kit::Art(CharacterData::ThumbnailArt(thumb));
        bgIcon->SetNativeSize();
        Engine::RectTransform::Of(bgIcon->GetGameObject())->SetSizeDelta({260.0f, 450.0f});
    }
    if (bgFrame) bgFrame->sprite = normalFrame;
    if (auto* hud = Core::PlayHud::Instance(); hud && hud->bgItem != -1) OnSelected(0, hud->bgItem);
    if (iconType) {
        iconType->GetGameObject().SetActive(!_unlocked);
        const Engine::SpritePtr& lock = unlockType == Data::UnlockType::RewardedAd ? lockVideo : lockHeart;
        if (!_unlocked && lock) {
            iconType->sprite = lock;
            iconType->SetNativeSize();
            // The heart is drawn large for the heart bar; on a thumbnail's corner it is a mark.
            if (lock == lockHeart) Engine::RectTransform::Of(iconType->GetGameObject())->SetSizeDelta({84.0f, 84.0f});
        }
    }
}

void BgCellView::OnSelected(int, int itemId) {
    if (bgFrame) bgFrame->sprite = itemId == _itemId ? selectedFrame : normalFrame;
}

void BgCellView::OnClick() {
    DressingHost* host = Core::Port<DressingHost>::Get();
    if (host) host->SlidePreviousButton(false);
    if (!_unlocked) return;
    if (host) host->SlideNextButton(true);
    const CharacterData& catalogue = CharacterData::Shared();
    auto* hud = Core::PlayHud::Instance();
    if (hud) {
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
    cell->lockHeart = Kit::Art("ui/heart");
    cell->lockVideo = Kit::Art("ui/badge_video");
    cell->iconType = Kit::MakeImage(world, "Lock", &button->GetTransform(), "ui/heart",
                                    {.anchor = {1.0f, 1.0f}, .pivot = {1.0f, 1.0f}, .position = {-10.0f, -10.0f}});
    cell->BindButton();
    return &button->GetGameObject();
}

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
    if (!_delegateSet) {
        list->SetDelegate(this);
        _delegateSet = true;
    }
    Init(static_cast<int>(CharacterData::Shared().bgUi.size()));
    if (auto* hud = Core::PlayHud::Instance(); hud && _bgSelected == 0) {
        _hud = hud;
        _bgSelected = hud->OnBgItemSelected.Add([this](int packId, int itemId) { OnBgSelected(packId, itemId); });
    }
}

void BackgroundScroller::OnDisable() {
    ClearData();
    if (auto* hud = _hud.Get()) hud->OnBgItemSelected.Remove(_bgSelected);
    _bgSelected = 0;
}

}  // namespace ScrollView

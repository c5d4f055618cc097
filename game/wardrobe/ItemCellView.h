// One row of the wardrobe list: four item buttons, each showing an item's icon, its frame
// (highlighted for the worn item) and a lock badge while the player does not own it: the price
// in hearts, or a video mark for an item granted for watching a video.
//   auto* row = static_cast<ItemCellView*>(list.GetCellView(rowTemplate));
//   row->SetData(rowIndex, totalCells, step);   // cell 0 is the "nothing" cell
#pragma once
#include <array>
#include <string>

#include "engine/list/CellView.h"
#include "engine/render/Sprite.h"
#include "game/data/UnlockType.h"

namespace Engine {
class Button;
class UiImage;
class UiText;
class World;
class Transform;
class GameObject;
}  // namespace Engine

namespace ScrollView {

// One item button of a row.
class Item : public Engine::Component {
public:
    // Scene-set parts of the button.
    Engine::Button* button = nullptr;
    Engine::UiImage* itemIcon = nullptr;    // the item's icon
    Engine::UiImage* itemImage = nullptr;   // the frame
    Engine::UiImage* iconUnlock = nullptr;  // the lock badge, optional
    Engine::UiText* badgePrice = nullptr;   // the price on the heart badge, optional
    Engine::SpritePtr normal, selected;     // frames: not worn, worn
    Engine::SpritePtr iconAd, iconHeart;    // badges: rewarded video, every other locked item

    // Fills the button: cell `itemId` of part `partId` (0 = the nothing cell); reads ownership
    // and the part's worn item of the controller's character.
    void SetData(int partId, int itemId, Engine::SpritePtr itemSprite, Data::UnlockType unlockType, int price);
    // Shows the icon at the part's square size.
    void InitItem(const Engine::SpritePtr& itemSprite);
    // Frame: selected when `id` is this cell; -1 leaves it as it is.
    void OnItemSelected(int id);
    // Owned: dresses the character. A heart item opens the purchase confirmation, a video item
    // asks for a rewarded video (granted at once while videos are switched off); their answers
    // arrive later and act on the item (part, cell) that asked, whether or not this button still
    // shows it then.
    void OnClickButton();
    // Dresses the controller's character in this item and brings the next button in.
    void SelectItem();
    // Dresses the character in cell `itemId` of part `partId` (icon `iconName`, "icon_null" for
    // the nothing cell). On the part the list shows, as a tap does (sound, highlight, pose, store,
    // next button, rig); on another part only its store and rig.
    static void SelectItem(int partId, int itemId, const std::string& iconName);
    // The button that shows cell `itemId` of part `partId` in the item list now, or null.
    [[nodiscard]] static Item* Showing(int partId, int itemId);
    // Attaches OnClickButton to `button` once (also done when the object is enabled).
    void BindButton();

    [[nodiscard]] int ItemId() const { return _itemId; }
    [[nodiscard]] int PartId() const { return _partId; }
    [[nodiscard]] Data::UnlockType GetUnlockType() const { return _unlockType; }
    // The icon's name: the item id as authored, "icon_null" for the nothing cell.
    [[nodiscard]] std::string IconName() const;

    void OnEnable() override;

private:
    [[nodiscard]] static int CharacterId();
    void ShowBadge();
    // What a granted unlock does: the button showing the item (if any) refills as owned, the
    // character wears it and the use is logged.
    static void Granted(int partId, int itemId, const std::string& iconName);

    Data::UnlockType _unlockType = Data::UnlockType::Unlocked;
    int _partId = 0;
    int _itemId = 0;
    int _price = 0;
    Engine::SpritePtr _itemSprite;
    std::string _data;
    bool _bound = false;
};

class ItemCellView : public Engine::CellView {
public:
    static constexpr int kItemsPerRow = 4;

    std::array<Item*, kItemsPerRow> children{};  // scene-set, in row order
    Engine::SpritePtr iconNull;                  // the nothing cell's icon, "icon_null"

    // Fills row `startingIndex` of a list of `total` cells for dressing step `step` (its part, Steps::PartOf(step));
    // buttons past the last cell are hidden.
    void SetData(int startingIndex, int total, int step);
    void RefreshSelectedCellView(int itemId);

    // The row template of the play scene: a 1080 x 200 row of four buttons.
    static Engine::GameObject* Build(Engine::World& world, Engine::Transform* parent);
};

}  // namespace ScrollView

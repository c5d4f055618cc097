// The gallery popup's template: the list of photo tiles on a panel, and the enlarged view with
// its save button and saved notice.
#include "engine/list/ListView.h"
#include "engine/render/Cover.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Loading.h"
#include "game/core/SceneKit.h"
#include "game/core/Strings.h"
#include "game/data/GalleryData.h"
#include "game/photos/GalleryCellView.h"
#include "game/photos/GalleryItem.h"
#include "game/photos/GalleryScroller.h"
#include "game/scenes/Scenes.h"
#include "game/screens/PopupKinds.h"
#include "game/screens/UiButton.h"
#include "game/screens/UiGallery.h"

namespace Scenes {
namespace {

// Used for both the row's rect and the scroller's cellSize, so the list spaces rows by the height
// they are built with.
constexpr float kRowHeight = 620.0f;
// Two tiles fit a 1000-wide row: centred at 270 and 730 they span 50 to 490 and 510 to 950,
// leaving a gap of 20. In height, 620 - 590 leaves 15 above and below.
constexpr Engine::Vector2 kTile{440.0f, 590.0f};

// One row: two tiles, each a plain button (the tile plays its own sound, and only for a photo).
Engine::GameObject* GalleryRow(Engine::World& world, Engine::Transform* parent) {
    Engine::RectTransform* rowRect = Kit::MakeRect(world, "GalleryRow", parent, {.size = {1000.0f, kRowHeight}});
    auto* row = rowRect->GetGameObject().AddComponent<Gallery::GalleryCellView>();
    for (int k = 0; k < 2; ++k) {
        Engine::Button* button = Kit::MakeButton(world, "Tile" + std::to_string(k), &rowRect->GetTransform(), "",
                                                 {.anchor = {k == 0 ? 0.27f : 0.73f, 0.5f}, .size = kTile});
        Engine::UiImage* frame = button->GetGameObject().GetComponent<Engine::UiImage>();
        frame->sprite = Kit::SlicedArt("ui/panel", 60.0f, 60.0f);
        frame->type = Engine::UiImage::Type::Sliced;
        auto* item = button->GetGameObject().AddComponent<Gallery::GalleryItem>();
        item->group = button->GetGameObject().AddComponent<Engine::CanvasGroup>();
        item->galleryData = Photos();
        item->imgBox = {kTile.x - 64.0f, kTile.y - 64.0f};
        Engine::RectTransform* info = Kit::MakeRect(world, "Info", &button->GetTransform(), {.stretch = true});
        item->info = &info->GetGameObject();
        item->img = Kit::MakeImage(world, "Photo", &info->GetTransform(), "", {.size = item->imgBox});
        Engine::RectTransform* empty = Kit::MakeRect(world, "Empty", &button->GetTransform(), {.stretch = true});
        item->empty = &empty->GetGameObject();
        Engine::UiImage* icon = Kit::MakeImage(world, "Icon", &empty->GetTransform(), "ui/icon_gallery",
                                               {.position = {0.0f, 70.0f}, .size = {180.0f, 180.0f}});
        icon->color.a = 0.55f;
        Engine::UiText* hint = Kit::MakeText(world, "Hint", &empty->GetTransform(), Core::Tr("gallery.empty_hint"), 44.0f,
                                             {.position = {0.0f, -110.0f}, .size = {360.0f, 150.0f}});
        hint->color.a = 0.8f;
        button->onClick.Add("GalleryItem::OnClickButton", [item] { item->OnClickButton(); });
        row->galleryItems.push_back(item);
    }
    return &rowRect->GetGameObject();
}

}  // namespace

Data::GalleryData* Photos() {
    Core::Loading* loading = Core::Loading::Instance();
    return loading ? dynamic_cast<Data::GalleryData*>(loading->galleryData) : nullptr;
}

Engine::GameObject* GalleryPopup(Engine::World& world, Engine::Transform* parent) {
    Engine::RectTransform* rootRect = Kit::MakeRect(world, std::string(UiPopup::PopupKind<UiPopup::UiGallery>::kName), parent, {.stretch = true});
    rootRect->GetGameObject().SetActive(false);
    auto* popup = rootRect->GetGameObject().AddComponent<UiPopup::UiGallery>();
    // The gallery covers the screen but for a dimmed rim: the screen under it is shown as it was
    // when the gallery opened, not drawn anew every frame.
    rootRect->GetGameObject().AddComponent<Engine::Cover>()->kind = Engine::Cover::Kind::Still;
    popup->galleryData = Photos();
    Engine::Transform* root = &rootRect->GetTransform();

    Engine::UiImage* dim = Kit::MakeImage(world, "Dim", root, "", {.stretch = true}, /*raycastTarget=*/true);
    dim->color = Engine::Color::Hex(0x3a2040, 0.55f);
    // The panel, its title and the back button keep clear of the screen's cut-outs.
    Engine::Transform* safe = &Kit::MakeSafeArea(world, root)->GetTransform();
    Engine::UiImage* panel = Kit::MakeImage(world, "Panel", safe, "", {.stretch = true}, /*raycastTarget=*/true);
    panel->sprite = Kit::SlicedArt("ui/panel_pink", 60.0f, 60.0f);
    panel->type = Engine::UiImage::Type::Sliced;
    panel->GetRectTransform().Stretch(30.0f, 40.0f, 30.0f, 350.0f);
    Engine::Transform* p = &panel->GetTransform();
    // The title on a plate over the panel's top edge, as on the other popups, clear of the heart
    // counter above it and of the first row of photos below.
    Engine::UiImage* plate = Kit::MakeImage(world, "TitlePlate", p, "ui/title_plate", {.anchor = {0.5f, 1.0f}, .position = {0.0f, -30.0f}});
    Engine::UiText* title = Kit::MakeText(world, "Title", &plate->GetTransform(), Core::Tr("gallery.title"), 64.0f,
                                          {.position = {0.0f, 8.0f}, .size = {520.0f, 100.0f}}, Engine::Color::White());
    title->outlineWidth = 4.0f;
    title->outlineColor = Engine::Color::Hex(0xb03a6e);

    auto* back = Kit::MakeButtonOf<UiPopup::UiButton>(world, "BackButton", safe, "ui/btn_round",
                                                      {.anchor = {0.0f, 1.0f}, .position = {105.0f, -250.0f}, .size = {150.0f, 150.0f}});
    Kit::MakeImage(world, "Icon", &back->GetTransform(), "ui/icon_prev", {.size = {84.0f, 84.0f}});
    back->onClick.Add("UiGallery::OnBackButton", [popup] { popup->OnBackButton(); });

    Engine::RectTransform* list = Kit::MakeRect(world, "GalleryScroller", p, {.stretch = true});
    list->Stretch(20.0f, 30.0f, 20.0f, 130.0f);
    list->GetGameObject().AddComponent<Engine::HitArea>();  // a finger put down between two tiles scrolls too
    auto* view = list->GetGameObject().AddComponent<Engine::ListView>();
    view->spacing = 10.0f;
    view->padding = {.top = 10.0f, .bottom = 30.0f};
    auto* scroller = list->GetGameObject().AddComponent<Gallery::GalleryScroller>();
    scroller->scroller = view;
    scroller->cellSize = kRowHeight;
    scroller->galleryCellViewTemplate = Engine::CellTemplate{"GalleryRow", GalleryRow};
    popup->galleryScroller = scroller;

    // The enlarged view: the photo over a dark veil; a tap anywhere but the save button closes it.
    // The veil sounds on press as every pressable control does, without shrinking.
    auto* info = Kit::MakeButtonOf<UiPopup::UiButton>(world, "PhotoInfo", root, "", {.stretch = true});
    info->_scale = Engine::Vector3::One();
    info->GetGameObject().GetComponent<Engine::UiImage>()->color = Engine::Color::Hex(0x2a1530, 0.85f);
    info->onClick.Add("UiGallery::ClosePhotoInfo", [popup] { popup->ClosePhotoInfo(); });
    popup->photoInfoGo = &info->GetGameObject();
    Engine::Transform* v = &Kit::MakeSafeArea(world, &info->GetTransform())->GetTransform();
    popup->photoFrame = &Kit::MakeImage(world, "PhotoFrame", v, "", {})->GetRectTransform();
    popup->photoFrame->GetGameObject().GetComponent<Engine::UiImage>()->color = Engine::Color::White();
    popup->photoInfo = Kit::MakeImage(world, "Photo", v, "", {});
    auto* close = Kit::MakeButtonOf<UiPopup::UiButton>(world, "CloseButton", v, "ui/btn_round",
                                                       {.anchor = {0.0f, 1.0f}, .position = {105.0f, -250.0f}, .size = {150.0f, 150.0f}});
    Kit::MakeImage(world, "Icon", &close->GetTransform(), "ui/icon_prev", {.size = {84.0f, 84.0f}});
    close->onClick.Add("UiGallery::ClosePhotoInfo", [popup] { popup->ClosePhotoInfo(); });
    popup->backButtons = {close, back};  // back closes the enlarged view first, then the gallery
    auto* save = Kit::MakeButtonOf<UiPopup::UiButton>(world, "DownloadButton", v, "ui/btn_wide",
                                                      {.anchor = {0.5f, 0.0f}, .position = {0.0f, 150.0f}}, Core::Tr("gallery.save"), 64.0f);
    save->onClick.Add("UiGallery::OnDownloadButton", [popup] { popup->OnDownloadButton(); });
    popup->saved = Kit::MakeText(world, "Saved", v, Core::Tr("gallery.saved"), 56.0f,
                                 {.anchor = {0.5f, 0.0f}, .position = {0.0f, 300.0f}, .size = {900.0f, 90.0f}},
                                 Engine::Color::White());
    popup->saved->outlineWidth = 4.0f;
    popup->saved->outlineColor = Engine::Color::Hex(0xb03a6e);
    popup->saved->color.a = 0.0f;
    info->GetGameObject().SetActive(false);
    return &popup->GetGameObject();
}

}  // namespace Scenes

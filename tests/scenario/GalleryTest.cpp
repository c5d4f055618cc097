// The gallery popup in the real game: its rows of two tiles and the placeholder, the enlarged
// photo, and saving a photo to the photo library (only a save that landed shows the notice and
// logs the download event).
#include <fstream>
#include <sstream>

#include "GameFixture.h"
#include "common/EnvVar.h"
#include "engine/image/Png.h"
#include "engine/list/ListView.h"
#include "engine/object/GameObject.h"
#include "engine/storage/FileSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"
#include "game/core/Loading.h"
#include "game/data/GalleryData.h"
#include "game/photos/GalleryItem.h"
#include "game/photos/GalleryScroller.h"
#include "game/photos/ScreenShotHandler.h"
#include "game/screens/UiGallery.h"
#include "game/screens/UiManager.h"

using Gallery::GalleryItem;
using UiPopup::UiGallery;
namespace fs = std::filesystem;

namespace {

class GalleryPopup : public ScenarioTest {
protected:
    fs::path Home() const { return fs::path(dir) / "home"; }
    EnvVar homeVar{"HOME", nullptr};
    EnvVar configVar{"XDG_CONFIG_HOME", nullptr};

    // The game with `photos` made-over dolls (photo files only for `files`), at home, gallery open.
    UiGallery& Open(int photos, std::initializer_list<int> files = {}) {
        ::setenv("HOME", Home().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (fs::path(dir) / "config").c_str(), 1);  // pictures in ~/Pictures
        {
            auto store = Engine::SettingsStore::Open(dir + "/settings.db");
            store->SetInt("Level", photos);
        }
        for (int n : files) {
            Engine::Image image(54, 96, 3);
            image.Fill({200, 80, 140, 255});
            std::string png;
            EXPECT_TRUE(Engine::EncodePng(image, png));
            std::ofstream(fs::path(dir) / (std::to_string(n) + ".png"), std::ios::binary) << png;
        }
        GameWorld& g = Start();
        g.Frames(420);
        EXPECT_EQ(g.ActiveScene(), "UI");
        EXPECT_TRUE(g.Click("UiHome::OnGalleryButton"));
        g.Frames(2);
        return *UiPopup::UiManager::Instance()->GetUiGallery();
    }
    // Every tile the list shows, by item: its photo number (-1 the placeholder, -2 invisible).
    std::vector<int> Tiles() const {
        std::vector<std::pair<float, int>> out;  // by place on the screen
        for (GalleryItem* item : game->world->FindObjectsOfType<GalleryItem>()) {
            auto rect = Engine::UiQuery::ScreenRect(item->GetGameObject());
            const float at = rect ? rect->y * 10000.0f + rect->x : 0.0f;
            const auto* group = item->group;
            const int shown = group->alpha == 0.0f ? -2 : item->IsEmpty() ? -1 : item->Id();
            EXPECT_EQ(group->interactable, shown != -2);
            out.emplace_back(at, shown);
        }
        std::sort(out.begin(), out.end());
        std::vector<int> ids;
        for (const auto& [at, id] : out) ids.push_back(id);
        return ids;
    }
    [[nodiscard]] std::string Analytics() const {
        std::ifstream in(fs::path(dir) / "analytics.jsonl");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    GalleryItem* TileOf(int photo) const {
        for (GalleryItem* item : game->world->FindObjectsOfType<GalleryItem>()) {
            if (!item->IsEmpty() && item->Id() == photo) return item;
        }
        return nullptr;
    }
    // Steps until the photo's pixels are in and the library has reported back.
    void Saved() {
        Scenes::Photos()->WaitIdle();
        game->Frames(1);
        Gallery::ScreenShotHandler::Instance()->WaitIdle();
        game->Frames(1);
    }
};

}  // namespace

TEST_F(GalleryPopup, RowsHoldTwoTilesThenThePlaceholderAndNothingAfterIt) {
    struct Row {
        int photos;
        int rows;
        std::vector<int> tiles;  // in reading order; -1 the placeholder, -2 invisible and dead
    };
    const Row rows[] = {
        {0, 1, {-1, -2}},
        {3, 2, {0, 1, 2, -1}},
        {4, 3, {0, 1, 2, 3, -1, -2}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.photos);
        game.reset();
        fs::remove_all(dir);
        fs::create_directories(dir);
        UiGallery& gallery = Open(r.photos);
        EXPECT_EQ(gallery.galleryScroller->TotalRow(), r.rows);
        EXPECT_EQ(gallery.galleryScroller->TotalItem(), r.photos + 1);
        EXPECT_EQ(Tiles(), r.tiles);
    }
}

TEST_F(GalleryPopup, ThePlaceholderTakesTapsSilentlyAndAPhotoTileOpensItEnlarged) {
    UiGallery& gallery = Open(1, {0});
    Core::SoundManager* sound = Core::SoundManager::Instance();
    sound->StopSound(Core::SFX::Touch);
    GalleryItem* placeholder = nullptr;
    for (GalleryItem* item : game->world->FindObjectsOfType<GalleryItem>()) {
        if (item->IsEmpty()) placeholder = item;
    }
    ASSERT_NE(placeholder, nullptr);
    placeholder->OnClickButton();
    game->Frames(1);
    EXPECT_FALSE(gallery.photoInfoGo->ActiveSelf());
    EXPECT_FALSE(sound->IsPlaying(Core::SFX::Touch));

    ASSERT_TRUE(game->Click("GalleryItem::OnClickButton"));  // the first tile: photo 0
    EXPECT_TRUE(gallery.photoInfoGo->ActiveSelf());
    EXPECT_EQ(gallery.CharacterId(), 0);
    EXPECT_EQ(gallery.photoTex, Scenes::Photos()->Tex(0));
    EXPECT_TRUE(sound->IsPlaying(Core::SFX::Touch));
    // The enlarged view closes from its veil or its close button, each sounding once, on the press.
    for (size_t control : {0u, 1u}) {
        SCOPED_TRACE(control == 0 ? "the veil" : "the close button");
        if (!gallery.photoInfoGo->ActiveSelf()) {
            ASSERT_TRUE(game->Click("GalleryItem::OnClickButton"));
        }
        const GameWorld::PressFeedback press = game->PressAndRelease("UiGallery::ClosePhotoInfo", control);
        ASSERT_TRUE(press.found);
        EXPECT_TRUE(press.touchOnPress);
        EXPECT_FALSE(press.touchOnClick);
        EXPECT_FALSE(gallery.photoInfoGo->ActiveSelf());
    }
    ASSERT_TRUE(game->Click("UiGallery::OnBackButton"));
    EXPECT_FALSE(gallery.IsOpen());
    EXPECT_EQ(Scenes::Photos()->Count(), 1);
}

// A finger put down between two tiles of a row scrolls the list as one on a tile does.
TEST_F(GalleryPopup, ADragStartingBetweenTwoTilesScrollsTheList) {
    UiGallery& gallery = Open(6);
    Engine::ListView* list = gallery.galleryScroller->scroller.Get();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->ScrollSize(), 0.0f);
    std::vector<Engine::Rect> firstRow;
    for (GalleryItem* item : game->world->FindObjectsOfType<GalleryItem>()) {
        if (item->Id() == 0 || item->Id() == 1) firstRow.push_back(*Engine::UiQuery::ScreenRect(item->GetGameObject()));
    }
    ASSERT_EQ(firstRow.size(), 2u);
    std::sort(firstRow.begin(), firstRow.end(), [](const Engine::Rect& a, const Engine::Rect& b) { return a.x < b.x; });
    const Engine::Vector2 gap{(firstRow[0].x + firstRow[0].width + firstRow[1].x) / 2.0f, firstRow[0].Center().y};
    ASSERT_LT(firstRow[0].x + firstRow[0].width, gap.x);
    const float before = list->ScrollPosition();
    Engine::Input::PushPress(Engine::Canvas::ReferenceToScreen(gap));
    game->Frames(1);
    for (int i = 1; i <= 20; ++i) {
        Engine::Input::PushMove(Engine::Canvas::ReferenceToScreen({gap.x, gap.y - 20.0f * float(i)}));
        game->Frames(1);
    }
    Engine::Input::PushRelease(Engine::Canvas::ReferenceToScreen({gap.x, gap.y - 400.0f}));
    game->Frames(1);
    EXPECT_GT(list->ScrollPosition(), before + 200.0f);
}

TEST_F(GalleryPopup, SavingPhotoFourCopiesItShowsTheNoticeThatFadesAndLogsFiveInThreeDigits) {
    UiGallery& gallery = Open(5, {4});
    ASSERT_NE(TileOf(4), nullptr);
    TileOf(4)->OnClickButton();
    ASSERT_TRUE(game->Click("UiGallery::OnDownloadButton"));
    Saved();
    EXPECT_FLOAT_EQ(gallery.saved->color.a, 1.0f);
    EXPECT_NE(Analytics().find("PLAY_PHOTO_DOWNLOAD_005\""), std::string::npos) << Analytics();
    EXPECT_EQ(std::distance(fs::directory_iterator(Home() / "Pictures" / UiGallery::kAlbum), fs::directory_iterator()), 1);
    // Visible for a second, then gone over the next.
    game->Frames(59);
    EXPECT_FLOAT_EQ(gallery.saved->color.a, 1.0f);
    game->Frames(30);
    EXPECT_GT(gallery.saved->color.a, 0.0f);
    EXPECT_LT(gallery.saved->color.a, 0.5f);  // fading, with the default ease-out
    game->Frames(31);
    EXPECT_FLOAT_EQ(gallery.saved->color.a, 0.0f);
}

TEST_F(GalleryPopup, ASaveThatDoesNotLandShowsNoNoticeAndLogsNothing) {
    UiGallery& gallery = Open(5, {});  // photo 4's file is missing: its placeholder is never saved
    ASSERT_NE(TileOf(4), nullptr);
    TileOf(4)->OnClickButton();
    ASSERT_TRUE(game->Click("UiGallery::OnDownloadButton"));
    Saved();
    game->Frames(10);
    EXPECT_FLOAT_EQ(gallery.saved->color.a, 0.0f);
    EXPECT_EQ(Analytics().find("PLAY_PHOTO_DOWNLOAD"), std::string::npos);
    EXPECT_FALSE(fs::exists(Home() / "Pictures" / UiGallery::kAlbum) &&
                 !fs::is_empty(Home() / "Pictures" / UiGallery::kAlbum));
}

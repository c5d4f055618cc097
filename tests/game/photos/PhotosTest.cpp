#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/EnvVar.h"
#include "common/TempFolder.h"
#include "engine/device/Device.h"
#include "engine/device/PhotoLibrary.h"
#include "engine/image/Png.h"
#include "engine/log/Log.h"
#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileSystem.h"
#include "game/data/GalleryData.h"
#include "game/data/GameData.h"
#include "game/data/PhotoFiles.h"
#include "game/photos/ScreenShotHandler.h"
#include "game/scenes/Scenes.h"

using namespace Engine;
using Data::GameData;
using Gallery::PhotoPath;
using Gallery::ScreenShotHandler;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

using Rgb = std::array<int, 3>;
// Far enough apart that one centre pixel tells where a picture came from. The camera takes
// fractions, so 20 goes in as 20 / 255, about 0.078, and has to come back as exactly 20 for the
// comparisons to hold.
constexpr Rgb kBlue{20, 40, 200}, kGreen{30, 180, 60}, kRed{230, 10, 10};

Image Solid(int w, int h, Rgb c, int channels = 3) {
    Image img(w, h, channels);
    img.Fill({uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2])});
    return img;
}

Rgb Centre(const Image& img) {
    const uint8_t* p = img.At(img.width / 2, img.height / 2);
    return {p[0], p[1], p[2]};
}

// Hides the controls and takes the photo in the same frame, as the completion popup does.
class Shooter : public Component {
public:
    GameObject* controls = nullptr;
    int photo = -1;
    void Update() override {
        if (photo < 0) return;
        controls->SetActive(false);
        ScreenShotHandler::Instance()->TakeScreenShot(photo);
        photo = -1;
    }
};

// A small headless frame (48 x 80) showing a blue background and a red control over all of it,
// a fresh data folder with the settings store, the photo handler and the photo store.
struct PhotosTest : ::testing::Test {
    static constexpr int kW = 48, kH = 80;
    TempFolder tmp;
    // Built from tmp, so tmp has to be declared first. Being first, tmp is also destroyed last,
    // after the destructor body has closed the settings store inside it.
    fs::path dir{tmp.Path()};
    std::unique_ptr<World> world;
    std::unique_ptr<RenderSystem> render;
    Camera* camera = nullptr;
    GameObject* controls = nullptr;
    Shooter* shooter = nullptr;
    ScreenShotHandler* shots = nullptr;
    Data::GalleryData* gallery = nullptr;

    PhotosTest() {
        Scenes::WirePorts();  // the store finds the captured photos as the start-up scene wires it
        DataFolder::Set(dir.string());
        Device::Load(dir.string());
        Screen::SetSize(kW, kH);
        GameData::Open(DataFolder::File("settings.db"));
        Log::SetCapture(true);
        Log::ClearCaptured();
        world = std::make_unique<World>();
        render = std::make_unique<RenderSystem>(MakeSoftwareBackend(kW, kH), /*drawEveryFrame=*/false);
        world->AddSystem(render.get());
        camera = world->CreateObject("Main Camera")->AddComponent<Camera>();
        camera->backgroundColor = Color(kBlue[0] / 255.0f, kBlue[1] / 255.0f, kBlue[2] / 255.0f);
        controls = world->CreateObject("Controls");
        auto* r = controls->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Create(std::make_shared<Texture>(Solid(4, 4, kRed, 4)), {.pixelsPerUnit = 0.1f});
        shooter = world->CreateObject("Shooter")->AddComponent<Shooter>();
        shooter->controls = controls;
        shots = world->CreateObject("ScreenShotHandler")->AddComponent<ScreenShotHandler>();
        gallery = world->CreateObject("Gallery")->AddComponent<Data::GalleryData>();
        world->Step();
    }
    ~PhotosTest() override {
        world->Shutdown();
        world.reset();
        render.reset();
        GameData::Close();
        Device::Load("");
        Log::SetCapture(false);
        Log::ClearCaptured();
    }

    // Shows the controls again first, because an earlier photo left them hidden and the capture
    // would then prove nothing about hiding. The single step runs the Shooter's Update and
    // captures that frame, so the picture can be used on return even if its file is not finished.
    void Take(int id) {
        controls->SetActive(true);
        shooter->photo = id;
        world->Step();
    }
    // Lets every decode, file write and library save finish and their results land.
    void Settle() {
        // The first wait and step bring decoded pixels to their textures; the second pair finishes
        // writes and saves and lets them report. Work that starts only in the last step is not
        // covered, so a save that must first wait for a decode is settled twice.
        gallery->WaitIdle();
        world->Step();
        shots->WaitIdle();
        world->Step();
    }
    // The assertions return from this helper only: a failed write marks the test as failed, but
    // the test body carries on.
    static void WritePhoto(int id, const Image& img) {
        std::string bytes;
        ASSERT_TRUE(EncodePng(img, bytes));
        ASSERT_TRUE(FileSystem::WriteFile(PhotoPath(id), bytes));
    }
    static std::optional<Image> ReadPhoto(const std::string& path) {
        Image img;
        if (!LoadPngFile(path, img)) return std::nullopt;
        return img;
    }
    void WriteDeviceJson(const std::string& text) {
        std::ofstream(dir / Device::kOverridesFile) << text;
        Device::Load(dir.string());
    }
};

TEST_F(PhotosTest, CaptureWritesAnRgbPngOfTheScreenWithoutTheControlsHiddenThatFrame) {
    Take(3);
    // Served from the captured pixels while the file may still be written.
    std::shared_ptr<Texture> shown = shots->LoadScreenShot(3);
    ASSERT_EQ(shown->GetState(), Texture::State::Ready);
    EXPECT_EQ(Centre(shown->Pixels()), kBlue);
    shots->WaitIdle();

    PngHeader header;
    ASSERT_TRUE(ReadPngHeader(PhotoPath(3), header));
    EXPECT_EQ(header.width, kW);
    EXPECT_EQ(header.height, kH);
    EXPECT_FALSE(header.hasAlpha);
    auto file = ReadPhoto(PhotoPath(3));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->channels, 3);
    EXPECT_EQ(Centre(*file), kBlue);  // the red control was hidden in the capture frame
    EXPECT_EQ(file->pixels, shown->Pixels().pixels);
    EXPECT_EQ(shots->LoadScreenShot(3), shown);  // one shared texture while it is shown
    EXPECT_EQ(fs::path(PhotoPath(3)).filename(), "3.png");
}

// Nothing waits between the two captures, so the first file write may still be under way when the
// second is queued. The newer picture has to win in memory and on disk, and a late first write
// must not replace it.
TEST_F(PhotosTest, CapturingANumberTwiceKeepsTheSecondPicture) {
    Take(3);
    camera->backgroundColor = Color(kGreen[0] / 255.0f, kGreen[1] / 255.0f, kGreen[2] / 255.0f);
    Take(3);
    EXPECT_EQ(Centre(shots->LoadScreenShot(3)->Pixels()), kGreen);
    shots->WaitIdle();
    auto file = ReadPhoto(PhotoPath(3));
    ASSERT_TRUE(file);
    EXPECT_EQ(Centre(*file), kGreen);
    // A later run reads it from the file.
    world->Shutdown();
    // The new world has captured nothing, so the picture has to come from the file. Only shots is
    // fetched again; the other pointers into the old world must not be used below.
    world = std::make_unique<World>();
    shots = world->CreateObject("ScreenShotHandler")->AddComponent<ScreenShotHandler>();
    EXPECT_EQ(Centre(shots->LoadScreenShot(3)->Pixels()), kGreen);
}

TEST_F(PhotosTest, TheStoreListsPhotosAtOnceAndDecodesThemOnDemand) {
    // Level is the number of photos the store lists, so 2 means photos 0 and 1.
    GameData::SetLevel(2);
    WritePhoto(0, Solid(30, 50, kGreen));
    WritePhoto(1, Solid(32, 52, kRed));
    gallery->LoadData();
    ASSERT_EQ(gallery->Count(), 2);
    std::shared_ptr<Texture> tex = gallery->Tex(1);
    EXPECT_EQ(tex->GetState(), Texture::State::Pending);  // the size is known before the pixels
    EXPECT_EQ(tex->Width(), 32);
    EXPECT_EQ(tex->Height(), 52);
    EXPECT_EQ(tex->Name(), "");
    SpritePtr sprite = gallery->Photo(1);
    EXPECT_EQ(sprite->GetTexture(), tex);
    EXPECT_EQ(sprite->PixelSize(), Vector2(32, 52));
    EXPECT_EQ(sprite->PixelsPerUnit(), 1.0f);
    Settle();
    ASSERT_EQ(tex->GetState(), Texture::State::Ready);
    EXPECT_EQ(Centre(tex->Pixels()), kRed);

    // A texture still held stays valid after the cache has moved on, and is handed out again.
    GameData::SetLevel(2 + int(Data::GalleryData::kCacheSize) + 2);
    // Two photos more than the cache holds: with a cache of 4, say, Level becomes 8 and photos 2
    // to 7 are six new ones. Asking for each of them would drop photo 1 if the cache alone kept it
    // alive.
    for (int n = 2; n < GameData::Level(); ++n) WritePhoto(n, Solid(8, 8, kBlue));
    gallery->UpdateData();
    for (int n = 2; n < GameData::Level(); ++n) (void)gallery->Photo(n);
    EXPECT_EQ(gallery->Tex(1), tex);
    EXPECT_EQ(Centre(tex->Pixels()), kRed);
}

// Listing reads no file, whatever the number of photos: a photo is read when first asked for (a
// file that appears after the listing is found then).
TEST_F(PhotosTest, ListingTheStoreReadsNoFile) {
    GameData::SetLevel(GameData::kMaxLevel);
    gallery->LoadData();
    EXPECT_EQ(gallery->Count(), GameData::kMaxLevel);
    WritePhoto(9000, Solid(24, 40, kGreen));
    std::shared_ptr<Texture> tex = gallery->Tex(9000);
    EXPECT_EQ(tex->Width(), 24);
    EXPECT_EQ(tex->Height(), 40);
    Settle();
    EXPECT_EQ(Centre(tex->Pixels()), kGreen);
    EXPECT_EQ(gallery->Tex(9001)->GetState(), Texture::State::StandIn);  // never written
}

TEST_F(PhotosTest, TheNewestPhotoJoinsTheStoreOnlyWhenLevelRises) {
    GameData::SetLevel(1);
    WritePhoto(0, Solid(kW, kH, kGreen));
    gallery->LoadData();
    Take(1);  // the completion popup's photo, under the current Level
    gallery->UpdateData();
    EXPECT_EQ(gallery->Count(), 1);
    GameData::SetLevel(2);
    gallery->UpdateData();
    ASSERT_EQ(gallery->Count(), 2);
    // From the captured pixels, with no decode, the same texture the popup shows.
    std::shared_ptr<Texture> newest = gallery->Tex(1);
    EXPECT_EQ(newest->GetState(), Texture::State::Ready);
    EXPECT_EQ(Centre(newest->Pixels()), kBlue);
    EXPECT_EQ(newest, shots->LoadScreenShot(1));
    EXPECT_EQ(gallery->Photo(1)->GetTexture(), newest);
    gallery->UpdateData();  // a second call adds nothing
    EXPECT_EQ(gallery->Count(), 2);
}

TEST_F(PhotosTest, AMissingOrBrokenPhotoShowsThePlaceholderAndKeepsTheNumbering) {
    struct Case {
        const char* what;
        std::optional<std::string> bytes;  // nullopt: no file at all
    };
    std::string good;
    ASSERT_TRUE(EncodePng(Solid(20, 30, kGreen), good));
    // A PNG opens with an 8 byte signature and a 25 byte header chunk, 33 in all, and 8 more bytes
    // give the length and type of the next chunk. So 60 bytes keep a readable header but cut the
    // data, and from byte 41 on the filler hits chunk contents. The last 12 bytes are the end
    // chunk, kept intact. The filler is size - 41 - 12 = size - 53 long, so the file keeps its
    // length: 120 bytes would become 41 + 67 + 12.
    const Case cases[] = {
        {"missing", std::nullopt},
        {"not a PNG", std::string("definitely not a picture")},
        {"cut short after its header", good.substr(0, 60)},
        {"corrupt pixel data", good.substr(0, 41) + std::string(good.size() - 53, '\x5a') + good.substr(good.size() - 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameData::SetLevel(3);
        WritePhoto(0, Solid(20, 30, kGreen));
        WritePhoto(2, Solid(20, 30, kRed));
        fs::remove(PhotoPath(1));
        if (c.bytes) {
            ASSERT_TRUE(FileSystem::WriteFile(PhotoPath(1), *c.bytes));
        }
        gallery->LoadData();
        ASSERT_EQ(gallery->Count(), 3);
        // Taken before Settle, so a failed decode has to show up in this same texture, which the
        // sprite already uses, and not in a replacement.
        std::shared_ptr<Texture> broken = gallery->Tex(1);
        SpritePtr brokenSprite = gallery->Photo(1);
        std::shared_ptr<Texture> after = gallery->Tex(2);
        Settle();
        EXPECT_EQ(broken->GetState(), Texture::State::StandIn);
        EXPECT_TRUE(broken->Pixels().IsValid());
        EXPECT_EQ(brokenSprite->GetTexture(), broken);
        EXPECT_EQ(Centre(after->Pixels()), kRed);  // photo 2 is still photo 2
        EXPECT_EQ(shots->LoadScreenShot(1)->GetState(), Texture::State::StandIn);

        // Saving the placeholder saves nothing and says so.
        std::optional<bool> saved;
        shots->SaveToGallery(broken, "Glamory", "", [&](bool ok) { saved = ok; });
        Settle();
        // An empty optional is not equal to false, so this also fails if the callback never ran.
        EXPECT_EQ(saved, false);
    }
}

// The pictures folder comes from a user-dirs file under a temporary home.
struct LibraryTest : PhotosTest {
    fs::path home = dir / "home";
    // The user-dirs file says $HOME/Pics, which now expands inside the temporary folder, away from
    // the real user's pictures.
    EnvVar homeVar{"HOME", home.c_str()};
    EnvVar configVar{"XDG_CONFIG_HOME", (dir / "config").c_str()};
    fs::path album = home / "Pics" / "Glamory";

    LibraryTest() {
        fs::create_directories(dir / "config");
        std::ofstream(dir / "config" / "user-dirs.dirs") << "# written by a test\nXDG_PICTURES_DIR=\"$HOME/Pics\"\n";
    }
    // A missing album counts as empty, so a test can check that nothing was saved. The sorting is
    // needed because a directory lists its files in no fixed order.
    [[nodiscard]] std::vector<fs::path> Saved() const {
        std::vector<fs::path> files;
        if (fs::is_directory(album)) {
            for (const auto& e : fs::directory_iterator(album)) files.push_back(e.path());
        }
        std::sort(files.begin(), files.end());
        return files;
    }
};

TEST_F(LibraryTest, ADeniedSaveAsksForThePermissionThenTheNextSaveLandsInThePicturesFolder) {
    WriteDeviceJson(R"({"photoPermission": "Denied", "photoPermissionAnswer": "Granted"})");
    Take(0);
    std::shared_ptr<Texture> photo = shots->LoadScreenShot(0);
    int completions = 0;
    std::vector<bool> results;
    // A refused save does not call this at all, unlike a failed one, which passes false.
    auto onSaved = [&](bool ok) {
        ++completions;
        results.push_back(ok);
    };

    shots->SaveToGallery(photo, "Glamory", "", onSaved);
    Settle();
    EXPECT_EQ(completions, 0);  // refused: nothing saved, the permission asked for
    EXPECT_TRUE(Saved().empty());
    EXPECT_THAT(Log::Captured(), HasSubstr("Permission result: Granted"));
    EXPECT_EQ(Device::PhotoLibraryPermission(), PhotoPermission::Granted);

    shots->SaveToGallery(photo, "Glamory", "", onSaved);
    shots->SaveToGallery(photo, "Glamory", "../../outside", onSaved);  // a name cannot leave the album
    Settle();
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    const std::vector<fs::path> files = Saved();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].filename(), "outside.png");
    for (const fs::path& f : files) {
        auto img = ReadPhoto(f.string());
        ASSERT_TRUE(img);
        EXPECT_EQ(img->pixels, photo->Pixels().pixels);
    }

    // Saved again under the same name: a new file, the first one untouched.
    shots->SaveToGallery(photo, "Glamory", "outside", onSaved);
    Settle();
    EXPECT_EQ(Saved().size(), 3u);
    EXPECT_TRUE(fs::exists(album / "outside_2.png"));
}

TEST_F(LibraryTest, ARefusedAnswerIsLoggedAndStillSavesNothing) {
    WriteDeviceJson(R"({"photoPermission": "ShouldAsk", "photoPermissionAnswer": "Denied"})");
    Take(0);
    bool called = false;
    shots->SaveToGallery(shots->LoadScreenShot(0), "Glamory", "", [&](bool) { called = true; });
    Settle();
    shots->SaveToGallery(shots->LoadScreenShot(0), "Glamory", "", [&](bool) { called = true; });
    Settle();
    EXPECT_FALSE(called);
    EXPECT_THAT(Log::Captured(), HasSubstr("Permission result: Denied"));
    EXPECT_TRUE(Saved().empty());
}

TEST_F(LibraryTest, AFailedSaveStillRunsOnCompleteWithFalse) {
    fs::create_directories(album.parent_path());
    // A plain file at the album's path makes it impossible to create the folder. Its parent has to
    // exist first, as opening a stream creates no folders.
    std::ofstream(album.string()) << "a file where the album folder should be";
    Take(0);
    std::optional<bool> saved;
    shots->SaveToGallery(shots->LoadScreenShot(0), "Glamory", "", [&](bool ok) { saved = ok; });
    Settle();
    EXPECT_EQ(saved, false);
}

TEST_F(LibraryTest, SavingAPhotoNotYetDecodedWaitsForItsPixels) {
    GameData::SetLevel(1);
    WritePhoto(0, Solid(24, 36, kGreen));
    gallery->LoadData();
    std::shared_ptr<Texture> tex = gallery->Tex(0);
    ASSERT_TRUE(tex->IsPending());
    std::optional<bool> saved;
    shots->SaveToGallery(tex, "Glamory", "", [&](bool ok) { saved = ok; });
    Settle();
    // The first Settle brings the pixels, the second finishes the save that waited for them.
    Settle();
    EXPECT_EQ(saved, true);
    ASSERT_EQ(Saved().size(), 1u);
    auto img = ReadPhoto(Saved()[0].string());
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 24);
    EXPECT_EQ(Centre(*img), kGreen);
}

TEST_F(LibraryTest, ASaveAskedForWhileItsPhotoStillDecodesIsWrittenBeforeQuitting) {
    GameData::SetLevel(1);
    WritePhoto(0, Solid(24, 36, kBlue));
    gallery->LoadData();
    std::shared_ptr<Texture> tex = gallery->Tex(0);
    ASSERT_TRUE(tex->IsPending());
    shots->SaveToGallery(tex, "Glamory", "", [](bool) {});
    tex.reset();
    world->Shutdown();  // at once: no frame hands the decoded pixels over any more
    ASSERT_EQ(Saved().size(), 1u);
    auto img = ReadPhoto(Saved()[0].string());
    ASSERT_TRUE(img);
    EXPECT_EQ(Centre(*img), kBlue);
}

// A write cut off by a kill leaves the whole photo in its temporary file; the next start puts a
// photo of a finished doll (n < Level) in place, and clears every other leftover of unfinished
// writes of the data folder and the album.
TEST_F(LibraryTest, StartUpPutsACutOffFinishedPhotoInPlaceAndClearsTheOtherLeftovers) {
    const auto old = FileSystem::ProcessStart() - std::chrono::hours(2);
    const auto older = old - std::chrono::hours(1);
    std::string green, red;
    ASSERT_TRUE(EncodePng(Solid(20, 30, kGreen), green));
    ASSERT_TRUE(EncodePng(Solid(20, 30, kRed), red));
    fs::create_directories(album);
    struct File {
        fs::path path;
        std::string bytes;
        std::chrono::file_clock::time_point written;
        bool stays;
    };
    const std::vector<File> files = {
        {PhotoPath(1) + ".tmp-901", green, old, false},      // photo 1 missing: put in place
        {PhotoPath(2), red, older, true},                     // photo 2 older than its cut-off write
        {PhotoPath(2) + ".tmp-902", green, old, false},       //   which replaces it
        {PhotoPath(3), red, old, true},                       // photo 3 newer than its cut-off write
        {PhotoPath(3) + ".tmp-903", green, older, false},
        {PhotoPath(4) + ".tmp-904", green.substr(0, 60), old, false},  // a torn write: no photo
        {PhotoPath(5) + ".tmp-905", green, old, false},       // not a finished doll's (Level 5)
        {dir / "notifications.json.tmp-906", "{}", old, false},
        // Another game, still running, writing it now.
        {dir / ("notifications.json.tmp-" + std::to_string(::getppid())), "{}",
         FileSystem::ProcessStart() + std::chrono::seconds(5), true},
        {album / ".photo_1.tmp-908-0", green, old, false},
        {album / ".photo_1.tmp-908-x", green, old, true},    // not the library's name
        {album / "photo_1.png", green, old, true},
    };
    for (const File& f : files) {
        ASSERT_TRUE(FileSystem::WriteFile(f.path.string(), f.bytes));
        fs::last_write_time(f.path, f.written);
    }
    ScreenShotHandler::TidyFiles(5, "Glamory");
    for (const File& f : files) EXPECT_EQ(fs::exists(f.path), f.stays) << f.path;
    const std::pair<int, Rgb> photos[] = {{1, kGreen}, {2, kGreen}, {3, kRed}};
    for (const auto& [id, colour] : photos) {
        SCOPED_TRACE(id);
        auto img = ReadPhoto(PhotoPath(id));
        ASSERT_TRUE(img);
        EXPECT_EQ(Centre(*img), colour);
    }
    EXPECT_FALSE(fs::exists(PhotoPath(4)));
    EXPECT_FALSE(fs::exists(PhotoPath(5)));
}

// A photo whose file cannot be written (here a folder stands in its place) is tried once more,
// then reported; the session still shows it from memory.
TEST_F(PhotosTest, APhotoThatCannotBeWrittenIsReportedAndStillShownThisSession) {
    shots->writeRetryDelay = 0.0f;
    int reports = 0;
    const Engine::ListenerId id = ScreenShotHandler::OnPhotoNotKept.Add([&reports] { ++reports; });
    fs::create_directories(PhotoPath(0) + "/in-the-way");
    Take(0);
    Settle();
    EXPECT_EQ(reports, 1);
    EXPECT_THAT(Log::Captured(), HasSubstr("once more"));
    std::shared_ptr<Texture> shown = shots->LoadScreenShot(0);
    EXPECT_EQ(shown->GetState(), Texture::State::Ready);
    EXPECT_EQ(Centre(shown->Pixels()), kBlue);
    shown.reset();
    EXPECT_EQ(shots->LoadScreenShot(0)->GetState(), Texture::State::Ready);
    ScreenShotHandler::OnPhotoNotKept.Remove(id);
}

}  // namespace

TEST(PicturesFolder, ComesFromTheUserDirsFileElseThePicturesFolderOfHome) {
    struct Case {
        const char* userDirs;  // null: no file
        const char* expected;  // relative to HOME, or absolute
    };
    // The third row also checks that other keys are passed over and leading blanks accepted. A
    // commented-out line and a relative path count as no entry and fall back to Pictures.
    const Case cases[] = {
        {nullptr, "Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "Bilder"},
        {"XDG_DESKTOP_DIR=\"$HOME/Desk\"\n  XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
        {"# XDG_PICTURES_DIR=\"$HOME/Old\"\n", "Pictures"},
        {"XDG_PICTURES_DIR=\"relative/path\"\n", "Pictures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userDirs ? c.userDirs : "no file");
        TempFolder tmp;
        const fs::path root = tmp.Path();
        fs::create_directories(root / "config");
        if (c.userDirs) std::ofstream(root / "config" / "user-dirs.dirs") << c.userDirs;
        EnvVar home("HOME", (root / "home").c_str());
        EnvVar config("XDG_CONFIG_HOME", (root / "config").c_str());
        // An absolute entry such as /srv/photos is expected unchanged; Bilder becomes
        // root/home/Bilder. The home folder is not created, so the path must be worked out without
        // it.
        const std::string expected = c.expected[0] == '/' ? c.expected : (root / "home" / c.expected).string();
        EXPECT_EQ(PhotoLibrary::PicturesFolder(), expected);
    }
}

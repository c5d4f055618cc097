// Quitting never corrupts the heap: the release build plays, twenty times over, the play that
// once aborted at exit now and then ("corrupted double-linked list") — finish a makeover, open the
// gallery, save a photo twice while it is still being decoded, the hearts shop and its video,
// quit at once — with freed memory filled (MALLOC_PERTURB_) so that a use after free shows. Every
// run exits 0 and leaves its photo and both saved copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "RunLumetta.h"
#include "engine/image/Png.h"
#include "engine/storage/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

#ifdef LUMETTA_SANITIZED
constexpr int kRuns = 3;  // each run is many times slower; the sanitizers see every bad access anyway
#else
constexpr int kRuns = 20;
#endif
constexpr int kDolls = 12;  // dolls made over already: the gallery decodes their photos

class Exit : public LumettaFolders {
protected:
    // A data folder with `kDolls` finished dolls and the next one at her last step (the
    // background), videos that are ready at once and short, and a pictures folder of its own.
    void MakeSeed() {
        {
            auto store = Engine::SettingsStore::Open((dir / "data" / "settings.db").string());
            ASSERT_TRUE(store);
            store->SetInt("Level", kDolls);
            store->SetInt("CharacterStep_" + std::to_string(kDolls), 21);
            store->SetInt("Current_CharacterStep_" + std::to_string(kDolls), 21);
            store->SetBool("CompleteTut", true);
            store->SetInt("Heart", 100);
        }
        Engine::Image photo(540, 960, 3);
        std::string png;
        for (int n = 0; n < kDolls; ++n) {
            photo.Fill({static_cast<uint8_t>(20 * n), 120, 200, 255});
            ASSERT_TRUE(Engine::EncodePng(photo, png));
            std::ofstream(dir / "data" / (std::to_string(n) + ".png"), std::ios::binary) << png;
        }
        std::ofstream(dir / "data" / "ads.json") << R"({"availableAfter": 0, "duration": 1.0, "autoClose": true})";
    }
    static std::string Play() {
        return "wait 6\nclick OnPlayButton\nwait 2\n"
               "click OnClick 2\nwait 0.3\nclick OnNextButton\nwait 0.5\n"            // the background, done
               "click OnPoseButton\nwait 0.5\nclick OnCaptureButton\nwait 7.5\n"      // the photo
               "click OnHeartButton\nwait 11\nclick OnGetButton\nwait 3\n"            // the reward, home
               "click OnGalleryButton\nwait 1\nclick GalleryItem::OnClickButton\nwait 0.1\n"
               "click OnDownloadButton\nclick OnDownloadButton\nwait 0.05\n"         // saved twice, still decoding
               "click ClosePhotoInfo\nwait 0.2\nclick UiGallery::OnBackButton\nwait 0.3\n"
               "click OnShopButton\nwait 0.3\nclick OnWatchHeartButton\nwait 0.5\nquit\n";
    }
};

}  // namespace

TEST_F(Exit, TheFocusedPlayQuitsCleanlyEveryTime) {
    MakeSeed();
    std::ofstream(dir / "play.txt") << Play();
    // Four plays at a time: a busy machine is where the threads' timing went wrong.
    constexpr int kTogether = 4;
    std::vector<std::pair<int, std::string>> results(kRuns);
    for (int first = 0; first < kRuns; first += kTogether) {
        std::vector<std::thread> plays;
        for (int run = first; run < std::min(first + kTogether, kRuns); ++run) {
            const fs::path at = dir / ("run" + std::to_string(run));
            fs::create_directories(at / "home" / ".config");
            fs::copy(dir / "data", at / "data", fs::copy_options::recursive);
            std::ofstream(at / "home" / ".config" / "user-dirs.dirs")
                << "XDG_PICTURES_DIR=\"" << (at / "pictures").string() << "\"\n";
            // A different filling byte each run, as the abort once depended on what freed memory held.
            const std::string command =
                "HOME=" + (at / "home").string() + " XDG_CONFIG_HOME=" + (at / "home" / ".config").string() +
                " MALLOC_PERTURB_=" + std::to_string(101 + 7 * run) + " " + LUMETTA_BINARY + " --headless --seed " +
                std::to_string(run + 1) + " --log-level warning --data-dir " + (at / "data").string() + " --script " +
                (dir / "play.txt").string() + " --screenshots " + at.string();
            plays.emplace_back([&results, run, command] { results[static_cast<size_t>(run)] = RunCommand(command); });
        }
        for (std::thread& t : plays) t.join();
    }
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const fs::path at = dir / ("run" + std::to_string(run));
        const auto& [code, output] = results[static_cast<size_t>(run)];
        ASSERT_EQ(code, 0) << output;
        EXPECT_EQ(output.find("corrupted"), std::string::npos) << output;
        // Her photo, and the two copies in the album, whole.
        auto store = Engine::SettingsStore::Open((at / "data" / "settings.db").string());
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("Level", 0), kDolls + 1);
        Engine::Image image;
        EXPECT_TRUE(Engine::LoadPngFile((at / "data" / (std::to_string(kDolls) + ".png")).string(), image));
        int saved = 0;
        for (const auto& e : fs::directory_iterator(at / "pictures" / "Glamory")) {
            EXPECT_TRUE(Engine::LoadPngFile(e.path().string(), image)) << e.path();
            ++saved;
        }
        EXPECT_EQ(saved, 2);
        fs::remove_all(at);
    }
}

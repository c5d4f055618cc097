// A fresh install played from start to finish through the lumetta binary, with one script: the
// consent form, the seven skin-care steps, the fourteen dressing steps (the eyes bought with
// hearts that a video tops up first, the eyebrows with a video), a background, the heart taps and the claim, back on the
// home screen with the second doll, then the gallery. The same script plays in a real window
// under Xvfb, where a real mouse click opens the gallery.
// The skin-care gestures are aimed with a dump of the first skin-care step, taken by a probe
// run on a folder of its own: with the same seed the doll's blemishes lie in the same places.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunLumetta.h"
#include "common/PlayScript.h"
#include "engine/image/Png.h"
#include "engine/storage/SettingsStore.h"
#include "game/data/CharacterData.h"
#include "game/screens/UiComplete.h"

namespace fs = std::filesystem;

namespace {

constexpr int kEyes = 0;   // the part whose heart item is bought
constexpr int kBrows = 1;  // the part whose video item is worn
using PlayScript::kBoughtItem;
using PlayScript::kTaps;
using PlayScript::kVideoItem;
constexpr int kVideoHearts = 200;
constexpr int kWidth = 540, kHeight = 960;  // the screen: half the 1080 x 1920 reference frame

class WholePlay : public LumettaFolders {
protected:
    void SetUp() override {
        LumettaFolders::SetUp();
        ForgetConsent();  // a fresh install: the consent form comes first
        fs::create_directories(dir / "home" / ".config");
        std::ofstream(dir / "home" / ".config" / "user-dirs.dirs")
            << "XDG_PICTURES_DIR=\"" << (dir / "pictures").string() << "\"\n";
        // Videos ready at once, short, and closing themselves at their end.
        for (const char* folder : {"data", "probe", "window"}) {
            fs::create_directories(dir / folder);
            std::ofstream(dir / folder / "ads.json") << R"({"availableAfter": 0, "duration": 1.0, "autoClose": true})";
        }
    }

    // The command line that runs lumetta on data folder `data` with `script` (dumps into
    // shots/`data`), with a home of the test's own (so the pictures folder lies in the test
    // folder) and no sound card.
    std::string Command(const std::string& data, const std::string& script, bool headless) const {
        fs::create_directories(dir / "shots" / data);
        return "HOME=" + (dir / "home").string() + " XDG_CONFIG_HOME=" + (dir / "home" / ".config").string() +
               " SDL_AUDIODRIVER=dummy " + LUMETTA_BINARY + (headless ? " --headless" : "") + " --lang " + lang +
               " --seed 5 --size " + std::to_string(kWidth) + "x" +
               std::to_string(kHeight) + " --log-level warning --data-dir " + (dir / data).string() + " --screenshots " +
               (dir / "shots" / data).string() + " --script " + (dir / script).string();
    }
    std::pair<int, std::string> Run(const std::string& data, const std::string& text) {
        std::ofstream(dir / "s.txt") << text;
        return RunCommand(Command(data, "s.txt", true));
    }
    nlohmann::json Dump(const std::string& data, const std::string& name) const {
        std::ifstream in(dir / "shots" / data / (name + ".json"));
        return nlohmann::json::parse(in, nullptr, false);
    }

    std::string lang = "en";  // the --lang of every run

    // The doll's face, from a probe run that stops at her first skin-care step.
    std::optional<PlayScript::Face> ProbeFace() {
        auto [code, output] = Run("probe", std::string(PlayScript::kToCare) + "quit\n");
        EXPECT_EQ(code, 0) << output;
        return PlayScript::FaceFrom(Dump("probe", "care"));
    }

    static std::string Play(const PlayScript::Face& face, const std::string& atHome) {
        return PlayScript::WholePlay(face, atHome);
    }

    // What the play leaves in the data folder, and the dumps it took.
    void CheckPlayed(const std::string& data, const PlayScript::Face& probed) {
        // The play's doll is the probe's: the gestures were aimed right.
        auto care = PlayScript::FaceFrom(Dump(data, "care"));
        ASSERT_TRUE(care);
        ASSERT_EQ(care->dots.size(), probed.dots.size());
        for (size_t i = 0; i < care->dots.size(); ++i) {
            EXPECT_FLOAT_EQ(care->dots[i].x, probed.dots[i].x);
            EXPECT_FLOAT_EQ(care->dots[i].y, probed.dots[i].y);
        }
        const nlohmann::json confirm = Dump(data, "confirm"), offer = Dump(data, "offer");
        EXPECT_NE(PlayScript::Find(confirm, "UiConfirmation/Card/ClaimButton"), nullptr);
        EXPECT_NE(PlayScript::Find(offer, "UiGetHeart/Card/ClaimButton"), nullptr);

        std::string error;
        auto catalogue = Data::CharacterData::Load(Data::CharacterData::DefaultPath(), error);
        ASSERT_TRUE(catalogue) << error;
        const auto& item = catalogue->data[kEyes].data[kBoughtItem];
        ASSERT_EQ(item.unlockedType, Data::UnlockType::Heart);
        const std::string id = Data::CharacterData::Lower(item.icon);
        const auto& video = catalogue->data[kBrows].data[kVideoItem];
        ASSERT_EQ(video.unlockedType, Data::UnlockType::RewardedAd);

        auto store = Engine::SettingsStore::Open((dir / data / "settings.db").string());
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("Level", -1), 1);
        EXPECT_EQ(store->GetInt("CharacterStep_0", -1), PlayScript::kBackgroundStep);
        EXPECT_EQ(store->GetInt("Current_CharacterStep_0", -1), PlayScript::kBackgroundStep);
        EXPECT_EQ(store->GetInt("Current_CharacterStep_1", 0), 0);  // the second doll is not started
        EXPECT_TRUE(store->GetBool("ItemUnlocked_0_" + id, false));
        EXPECT_EQ(store->GetString("CharacterPart_0_0", ""), item.icon);  // she wears the bought eyes
        EXPECT_TRUE(store->GetBool("ItemUnlocked_1_" + Data::CharacterData::Lower(video.icon), false));
        EXPECT_EQ(store->GetString("CharacterPart_0_1", ""), video.icon);  // and the video's eyebrows
        EXPECT_TRUE(store->GetBool("FirstTimeCharacter_1", false));     // the second doll's starting look
        EXPECT_EQ(store->GetInt("Heart", -1), kVideoHearts - item.price + UiPopup::UiComplete::kBaseReward + kTaps);
        EXPECT_EQ(store->GetInt("PendingReward", -1), 0);  // credited once, nothing left owed

        // The photo of her finished look, as large as the screen.
        const Engine::Image photo = Decoded(dir / data / "0.png");
        EXPECT_EQ(photo.width, kWidth);
        EXPECT_EQ(photo.height, kHeight);

        // Home again, with the finished doll and the second one in the carousel.
        const nlohmann::json home = Dump(data, "home");
        ASSERT_FALSE(home.is_discarded());
        int dolls = 0;
        for (const auto& o : home["objects"]) {
            if (o.value("path", "").ends_with("Carousel/Content/HomeCharacter")) ++dolls;
        }
        EXPECT_EQ(dolls, 2);

        // The analytics lines: every event of the play, the steps' in order.
        std::ifstream in(dir / data / "analytics.jsonl");
        std::vector<std::string> events;
        for (std::string line; std::getline(in, line);) {
            const auto j = nlohmann::json::parse(line, nullptr, false);
            ASSERT_FALSE(j.is_discarded()) << line;
            events.push_back(j.value("event", ""));
        }
        auto at = [&](const std::string& name) {
            return std::find(events.begin(), events.end(), name) - events.begin();
        };
        const std::string v = "V" + Version() + "_";
        std::vector<std::string> expected{v + "PLAY_001_1_NEW_CHAR", v + "PLAY_001_2_WASH_COMPLETED"};
        for (int step = 7; step <= 19; ++step) {
            expected.push_back(v + "PLAY_001_3_STEP_" + (step < 10 ? "0" : "") + std::to_string(step) + "_NEXT");
        }
        for (const char* name : {"PLAY_001_4_DRESS_COMPLETED", "PLAY_001_5_PHOTO_SHOOT", "PLAY_001_6_CLAIM"}) {
            expected.push_back(v + name);
        }
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_LT(at(expected[i]), static_cast<long>(events.size())) << expected[i] << " missing";
            if (i > 0) {
                EXPECT_LT(at(expected[i - 1]), at(expected[i])) << expected[i] << " out of order";
            }
        }
        for (const std::string& name : {v + "REWARD_200_HEART", v + "USE_ITEM_" + item.icon, v + "USE_ITEM_" + video.icon}) {
            EXPECT_EQ(std::count(events.begin(), events.end(), name), 1) << name;
        }
        // Two videos: the hearts' and the eyebrows'.
        for (const std::string& name : {v + "AD_REWAREDVIDEO_OPEN", std::string("ADS_REWARDVIDEO_TOTAL"),
                                        std::string("ad_impression")}) {
            EXPECT_EQ(std::count(events.begin(), events.end(), name), 2) << name;
        }
    }

    static Engine::Image Decoded(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Engine::Image image;
        std::string error;
        EXPECT_TRUE(Engine::DecodePng(bytes, image, &error)) << file << ": " << error;
        return image;
    }

    // The version as the analytics prefix spells it: its digits alone ("1.0.0" -> "100").
    static std::string Version() {
        auto [code, output] = RunLumetta("--version");
        std::string digits;
        for (char c : output.substr(output.find(' ') + 1)) {
            if (c >= '0' && c <= '9') digits += c;
        }
        return digits;
    }
};

TEST_F(WholePlay, AFreshInstallPlayedHeadlessToTheHomeScreenWithTheSecondDollAndHerPhotoSaved) {
    auto face = ProbeFace();
    ASSERT_TRUE(face);
    // The library's save runs off the frame loop in real time: the long wait leaves it time to
    // report back.
    auto [code, output] = Run("data", Play(*face, "click OnGalleryButton\nwait 1\nclick GalleryItem::OnClickButton\n"
                                                  "wait 1\nclick OnDownloadButton\nwait 60\nquit\n"));
    ASSERT_EQ(code, 0) << output;
    CheckPlayed("data", *face);

    // One new file in the album's folder of the pictures folder: the photo's very pixels.
    std::vector<fs::path> saved;
    if (fs::exists(dir / "pictures" / "Glamory")) {
        for (const auto& e : fs::directory_iterator(dir / "pictures" / "Glamory")) saved.push_back(e.path());
    }
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].extension(), ".png");
    const Engine::Image copy = Decoded(saved[0]), photo = Decoded(dir / "data" / "0.png");
    EXPECT_EQ(copy.width, photo.width);
    EXPECT_EQ(copy.height, photo.height);
    EXPECT_TRUE(copy.pixels == photo.pixels) << "the saved picture is not the photo";
    std::ifstream in(dir / "data" / "analytics.jsonl");
    const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(lines.find("\"V" + Version() + "_PLAY_PHOTO_DOWNLOAD_001\""), std::string::npos);
}

// The same play in Vietnamese: every button is found by its handler, so the script is the same,
// and what it leaves is the same; the texts on the way and the reminders are Vietnamese.
TEST_F(WholePlay, TheSamePlayInVietnameseEndsTheSameWithVietnameseTextsAndReminders) {
    lang = "vi";
    auto face = ProbeFace();
    ASSERT_TRUE(face);
    auto [code, output] = Run("data", Play(*face, "quit\n"));
    ASSERT_EQ(code, 0) << output;
    CheckPlayed("data", *face);
    const nlohmann::json confirm = Dump("data", "confirm"), home = Dump("data", "home");
    const nlohmann::json* claim = PlayScript::Find(confirm, "UiConfirmation/Card/ClaimButton/Label");
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ((*claim)["text"], "lấy ngay");
    const nlohmann::json* play = PlayScript::Find(home, "PlayButton/Label");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ((*play)["text"], "CHƠI");
    std::ifstream in(dir / "data" / "notifications.json");
    const std::string reminders((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The second day's noon reminder is ahead whatever the time of the run (today's may be past).
    EXPECT_NE(reminders.find("Giờ nghỉ trưa?"), std::string::npos) << reminders;
    EXPECT_EQ(reminders.find("Lunch break?"), std::string::npos) << reminders;
    EXPECT_EQ(reminders.find("Your doll is waiting"), std::string::npos) << reminders;
}

// In a window on a virtual X display: the same script, and one real mouse click. The script
// waits on the home screen while the test clicks the gallery button through the X server; the
// script's next line presses the gallery's back button, which is there only if the click
// opened the gallery.
TEST_F(WholePlay, TheSamePlayInAWindowTakesARealClick) {
    if (RunCommand("command -v xvfb-run && command -v xdotool").first != 0) {
        GTEST_SKIP() << "xvfb-run or xdotool is not installed: the window play is not run";
    }
    auto face = ProbeFace();
    ASSERT_TRUE(face);
    // Where the gallery button is, from a headless play: its centre in window pixels.
    auto [headless, log] = Run("data", Play(*face, "quit\n"));
    ASSERT_EQ(headless, 0) << log;
    const nlohmann::json home = Dump("data", "home");
    const nlohmann::json* button = PlayScript::Find(home, "GalleryButton");
    ASSERT_NE(button, nullptr);
    const PlayScript::Point click = PlayScript::Centre(*button);

    std::ofstream(dir / "w.txt") << Play(*face, "wait 15\nclick OnBackButton\nwait 0.5\nquit\n");
    std::ofstream(dir / "w.sh")
        // A real window loads the desktop's own libraries (the session bus, the GL driver), which
        // keep small allocations to the end; in the sanitizer build their leak report would fail
        // the run. Our own code is leak-checked by every headless run, this play's included.
        << "export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"\n"
        << Command("window", "w.txt", false) << " &\n"
        << "pid=$!\n"
        << "for i in $(seq 3000); do [ -e '" << (dir / "shots" / "window" / "home.json").string()
        << "' ] && break; kill -0 $pid 2>/dev/null || break; sleep 0.1; done\n"
        << "window=$(xdotool search --sync --onlyvisible --pid $pid | head -n 1)\n"
        << "xdotool mousemove --window \"$window\" " << static_cast<int>(click.x * kWidth / 1080.0f) << " "
        << static_cast<int>(click.y * kHeight / 1920.0f) << " click 1\n"
        << "wait $pid\n";
    auto [code, output] = RunCommand("xvfb-run -a -s '-screen 0 1280x1024x24' sh " + (dir / "w.sh").string());
    ASSERT_EQ(code, 0) << output;
    CheckPlayed("window", *face);
}

}  // namespace

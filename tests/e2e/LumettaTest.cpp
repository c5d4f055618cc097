// Runs the lumetta binary headless with scripts against a temporary data folder and checks the
// files it leaves.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "RunLumetta.h"
#include "engine/storage/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

// Drives the program from outside: a test writes a script, runs the binary as its own process and
// judges it by exit code, output, dumps, pictures and stored values. The runs within a test share
// its data folder, so what one run stores is what the next starts from. One test follows a
// makeover across two runs; the other feeds in bad input and expects a matching exit code and
// message.
struct Outcome {
    int code = -1;
    std::string output;  // stdout and stderr
};

class LumettaTest : public LumettaFolders {
protected:

    Outcome Lumetta(const std::string& args) {
        auto [code, output] = RunLumetta(args);
        return {code, output};
    }
    // Each call replaces s.txt, which is why the script errors checked below begin with that name
    // and a line number.
    Outcome Script(const std::string& text) {
        std::ofstream(dir / "s.txt") << text;
        return Lumetta("--headless --seed 7 --data-dir " + (dir / "data").string() + " --screenshots " +
                       (dir / "shots").string() + " --script " + (dir / "s.txt").string());
    }
    nlohmann::json Dump(const std::string& name) {
        std::ifstream in(dir / "shots" / (name + ".json"));
        return nlohmann::json::parse(in);
    }
    // Gives the first object with that path, or null. The pointer aims into `dump`, so the caller
    // must keep the dump in a variable while using the result.
    static const nlohmann::json* Find(const nlohmann::json& dump, const std::string& path) {
        for (const auto& o : dump["objects"]) {
            if (o["path"] == path) return &o;
        }
        return nullptr;
    }
};

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The 24 bytes are the signature (8), the first chunk's length and type (4 each), then width
    // and height. The zero fill makes a missing file read as 0 x 0.
    std::string head(24, '\0');
    in.read(head.data(), 24);
    // Big-endian: 540 is stored as 00 00 02 1C, so 2 << 8 gives 512 and 1C adds 28. The unsigned
    // casts keep bytes from 80 up, such as the C0 in 960 (03 C0), from turning negative.
    auto be = [&](int at) {
        return (static_cast<unsigned char>(head[at]) << 24) | (static_cast<unsigned char>(head[at + 1]) << 16) |
               (static_cast<unsigned char>(head[at + 2]) << 8) | static_cast<unsigned char>(head[at + 3]);
    };
    return {be(16), be(20)};
}

}  // namespace

TEST_F(LumettaTest, HomeShotAndDumpThenAResumedMakeoverWalksAndResumesAgain) {
    {
        auto store = Engine::SettingsStore::Open((dir / "data" / "settings.db").string());
        store->SetInt("Current_CharacterStep_0", 9);
        store->SetInt("CharacterStep_0", 12);
        store->SetInt("Heart", 1234);
    }
    Outcome first = Script(
        "wait 6\nshot home\ndump home\nclick OnPlayButton\nwait 2\n"
        "click OnNextButton\nwait 1\nclick OnNextButton\nwait 1\nclick OnPreviousButton\nwait 1\ndump play\nquit\n");
    ASSERT_EQ(first.code, 0) << first.output;

    EXPECT_EQ(PngSize(dir / "shots" / "home.png"), std::make_pair(540, 960));
    nlohmann::json home = Dump("home");
    const nlohmann::json* play = Find(home, "HomeCanvas/SafeArea/PlayButton");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ((*play)["onClick"], nlohmann::json::array({"UiHome::OnPlayButton"}));
    EXPECT_EQ((*play)["interactable"], true);
    EXPECT_EQ((*play)["visible"], true);
    EXPECT_EQ((*play)["rect"].size(), 4u);
    const nlohmann::json* label = Find(home, "HomeCanvas/SafeArea/PlayButton/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ((*label)["text"], "PLAY");
    // The heart bar shows the stored count above the home and the play screen.
    for (const nlohmann::json& screen : {home, Dump("play")}) {
        const nlohmann::json* hearts = Find(screen, "UiManager/SafeArea/HeartBar/Count");
        ASSERT_NE(hearts, nullptr);
        EXPECT_EQ((*hearts)["text"], "1234");
        EXPECT_EQ((*hearts)["visible"], true);
    }

    {
        auto store = Engine::SettingsStore::Open((dir / "data" / "settings.db").string());
        EXPECT_EQ(store->GetInt("Current_CharacterStep_0", -1), 10);  // 9 -> 10 -> 11 -> 10
        EXPECT_EQ(store->GetInt("CharacterStep_0", -1), 12);
    }
    std::ifstream analytics(dir / "data" / "analytics.jsonl");
    std::stringstream lines;
    lines << analytics.rdbuf();
    EXPECT_NE(lines.str().find("\"V100_PLAY_001_3_STEP_09_NEXT\""), std::string::npos) << lines.str();
    EXPECT_NE(lines.str().find("\"V100_PLAY_001_3_STEP_11_PREVIOUS\""), std::string::npos);

    Outcome second = Script("wait 6\nclick OnPlayButton\nwait 2\ndump resumed\nquit\n");
    ASSERT_EQ(second.code, 0) << second.output;
    nlohmann::json resumed = Dump("resumed");
    EXPECT_EQ(CurrentStepIcon(resumed), "progress_10");
}

TEST_F(LumettaTest, BadInputFailsWithOneLineNamingIt) {
    Outcome unknown = Lumetta("--fly");
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.output.find("unknown option '--fly'"), std::string::npos);

    Outcome missing = Lumetta("--headless --script /nonexistent/script.txt --data-dir " + (dir / "data").string());
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.output.find("cannot read the script /nonexistent/script.txt"), std::string::npos);

    // A script that never ends, or is too long to be one, is refused by its size, not read on.
    Outcome endless = Lumetta("--headless --script /dev/zero --data-dir " + (dir / "data").string());
    EXPECT_EQ(endless.code, 1);
    EXPECT_NE(endless.output.find("the script /dev/zero is larger than 16 MB"), std::string::npos) << endless.output;

    Outcome noFolder = Lumetta("--headless --data-dir ''");
    EXPECT_EQ(noFolder.code, 2);
    EXPECT_NE(noFolder.output.find("--data-dir needs a path"), std::string::npos) << noFolder.output;

    // A recording that cannot be written (a full disk) is not a success.
    std::ofstream(dir / "one.txt") << "wait 0.5\nquit\n";
    Outcome full = Lumetta("--headless --script " + (dir / "one.txt").string() + " --record /dev/full --data-dir " +
                           (dir / "data").string());
    EXPECT_EQ(full.code, 1);
    EXPECT_NE(full.output.find("could not write the recording /dev/full: No space left on device"), std::string::npos)
        << full.output;

    Outcome malformed = Script("wait 1\ntap here\n");
    EXPECT_EQ(malformed.code, 1);
    EXPECT_NE(malformed.output.find("s.txt:2: tap wants X Y (-100000 to 100000)"), std::string::npos) << malformed.output;

    // A button number past the int range is refused at its line, before anything runs.
    Outcome huge = Script("wait 6\nclick OnPlayButton 2147483648\n");
    EXPECT_EQ(huge.code, 1);
    EXPECT_NE(huge.output.find("s.txt:2: click wants N from 1 to 9999"), std::string::npos) << huge.output;

    // The home scene is not there yet at 1 s: the overlay lies on top of everything.
    Outcome early = Script("wait 1\nclick OnPlayButton\n");
    EXPECT_EQ(early.code, 1);
    EXPECT_NE(early.output.find("s.txt:2: no active, interactable button runs OnPlayButton"), std::string::npos)
        << early.output;

    Outcome covered = Script("wait 5.2\nclick OnPlayButton\n");  // home is up, the overlay not yet gone
    EXPECT_EQ(covered.code, 1);
    EXPECT_NE(covered.output.find("s.txt:2: something else lies on the button running OnPlayButton"), std::string::npos)
        << covered.output;

    // The step-complete panel's okay button waits slid out beside the screen: no finger reaches it.
    Outcome offScreen = Script("wait 6\nclick OnPlayButton\nwait 3\nclick OnOkayButton\n");
    EXPECT_EQ(offScreen.code, 1);
    EXPECT_NE(offScreen.output.find("s.txt:4: the button running OnOkayButton is off the screen"), std::string::npos)
        << offScreen.output;
}

// A bad string table stops the program before anything starts, with one line naming the file
// and the key, whichever language is played: every language is checked at start-up.
TEST_F(LumettaTest, ABadStringTableStopsStartUpNamingTheFileAndTheKey) {
    // The build's assets with a strings folder of the test's own.
    const fs::path built = fs::path(LUMETTA_BINARY).parent_path().parent_path() / "share" / "lumetta";
    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "strings");
    for (const auto& entry : fs::directory_iterator(built)) {
        if (entry.path().filename() != "strings") fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    }
    std::ifstream en(built / "strings" / "en.json"), vi(built / "strings" / "vi.json");
    nlohmann::json enTable = nlohmann::json::parse(en), viTable = nlohmann::json::parse(vi);
    std::ofstream(assets / "strings" / "en.json") << enTable.dump();
    const std::string viFile = (assets / "strings" / "vi.json").string();
    struct Row {
        std::string vi;
        std::string error;
    };
    nlohmann::json missing = viTable, placeholder = viTable;
    missing.erase("home.play");
    placeholder["confirm.question"] = "Mua {1} <sprite index=0>?";
    const Row rows[] = {
        {missing.dump(), viFile + ": \"home.play\": missing"},
        {placeholder.dump(), viFile + ": \"confirm.question\": the unknown placeholder {1}"},
        {"{\"home.play\": ", viFile + ": does not parse"},
    };
    for (const Row& r : rows) {
        std::ofstream(viFile) << r.vi;
        for (const char* lang : {"en", "vi"}) {
            Outcome o = Lumetta("--headless --lang " + std::string(lang) + " --assets " + assets.string() + " --data-dir " +
                                (dir / "data").string());
            EXPECT_EQ(o.code, 1) << lang << ": " << o.output;
            EXPECT_NE(o.output.find("lumetta: " + r.error), std::string::npos) << lang << ": " << o.output;
        }
    }
}

// `lumetta --record` turns a scripted session into a script; replaying it headless, with the seed
// and size its first lines name, on a data folder as the session found it, leaves the same store
// and the same last shot, byte for byte; the app's going away and coming back are part of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sqlite3.h>
#include <sstream>

#include "RunLumetta.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every row of the prefs table, in key order, one "key|type|value" line each.
std::string Rows(const fs::path& db) {
    sqlite3* h = nullptr;
    std::string out;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            h, "SELECT key, type, value FROM prefs ORDER BY key",
            [](void* o, int n, char** v, char**) {
                for (int i = 0; i < n; ++i) *static_cast<std::string*>(o) += std::string(v[i] ? v[i] : "NULL") + "|";
                *static_cast<std::string*>(o) += "\n";
                return 0;
            },
            &out, nullptr);
    }
    sqlite3_close(h);
    return out;
}

class RecordReplay : public LumettaFolders {};

}  // namespace

TEST_F(RecordReplay, ARecordedSessionReplaysToTheSameStoreAndPicture) {
    ForgetConsent();  // a first start: the consent form is part of the session
    fs::copy(dir / "data", dir / "replay", fs::copy_options::recursive);
    fs::create_directories(dir / "replay-shots");
    // A frame wider than 9:16 at an odd size (its scale has no short binary form), no --seed: the
    // seed is taken from the clock and the recording names it.
    std::ofstream(dir / "s.txt") << "wait 1\nclick OnAcceptAllButton\nwait 5\nclick OnPlayButton\nwait 2\n"
                                    "shot care\n"
                                    "drag 380 700 700 760 0.7\npause\nwait 3\nresume\ndrag 700 760 420 860 0.9\nwait 1.4\n"
                                    "down 533.3 811.7\nmove 540.1 820.9\nwait 0.5\nmove 610.25 790\nup 611 791\n"
                                    "drag 300 900 780 950 0.4\nshot end\n";
    auto first = RunLumetta("--headless --size 600x1000 --data-dir " + (dir / "data").string() + " --screenshots " +
                            (dir / "shots").string() + " --script " + (dir / "s.txt").string() + " --record " +
                            (dir / "rec.txt").string());
    ASSERT_EQ(first.first, 0) << first.second;

    const std::string recording = ReadAll(dir / "rec.txt");
    std::smatch replay;
    ASSERT_TRUE(std::regex_search(recording, replay, std::regex(R"(--headless --size (\d+x\d+) --seed (\d+))")))
        << recording;
    EXPECT_EQ(replay[1].str(), "600x1000");
    EXPECT_EQ(recording.find("click"), std::string::npos);  // clicks are recorded as where they pressed
    EXPECT_NE(recording.find("\nshot care\n"), std::string::npos);
    EXPECT_NE(recording.find("\npause\nresume\n"), std::string::npos) << "away and back, with no frame between";

    auto second = RunLumetta("--headless --size " + replay[1].str() + " --seed " + replay[2].str() + " --data-dir " +
                             (dir / "replay").string() + " --screenshots " + (dir / "replay-shots").string() +
                             " --script " + (dir / "rec.txt").string());
    ASSERT_EQ(second.first, 0) << second.second;

    const std::string rows = Rows(dir / "data" / "settings.db");
    EXPECT_NE(rows.find("Current_CharacterStep_0|int|0|"), std::string::npos) << rows;  // she reached the play scene
    EXPECT_EQ(Rows(dir / "replay" / "settings.db"), rows);
    EXPECT_EQ(Rows(dir / "replay" / Engine::DefaultPreferences::kFile),
              Rows(dir / "data" / Engine::DefaultPreferences::kFile));
    for (const char* shot : {"care.png", "end.png"}) {
        const std::string live = ReadAll(dir / "shots" / shot);
        ASSERT_FALSE(live.empty()) << shot;
        EXPECT_TRUE(live == ReadAll(dir / "replay-shots" / shot)) << shot << " differs";
    }
    // The session's last picture is not the play scene's opening one: the needle has been at work.
    EXPECT_FALSE(ReadAll(dir / "shots" / "care.png") == ReadAll(dir / "shots" / "end.png"));
}

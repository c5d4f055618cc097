// Kills scripted plays of the real lumetta binary at seeded random moments and checks what the
// next start finds. Each lane is one install (a data folder) played trial after trial: a trial
// reads the stored progress, writes a script that plays on from the stored step through skin
// care, dressing, the background and the claim, and runs it with SIGKILL at a chosen moment:
// some wall-clock time into the run, or the N-th file operation on the store or on a photo
// (before it, after it, or with the write landing half), done by a preloaded shim. After every
// trial:
//   - the store, and the consent answers' store beside it, pass PRAGMA integrity_check;
//   - the play started at the stored step (the step bar of the run's first dump);
//   - no step, no Level and no stored key (of either store) went back or vanished, and owned
//     items stay owned;
//   - hearts (counting the stored pending reward) changed only by the prices of the items newly
//     owned and a reward earned by a completion (the base reward plus at most the scripted heart
//     taps, never less once Level has risen), exactly so when the run was not killed;
//   - every photo (<n>.png) decodes completely, and no photo that was there is gone.
// A failing trial prints its seed, lane, trial and moment, and the command that replays its lane.
// With --dolls N each lane starts from a long history instead of a fresh install: N made-over
// dolls with their looks and photos, stored as play stores them (tests/common/History.h).
//   lumetta_kill_trials --trials 1000 [--seed S] [--lanes L] [--only-lane L] [--dolls N] [--keep]
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "common/History.h"
#include "common/PlayScript.h"
#include "engine/image/Png.h"
#include "engine/log/Log.h"
#include "game/data/CharacterData.h"
#include "game/data/GameData.h"
#include "game/screens/UiComplete.h"

namespace fs = std::filesystem;

namespace {

using PlayScript::kBackgroundStep;
using PlayScript::kSkinCareSteps;

struct Options {
    int trials = 1000;
    uint64_t seed = 1;
    int lanes = 0;        // 0: from the number of cores
    int onlyLane = -1;
    bool keep = false;    // keep the lanes' folders
    int dolls = 0;        // each lane starts from a history of this many made-over dolls
    std::string lumetta = LUMETTA_BINARY;
    std::string shim = LUMETTA_KILL_SHIM;
    std::string work;
};

// ---- the store as the next start finds it ----

struct Value {
    std::string type, value;
};
struct Stored {
    std::map<std::string, Value> prefs;     // settings.db; empty when there is no store yet
    std::map<std::string, Value> defaults;  // default_prefs.db: the consent answers
    std::map<std::string, uintmax_t> photos;  // <n>.png -> size

    int Int(const std::string& key, int def = 0) const {
        auto it = prefs.find(key);
        return it == prefs.end() ? def : std::atoi(it->second.value.c_str());
    }
    int Level() const { return Int("Level"); }
    int Heart() const { return Int("Heart"); }
    int CurrentStep(int c) const { return Int("Current_CharacterStep_" + std::to_string(c)); }
    bool Owns(const std::string& key) const { return Int(key) == 1; }
    // The four consent answers are all stored: no consent form at the start.
    bool ConsentAnswered() const {
        for (const char* k : {"IABTCF_PurposeConsents", "IABTCF_VendorConsents", "IABTCF_VendorLegitimateInterests",
                              "IABTCF_PurposeLegitimateInterests"}) {
            auto it = defaults.find(k);
            if (it == defaults.end() || it->second.value.empty()) return false;
        }
        return true;
    }
};

int Exec(sqlite3* db, const std::string& sql, std::vector<std::vector<std::string>>& rows) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const unsigned char* t = sqlite3_column_text(st, i);
            row.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Photos are the files named <n>.png; anything else with ".png" in its name must be a temporary
// file of the atomic writer (never shown as a photo).
// Checks the store's integrity and reads its prefs table (none yet when killed before it).
void ReadStore(const fs::path& db, std::map<std::string, Value>& prefs, std::vector<std::string>& problems) {
    if (fs::exists(db)) {
        sqlite3* h = nullptr;
        if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            problems.push_back(std::string("cannot open the store: ") + sqlite3_errmsg(h));
        } else {
            std::vector<std::vector<std::string>> rows;
            int rc = Exec(h, "PRAGMA integrity_check", rows);
            const std::string verdict = rc != SQLITE_OK ? sqlite3_errmsg(h) : rows.empty() ? "no verdict" : rows[0][0];
            if (verdict != "ok") problems.push_back(db.filename().string() + " integrity_check: " + verdict);
            rows.clear();
            rc = Exec(h, "SELECT key, type, value FROM prefs", rows);
            if (rc == SQLITE_OK) {
                for (auto& r : rows) prefs[r[0]] = {r[1], r[2]};
            } else if (std::string(sqlite3_errmsg(h)).find("no such table") == std::string::npos) {
                problems.push_back(std::string("cannot read the store: ") + sqlite3_errmsg(h));
            }
        }
        sqlite3_close(h);
    }
}

Stored ReadStored(const fs::path& data, std::vector<std::string>& problems) {
    Stored s;
    ReadStore(data / "settings.db", s.prefs, problems);
    ReadStore(data / "default_prefs.db", s.defaults, problems);
    static const std::regex photoName(R"(\d+\.png)");
    for (const auto& e : fs::directory_iterator(data)) {
        const std::string name = e.path().filename().string();
        if (name.find(".png") == std::string::npos) continue;
        if (std::regex_match(name, photoName)) {
            // A file is decoded once: the photos of a long history are links to one file, and
            // the game never changes a photo in place (it writes a new file over it).
            struct stat st {};
            ::stat(e.path().c_str(), &st);
            const auto id = std::make_tuple(st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
            thread_local std::map<decltype(id), std::string> decoded;  // one lane a thread
            auto it = decoded.find(id);
            if (it == decoded.end()) {
                std::ifstream in(e.path(), std::ios::binary);
                std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                Engine::Image img;
                std::string error;
                if (!Engine::DecodePng(bytes, img, &error) && error.empty()) error = "no reason given";
                it = decoded.emplace(id, error).first;
            }
            if (!it->second.empty()) problems.push_back("photo " + name + " does not decode: " + it->second);
            s.photos[name] = static_cast<uintmax_t>(st.st_size);
        } else if (name.find(".png.tmp-") == std::string::npos || name.ends_with(".png")) {
            problems.push_back("a file that is not a photo looks like one: " + name);
        }
    }
    return s;
}

// ---- the scripts ----

using PlayScript::Face;
using PlayScript::FaceFrom;
using PlayScript::Find;
using PlayScript::MarkedStep;

// From the start to the play scene, answering the consent form when a start shows it.
std::string OpenPlay(const Stored& pre) {
    return std::string(pre.ConsentAnswered() ? "wait 6\n" : "wait 1\nclick OnAcceptAllButton\nwait 5\n") +
           "click OnPlayButton\nwait 2\ndump start\n";
}

// The script that plays on from `step` to the claim; `taps` heart taps during the countdown.
std::string PlayFrom(const Stored& pre, const Data::CharacterData& catalogue, const Face* face, std::mt19937_64& rng,
                     int taps) {
    const int step = pre.CurrentStep(pre.Level());
    int hearts = pre.Heart();
    std::map<std::string, bool> bought;
    std::ostringstream s;
    s << OpenPlay(pre);
    for (int st = step; st <= kBackgroundStep; ++st) {
        if (st < kSkinCareSteps) {
            if (!face) return s.str() + "quit\n";
            s << PlayScript::SkinCareStep(*face, st);
        } else if (st < kBackgroundStep) {
            // A cell of the first row: the none cell, then the part's first items. A heart item
            // not owned yet asks for confirmation: mostly bought, sometimes dismissed. Video
            // items, and heart items the hearts do not cover, are left alone.
            const int part = st - kSkinCareSteps;
            const auto& items = catalogue.data[static_cast<size_t>(part)].data;
            std::vector<int> cells{1};
            std::vector<bool> asks{false};
            for (int i = 0; i < 3 && i < static_cast<int>(items.size()); ++i) {
                const auto& item = items[static_cast<size_t>(i)];
                const std::string key = "ItemUnlocked_" + std::to_string(part) + "_" + Data::CharacterData::Lower(item.icon);
                const bool owned = pre.Owns(key) || bought.count(key);
                if (item.unlockedType == Data::UnlockType::Unlocked || (item.unlockedType == Data::UnlockType::Heart && owned)) {
                    cells.push_back(i + 2);
                    asks.push_back(false);
                } else if (item.unlockedType == Data::UnlockType::Heart && hearts >= item.price) {
                    cells.push_back(i + 2);
                    asks.push_back(true);
                }
            }
            const size_t pick = std::uniform_int_distribution<size_t>(0, cells.size() - 1)(rng);
            s << "click OnClickButton " << cells[pick] << "\nwait 0.5\n";
            if (asks[pick]) {
                if (std::uniform_int_distribution<int>(0, 3)(rng) > 0) {
                    const auto& item = items[static_cast<size_t>(cells[pick] - 2)];
                    s << "click OnClaimButton\nwait 0.5\n";
                    hearts -= item.price;
                    bought["ItemUnlocked_" + std::to_string(part) + "_" + Data::CharacterData::Lower(item.icon)] = true;
                } else {
                    // Nothing was chosen: the next button only comes in for a choice, so
                    // she takes the none cell.
                    s << "click OnDismissButton\nwait 0.5\nclick OnClickButton 1\nwait 0.5\n";
                }
            }
            s << "click OnNextButton\nwait 1\n";
            if (st + 1 == kBackgroundStep) s << "click OnOkayButton\nwait 1\n";  // dressing's complete panel
        } else {
            s << "click OnClick " << std::uniform_int_distribution<int>(1, 3)(rng)
              << "\nwait 0.3\nclick OnNextButton\nwait 0.5\n";
        }
    }
    // The finish: a pose and the photo; the tapping stage comes after the camera frame's drop
    // (1 s), at most four flashes (2 s) and the photo panel (4 s). The reward's get button is full
    // size 5 s of countdown, 2 s, the hearts' flight and 2.25 s later.
    s << "click OnPoseButton\nwait 0.5\nclick OnCaptureButton\nwait 7.5\n";
    for (int i = 0; i < taps; ++i) s << "click OnHeartButton\n";
    s << "wait 11\nclick OnGetButton\nwait 3\nquit\n";
    return s.str();
}

// ---- one run of lumetta ----

struct Moment {
    enum class Kind { None, Time, FileOp } kind = Kind::None;
    long micros = 0;       // Time: since the start
    long op = 0;           // FileOp: the N-th operation on the store or a photo, from 1
    std::string how;       // FileOp: before, after, torn

    std::string Describe() const {
        switch (kind) {
            case Kind::None: return "no kill";
            case Kind::Time: return "SIGKILL " + std::to_string(micros) + " us into the run";
            case Kind::FileOp: return "SIGKILL at store/photo file operation " + std::to_string(op) + " (" + how + ")";
        }
        return "";
    }
};

struct Outcome {
    bool killed = false;        // by us or by the shim
    bool crashed = false;       // another signal
    int exitCode = 0;
    long ops = -1;              // file operations counted, when it ended by itself
    double seconds = 0;
    std::string output;
};

Outcome Run(const Options& opt, const fs::path& lane, const std::string& script, const Moment& m) {
    const fs::path data = lane / "data", shots = lane / "shots", scriptFile = lane / "play.txt";
    fs::remove_all(shots);
    fs::create_directories(shots);
    std::ofstream(scriptFile) << script;
    const fs::path log = lane / "run.log", count = lane / "ops.txt";
    fs::remove(count);
    const std::string dataArg = fs::canonical(data).string();

    std::vector<std::string> args{opt.lumetta, "--headless", "--seed", "7", "--data-dir", dataArg,
                                  "--screenshots", shots.string(), "--script", scriptFile.string(), "--log-level", "warning"};
    // A home of its own, so that nothing a play saves lands in the user's pictures folder.
    std::vector<std::string> env{"LD_PRELOAD=" + opt.shim, "LUMETTA_KILL_DIR=" + dataArg,
                                 "LUMETTA_KILL_COUNT_FILE=" + count.string(), "HOME=" + (lane / "home").string(),
                                 "XDG_CONFIG_HOME=" + (lane / "home" / ".config").string()};
    if (m.kind == Moment::Kind::FileOp) {
        env.push_back("LUMETTA_KILL_AT=" + std::to_string(m.op));
        env.push_back("LUMETTA_KILL_HOW=" + m.how);
    }
    for (char** e = environ; *e; ++e) {
        const std::string_view var(*e);
        if (!var.starts_with("LD_PRELOAD=") && !var.starts_with("LUMETTA_KILL_") && !var.starts_with("HOME=") &&
            !var.starts_with("XDG_")) {
            env.emplace_back(var);
        }
    }
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
        int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            ::close(fd);
        }
        ::execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    Outcome out;
    int status = 0;
    if (m.kind == Moment::Kind::Time) {
        const auto deadline = start + std::chrono::microseconds(m.micros);
        for (;;) {
            pid_t r = ::waitpid(pid, &status, WNOHANG);
            if (r == pid) break;
            if (std::chrono::steady_clock::now() >= deadline) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    } else {
        ::waitpid(pid, &status, 0);
    }
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    out.crashed = WIFSIGNALED(status) && !out.killed;
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (std::ifstream c(count); c) c >> out.ops;
    std::ifstream in(log);
    out.output.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return out;
}

// ---- the checks ----

int PriceOf(const Data::CharacterData& catalogue, const std::string& key) {
    // ItemUnlocked_<part>_<id in lower case>
    static const std::regex re(R"(ItemUnlocked_(\d+)_(.*))");
    std::smatch m;
    if (!std::regex_match(key, m, re)) return -1;
    const int part = std::atoi(m[1].str().c_str());
    if (part < 0 || part >= static_cast<int>(catalogue.data.size())) return -1;
    for (const auto& item : catalogue.data[static_cast<size_t>(part)].data) {
        if (Data::CharacterData::Lower(item.icon) == m[2].str()) return item.price;
    }
    return -1;
}

bool Monotonic(const std::string& key) {
    return key == "Level" || key.starts_with("CharacterStep_") || key.starts_with("Current_CharacterStep_");
}
bool StaysTrue(const std::string& key) {
    return key.starts_with("ItemUnlocked_") || key.starts_with("FirstTimeCharacter_") ||
           key.starts_with("PlayNewCharacter_");
}

std::vector<std::string> Check(const Data::CharacterData& catalogue, const Stored& pre, const Stored& post,
                               const Outcome& run, int taps, bool playsToClaim, const fs::path& shots) {
    std::vector<std::string> bad;
    for (const auto& [key, v] : pre.prefs) {
        auto it = post.prefs.find(key);
        if (it == post.prefs.end()) {
            bad.push_back("key " + key + " vanished");
            continue;
        }
        if (Monotonic(key) && post.Int(key) < pre.Int(key)) {
            bad.push_back(key + " went back from " + v.value + " to " + it->second.value);
        }
        if (StaysTrue(key) && v.value == "1" && it->second.value != "1") {
            bad.push_back(key + " was true and is now " + it->second.value);
        }
    }
    for (const auto& [key, v] : pre.defaults) {
        if (!post.defaults.count(key)) bad.push_back("default_prefs.db key " + key + " vanished");
    }
    for (const auto& [name, size] : pre.photos) {
        if (!post.photos.count(name)) bad.push_back("photo " + name + " vanished");
    }
    int spent = 0;
    for (const auto& [key, v] : post.prefs) {
        if (!key.starts_with("ItemUnlocked_") || v.value != "1" || pre.Int(key) == 1) continue;
        const int price = PriceOf(catalogue, key);
        if (price < 0) bad.push_back("unlocked an item the catalogue does not have: " + key);
        else spent += price;
    }
    // A completion's reward is stored as pending with the raised Level and moved into Heart when
    // it is taken (or at the next start): pending hearts count as earned.
    const int reward = post.Heart() - pre.Heart() + spent + post.Int("PendingReward") - pre.Int("PendingReward");
    const int base = UiPopup::UiComplete::kBaseReward;
    const bool completed = post.Level() > pre.Level();
    const bool rewardOk = !run.killed && run.exitCode == 0
                              ? playsToClaim ? completed && reward == base + taps : reward == 0
                              : completed ? reward >= base && reward <= base + taps : reward == 0;
    if (!rewardOk) {
        bad.push_back("hearts went from " + std::to_string(pre.Heart()) + " to " + std::to_string(post.Heart()) +
                      " with " + std::to_string(spent) + " spent and Level " + std::to_string(pre.Level()) + " -> " +
                      std::to_string(post.Level()) + " (" + std::to_string(taps) + " taps)");
    }
    if (post.Level() > pre.Level() + 1) bad.push_back("Level jumped by more than one");

    // The dump taken just after Play shows the stored step (a dump cut short by the kill is
    // not progress and is skipped).
    const fs::path start = shots / "start.json";
    if (fs::exists(start)) {
        std::ifstream in(start);
        nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
        if (!dump.is_discarded()) {
            const int step = pre.CurrentStep(pre.Level());
            if (step == kBackgroundStep) {  // no step bar: the background list is up
                const nlohmann::json* cell = Find(dump, "BackgroundScroller/List/Content/BgCell");
                if (!cell || !(*cell).value("visible", false)) bad.push_back("resumed at the background without its list");
            } else if (const int marked = MarkedStep(dump); marked != step) {
                bad.push_back("the step bar marks step " + std::to_string(marked) + ", the stored step is " +
                              std::to_string(step));
            }
        }
    }
    if (run.crashed) bad.push_back("lumetta crashed");
    return bad;
}

// ---- lanes ----

uint64_t Mix(uint64_t x) {  // splitmix64
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

struct Totals {
    std::atomic<int> trials{0}, failures{0}, killedByTime{0}, killedInFileOp{0}, ranThrough{0}, stalled{0},
        completions{0}, purchases{0}, photosSeen{0};
};

std::mutex printMutex;

void RunLane(const Options& opt, const Data::CharacterData& catalogue, int lane, int trials, Totals& totals) {
    std::mt19937_64 rng(Mix(opt.seed * 1000003ULL + static_cast<uint64_t>(lane)));
    const fs::path dir = fs::path(opt.work) / ("lane" + std::to_string(lane));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::create_directories(dir / "home");
    if (opt.dolls > 0) {
        // The photos of the history: one picture the size of the game's frame, shaded so that it
        // compresses like a real one.
        Engine::Image picture(540, 960, 3);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                uint8_t* p = picture.At(x, y);
                p[0] = static_cast<uint8_t>(200 + x % 56);
                p[1] = static_cast<uint8_t>(120 + (x * y) % 97);
                p[2] = static_cast<uint8_t>(180 + y % 61);
            }
        }
        std::string bytes, error;
        if (!Engine::EncodePng(picture, bytes) || !(std::ofstream(dir / "history.png", std::ios::binary) << bytes) ||
            !History::Make(dir / "data", opt.dolls, dir / "history.png", catalogue, error)) {
            std::lock_guard lock(printMutex);
            std::cout << "lane " << lane << ": cannot make the history of " << opt.dolls << " dolls: " << error << "\n";
            ++totals.failures;
            return;
        }
    }
    std::map<int, Face> faces;
    long maxOps = 40;          // file operations of the longest run seen to its end
    double maxSeconds = 3.0;   // wall time of the longest run seen to its end
    std::vector<std::string> ignored;

    for (int t = 0; t < trials; ++t) {
        std::vector<std::string> problems;
        Stored pre = ReadStored(dir / "data", problems);
        const int character = pre.Level();
        const int step = pre.CurrentStep(character);
        if (step < kSkinCareSteps && !faces.count(character)) {
            // Learn her face from an unkilled visit to skin care (itself checked like a trial).
            Outcome probe = Run(opt, dir, OpenPlay(pre) + "quit\n", Moment{});
            std::ifstream in(dir / "shots" / "start.json");
            nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
            if (auto f = dump.is_discarded() ? std::nullopt : FaceFrom(dump)) faces[character] = *f;
            Stored after = ReadStored(dir / "data", problems);
            for (auto& b : Check(catalogue, pre, after, probe, 0, false, dir / "shots")) problems.push_back("visit: " + b);
            pre = after;
        }
        // The first completion's countdown waits for a first tap.
        const int taps = std::uniform_int_distribution<int>(pre.Int("CompleteTut") ? 0 : 1, 12)(rng);
        const Face* face = faces.count(character) ? &faces[character] : nullptr;
        const bool playsToClaim = face || step >= kSkinCareSteps;
        const std::string script = PlayFrom(pre, catalogue, face, rng, taps);
        Moment m;
        if (std::uniform_int_distribution<int>(0, 1)(rng) == 0) {
            m.kind = Moment::Kind::Time;
            m.micros = std::uniform_int_distribution<long>(0, static_cast<long>(maxSeconds * 1.1e6))(rng);
        } else {
            static const char* hows[] = {"before", "after", "torn"};
            m.kind = Moment::Kind::FileOp;
            m.op = std::uniform_int_distribution<long>(1, maxOps + 5)(rng);
            m.how = hows[std::uniform_int_distribution<int>(0, 2)(rng)];
        }
        Outcome run = Run(opt, dir, script, m);
        Stored post = ReadStored(dir / "data", problems);
        for (auto& b : Check(catalogue, pre, post, run, taps, playsToClaim, dir / "shots")) problems.push_back(b);

        ++totals.trials;
        if (run.killed) ++(m.kind == Moment::Kind::Time ? totals.killedByTime : totals.killedInFileOp);
        else ++totals.ranThrough;
        if (!run.killed && !run.crashed) {
            maxOps = std::max(maxOps, run.ops);
            maxSeconds = std::max(maxSeconds, run.seconds);
            if (run.exitCode != 0) ++totals.stalled;
        }
        if (post.Level() > pre.Level()) ++totals.completions;
        for (const auto& [key, v] : post.prefs) {
            if (key.starts_with("ItemUnlocked_") && v.value == "1" && pre.Int(key) != 1) ++totals.purchases;
        }
        totals.photosSeen.store(std::max(totals.photosSeen.load(), static_cast<int>(post.photos.size())));

        if (!problems.empty()) {
            ++totals.failures;
            std::lock_guard lock(printMutex);
            std::cout << "FAIL seed " << opt.seed << " lane " << lane << " trial " << t << ": " << m.Describe()
                      << " (stored step " << step << " of character " << character << ")\n";
            for (auto& p : problems) std::cout << "    " << p << "\n";
            std::cout << "    replay: " << "lumetta_kill_trials --seed " << opt.seed << " --lanes " << opt.lanes
                      << " --only-lane " << lane << " --trials " << (t + 1) * opt.lanes << " --keep\n";
            std::cout << "    last output:\n" << run.output.substr(run.output.size() > 2000 ? run.output.size() - 2000 : 0)
                      << std::flush;
        }
        if (!run.killed && run.exitCode != 0) {  // the script no longer fits the game: say where
            std::lock_guard lock(printMutex);
            std::cout << "lane " << lane << " trial " << t << " (stored step " << step << ") stopped: "
                      << run.output.substr(0, run.output.find('\n')) << "\n" << std::flush;
        }
    }
    if (!opt.keep) fs::remove_all(dir);
}

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--keep") o.keep = true;
        else if (a == "--trials" && (v = next())) o.trials = std::atoi(v);
        else if (a == "--seed" && (v = next())) o.seed = std::strtoull(v, nullptr, 10);
        else if (a == "--lanes" && (v = next())) o.lanes = std::atoi(v);
        else if (a == "--only-lane" && (v = next())) o.onlyLane = std::atoi(v);
        else if (a == "--dolls" && (v = next())) o.dolls = std::atoi(v);
        else if (a == "--lumetta" && (v = next())) o.lumetta = v;
        else if (a == "--shim" && (v = next())) o.shim = v;
        else if (a == "--work" && (v = next())) o.work = v;
        else return false;
    }
    return o.trials > 0 && o.dolls >= 0 && o.dolls <= Data::GameData::kMaxLevel;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!ParseArgs(argc, argv, opt)) {
        std::cerr << "usage: lumetta_kill_trials [--trials N] [--seed S] [--lanes L] [--only-lane L] [--dolls N] [--keep]"
                     " [--lumetta PATH] [--shim PATH] [--work DIR]\n";
        return 2;
    }
    if (opt.lanes <= 0) opt.lanes = static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 8u));
    if (opt.work.empty()) {
        opt.work = (fs::temp_directory_path() / ("lumetta-kill-" + std::to_string(::getpid()))).string();
    }
    fs::create_directories(opt.work);
    Engine::Log::SetEnabled(false);
    std::string error;
    auto catalogue = Data::CharacterData::Load(Data::CharacterData::DefaultPath(), error);
    if (!catalogue) {
        std::cerr << "cannot read the catalogue: " << error << "\n";
        return 2;
    }

    Totals totals;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> lanes;
    for (int l = 0; l < opt.lanes; ++l) {
        if (opt.onlyLane >= 0 && l != opt.onlyLane) continue;
        const int n = opt.trials / opt.lanes + (l < opt.trials % opt.lanes ? 1 : 0);
        lanes.emplace_back(RunLane, std::cref(opt), std::cref(*catalogue), l, n, std::ref(totals));
    }
    for (auto& t : lanes) t.join();
    if (!opt.keep) fs::remove_all(opt.work);

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "kill trials: " << totals.trials << " (seed " << opt.seed << ", " << opt.lanes << " lanes, "
              << (opt.dolls > 0 ? "from a history of " + std::to_string(opt.dolls) + " dolls, " : std::string())
              << static_cast<int>(seconds) << " s), " << totals.failures << " failed; killed "
              << totals.killedByTime << " by time and " << totals.killedInFileOp
              << " inside a store/photo file operation, " << totals.ranThrough << " ran to the end ("
              << totals.stalled << " of them stopped on a script line); " << totals.completions
              << " makeovers completed, " << totals.purchases << " items bought, up to " << totals.photosSeen
              << " photos in a folder\n";
    if (totals.trials >= 50 && totals.completions == 0) {
        std::cout << "no play completed a makeover: the scripts no longer reach the claim\n";
        return 1;
    }
    return totals.failures == 0 ? 0 : 1;
}

// A recorded session played back as a script gives every frame the same pointer state, at frame
// sizes whose scale is not a power of two too; the one-edge input mode that makes this possible
// holds a second press or release back a frame.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/TempFolder.h"
#include "engine/input/Input.h"
#include "engine/platform/Script.h"
#include "engine/platform/ScriptPlayer.h"
#include "engine/platform/ScriptRecorder.h"
#include "engine/render/Screen.h"

using namespace Engine;

namespace {

struct PointerState {
    bool down, held, up;
    Vector2 position;
    std::vector<std::string> keys{};
    bool operator==(const PointerState&) const = default;
};

std::ostream& operator<<(std::ostream& o, const PointerState& s) {
    o << "{down " << s.down << " held " << s.held << " up " << s.up << " at " << s.position.x << "," << s.position.y;
    for (const std::string& k : s.keys) o << " key " << k;
    return o << "}";
}

PointerState Now() {
    return {Input::GetMouseButtonDown(), Input::GetMouseButton(), Input::GetMouseButtonUp(), Input::MousePosition(),
            Input::KeysDown()};
}

// Notes each frame's pointer state, after the input system.
class Probe final : public FrameSystem {
public:
    void Input() override { states.push_back(Now()); }
    std::vector<PointerState> states;
};

enum class Push { Press, Move, Release, Key };
struct Event {
    Push push;
    float x, y;  // screen pixels
    const char* key = "";
};

void Send(const Event& e) {
    switch (e.push) {
        case Push::Press: Input::PushPress({e.x, e.y}); break;
        case Push::Move: Input::PushMove({e.x, e.y}); break;
        case Push::Release: Input::PushRelease({e.x, e.y}); break;
        case Push::Key: Input::PushKey(e.key); break;
    }
}

class ScriptRecorderTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override {
        Input::Reset();
        Screen::SetSize(540, 960);
    }
    TempFolder dir;
    std::filesystem::path path = dir.File("rec.txt");
};

}  // namespace

TEST_F(ScriptRecorderTest, OneEdgeModeHoldsTheSecondPressOrReleaseBackAFrame) {
    Input::SetOneEdgePerFrame(true);
    struct Row {
        std::vector<Event> events;  // pushed before the frame
        PointerState expected;
    };
    const Row rows[] = {
        // A click inside one frame: the press now, the release (and what follows it) next frame.
        {{{Push::Press, 1, 1}, {Push::Move, 2, 2}, {Push::Release, 3, 3}, {Push::Move, 4, 4}},
         {true, true, false, {2, 2}}},
        {{}, {false, false, true, {4, 4}}},
        // Two clicks at once take four frames.
        {{{Push::Press, 5, 5}, {Push::Release, 5, 5}, {Push::Press, 6, 6}, {Push::Release, 6, 6}},
         {true, true, false, {5, 5}}},
        {{}, {false, false, true, {5, 5}}},
        {{{Push::Move, 7, 7}}, {true, true, false, {6, 6}}},  // later events queue behind
        {{}, {false, false, true, {7, 7}}},
        {{}, {false, false, false, {7, 7}}},
        // A key has its frame to itself: not with a move before it, nor with one after it.
        {{{Push::Move, 8, 8}, {Push::Key, 0, 0, "F2"}, {Push::Move, 9, 9}}, {false, false, false, {8, 8}}},
        {{}, {false, false, false, {8, 8}, {"F2"}}},
        {{}, {false, false, false, {9, 9}}},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        for (const Event& e : rows[i].events) Send(e);
        Input::BeginFrame();
        EXPECT_EQ(Now(), rows[i].expected);
    }
    // Off, a press and a release in one frame both register at once.
    Input::SetOneEdgePerFrame(false);
    Input::PushPress({1, 1});
    Input::PushRelease({1, 1});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown() && Input::GetMouseButtonUp() && Input::GetMouseButton());
}

TEST_F(ScriptRecorderTest, ReferenceCoordinatesLeadBackToTheExactScreenPixel) {
    for (int width : {540, 563, 600, 777, 1080, 1242, 1440}) {
        Screen::SetSize(width, width * 16 / 9);
        int misses = 0;
        for (float s = -3.0f; s < static_cast<float>(width) * 1.5f; s += 0.25f) {
            const Vector2 screen{s, std::nextafter(s + 0.5f, 1e9f)};
            const ScriptRecorder::Reference ref = ScriptRecorder::ReferenceFor(screen);
            if (!(ScriptPlayer::ToScreen(ref.x, ref.y) == screen)) ++misses;
        }
        EXPECT_EQ(misses, 0) << "frame width " << width;
    }
}

TEST_F(ScriptRecorderTest, TheWrittenScriptReplaysEveryFrameOfTheSession) {
    Screen::SetWindowSize(600, 1000);  // wider than 9:16: a 563 pixel frame, an awkward scale
    Input::SetOneEdgePerFrame(true);
    // The session: pushes before given frames, nothing in the others.
    std::map<int, std::vector<Event>> session = {
        {3, {{Push::Move, 100.5f, 200}}},
        {10, {{Push::Press, 101, 201}}},
        {11, {{Push::Move, 133.25f, 250}}},
        {12, {{Push::Move, 140, 260}, {Push::Move, 150, 270}}},
        {40, {{Push::Release, 151, 271}}},
        {41, {{Push::Press, 300, 400}, {Push::Release, 300, 400}}},  // a click shorter than a frame
        {60, {{Push::Key, 0, 0, "F2"}, {Push::Press, 10, 10}, {Push::Key, 0, 0, "Left Shift"}}},
        {61, {{Push::Release, 10, 10}}},
        {900, {{Push::Move, -20, 1100}}},  // off the frame
    };
    constexpr int kFrames = 4000;  // a wait longer than an hour would be split; here one long wait
    std::vector<PointerState> live;
    {
        World world;
        InputSystem input;
        ScriptRecorder recorder(path.string(), 42);
        Probe probe;
        ASSERT_TRUE(recorder.IsOpen());
        world.AddSystem(&input);
        world.AddSystem(&recorder);
        world.AddSystem(&probe);
        for (int f = 0; f < kFrames; ++f) {
            if (auto it = session.find(f); it != session.end()) {
                for (const Event& e : it->second) Send(e);
            }
            if (f == 20) recorder.Instant({.kind = ScriptCommand::Kind::Shot, .name = "middle"});
            if (f == 100 || f == 101) {
                // Away for a while, twice in a row: a tap while away is lost, and no frame is counted.
                world.SetPaused(true);
                world.StepFrames(f == 100 ? 300 : 1);
                Send({Push::Press, 50, 50});
                world.Step();
                Send({Push::Release, 50, 50});
                world.Step();
                world.SetPaused(false);
            }
            world.Step();
        }
        recorder.Finish();
        world.RemoveSystem(&probe);
        world.RemoveSystem(&recorder);
        world.RemoveSystem(&input);
        live = probe.states;
    }

    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    const std::string script = text.str();
    EXPECT_NE(script.find("--headless --size 600x1000 --seed 42 --script"), std::string::npos) << script;
    EXPECT_NE(script.find("\nshot middle\n"), std::string::npos) << script;
    EXPECT_EQ(script.substr(script.size() - 5), "quit\n");
    EXPECT_NE(script.find("\nkey F2\n"), std::string::npos) << script;
    EXPECT_NE(script.find("# the key 'Left Shift' was pressed here"), std::string::npos) << script;
    // Of the tap while away only where it left the pointer remains, in the frame after the return.
    EXPECT_NE(script.find("\npause\nresume\nmove 95.91474245115454 95.91474245115454\npause\nresume\nwait "), std::string::npos)
        << script;
    EXPECT_EQ(script.find("down 95.9"), std::string::npos) << script;

    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ParseScript(script, "rec.txt", commands, error)) << error;
    // The shot itself is the player's business; here only the input is compared.
    std::erase_if(commands, [](const ScriptCommand& c) { return c.kind == ScriptCommand::Kind::Shot; });
    Input::Reset();
    World world;
    InputSystem input;
    Probe probe;
    world.AddSystem(&input);
    world.AddSystem(&probe);
    ScriptPlayer player(commands, "rec.txt");
    while (player.BeforeFrame(world)) world.Step();
    EXPECT_FALSE(player.Failed()) << player.Error();
    EXPECT_TRUE(player.Quit());
    world.RemoveSystem(&probe);
    world.RemoveSystem(&input);

    // A key a script cannot name is the one thing a replay leaves out.
    for (PointerState& s : live) std::erase(s.keys, "Left Shift");
    ASSERT_EQ(probe.states.size(), live.size());
    for (size_t f = 0; f < live.size(); ++f) ASSERT_EQ(probe.states[f], live[f]) << "frame " << f;
}

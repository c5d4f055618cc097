/*
 * Feeds script text to ParseScript and argument arrays to ParseOptions and compares what they fill
 * in or the error they give. Both parsers return a bool and write into objects the caller passes
 * by reference, so each test makes the command list or Options and the error string first, calls
 * the parser, then reads them. Accepted input is checked field by field, refused input by its
 * whole error message, so rewording a message in a parser means changing the row here too. The
 * tests run no frame and share no state.
 */
#include <gtest/gtest.h>

#include "engine/platform/Options.h"
#include "engine/platform/Script.h"

using namespace Engine;
using namespace std::string_literals;

TEST(Script, ParsesEveryCommand) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    // The commands come out in script order, so cmds[i] below is the i-th command, not the i-th
    // line. A failed parse prints the parser's own error.
    ASSERT_TRUE(ParseScript("# a comment\nwait 5\ntap 540 960\n\ndown 1 2\nmove 3 4  # drag on\nup 5 6\n"
                            "drag 10 20 30 40 0.5\nclick OnPlayButton\nclick OnNextButton 2\nshot home\ndump d1\nquit\nkey F2\n"
                            "pause\nresume\n",
                            "s.txt", cmds, error))
        << error;
    // Fourteen commands from text that also holds a comment line and a blank line, which add none.
    // ASSERT stops the test here on a wrong count, before the indexing below could run past the
    // end.
    ASSERT_EQ(cmds.size(), 14u);
    EXPECT_EQ(cmds[0].kind, ScriptCommand::Kind::Wait);
    EXPECT_DOUBLE_EQ(cmds[0].seconds, 5);
    EXPECT_EQ(cmds[0].line, 2);
    EXPECT_EQ(cmds[1].kind, ScriptCommand::Kind::Tap);
    EXPECT_DOUBLE_EQ(cmds[1].y, 960);
    EXPECT_EQ(cmds[5].kind, ScriptCommand::Kind::Drag);
    // The fourth of the drag's five numbers (10 20 30 40 0.5) is the end point's y.
    EXPECT_DOUBLE_EQ(cmds[5].y2, 40);
    EXPECT_EQ(cmds[6].name, "OnPlayButton");
    // A click without a number gets index 1; the next click gives 2 itself.
    EXPECT_EQ(cmds[6].index, 1);
    EXPECT_EQ(cmds[7].index, 2);
    EXPECT_EQ(cmds[9].kind, ScriptCommand::Kind::Dump);
    EXPECT_EQ(cmds[10].kind, ScriptCommand::Kind::Quit);
    EXPECT_EQ(cmds[11].kind, ScriptCommand::Kind::Key);
    // A key's name goes in the same field as a click's handler.
    EXPECT_EQ(cmds[11].name, "F2");
    EXPECT_EQ(cmds[12].kind, ScriptCommand::Kind::Pause);
    EXPECT_EQ(cmds[13].kind, ScriptCommand::Kind::Resume);
}

TEST(Script, MalformedLinesNameTheLine) {
    struct Row {
        // A std::string rather than a char pointer, because two rows hold a NUL byte; their s
        // suffix keeps the bytes after it, where a C string would end.
        std::string text;
        const char* error;
    };
    // Each message starts with the script name passed in and the line at fault: in "tap 1 2\ntap
    // one 2\n" the first tap is good, so the error says s.txt:2.
    const Row rows[] = {
        {"wait\n", "s.txt:1: wait wants SECONDS (0 to 86400)"},
        {"tap 1 2\ntap one 2\n", "s.txt:2: tap wants X Y (-100000 to 100000)"},
        {"wait -1\n", "s.txt:1: wait wants SECONDS (0 to 86400)"},
        {"click\n", "s.txt:1: click wants HANDLER [N]"},
        {"key\n", "s.txt:1: key wants a NAME (F2, Space, A ...)"},
        {"click OnX 0\n", "s.txt:1: click wants N from 1 to 9999"},
        {"shot ../escape\n", "s.txt:1: shot wants a NAME (no folders)"},
        {"jump 1 2\n", "s.txt:1: unknown command 'jump'"},
        {"pause 5\n", "s.txt:1: pause takes nothing"},
        {"wait 1\nresume now\n", "s.txt:2: resume takes nothing"},
        {"drag 1 2 3 4\n", "s.txt:1: drag wants X1 Y1 X2 Y2 SECONDS (coordinates -100000 to 100000, 0 to 86400 s)"},
        // Numbers out of their command's range: each refused, never narrowed or wrapped.
        {"wait 1\nclick OnPlayButton 2147483648\n", "s.txt:2: click wants N from 1 to 9999"},
        {"click OnPlayButton 99999999999999999999\n", "s.txt:1: click wants N from 1 to 9999"},
        {"click OnPlayButton 10000\n", "s.txt:1: click wants N from 1 to 9999"},
        {"wait 1e30\n", "s.txt:1: wait wants SECONDS (0 to 86400)"},
        {"wait 3e7\n", "s.txt:1: wait wants SECONDS (0 to 86400)"},
        {"wait 86400.5\n", "s.txt:1: wait wants SECONDS (0 to 86400)"},
        {"wait nan\n", "s.txt:1: wait wants SECONDS (0 to 86400)"},
        {"drag 1 2 3 4 1e9\n", "s.txt:1: drag wants X1 Y1 X2 Y2 SECONDS (coordinates -100000 to 100000, 0 to 86400 s)"},
        {"drag 1 2 3 -4e12 1\n", "s.txt:1: drag wants X1 Y1 X2 Y2 SECONDS (coordinates -100000 to 100000, 0 to 86400 s)"},
        {"tap 1e20 5\n", "s.txt:1: tap wants X Y (-100000 to 100000)"},
        {"move 5 -inf\n", "s.txt:1: move wants X Y (-100000 to 100000)"},
        {"wait 1\nshot a\0b\n"s, "s.txt:2: a NUL byte inside the line"},
        {"wait 1\0\n"s, "s.txt:1: a NUL byte inside the line"},
    };
    for (const Row& r : rows) {
        // Fresh for each row, so an error left by the row before cannot pass for this one's.
        std::vector<ScriptCommand> cmds;
        std::string error;
        EXPECT_FALSE(ParseScript(r.text, "s.txt", cmds, error)) << r.text;
        EXPECT_EQ(error, r.error);
    }
}

TEST(Script, NumbersAtTheirBoundsAreTaken) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    // The limits themselves are allowed: 86400 passes here while 86400.5 is refused above, and
    // 9999 passes while 10000 is refused.
    ASSERT_TRUE(ParseScript("wait 86400\ndrag -100000 0 100000 1920 86400\nclick OnX 9999\nwait 0\n", "s.txt", cmds, error))
        << error;
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_DOUBLE_EQ(cmds[0].seconds, 86400);
    EXPECT_DOUBLE_EQ(cmds[1].x, -100000);
    EXPECT_EQ(cmds[2].index, 9999);
}

TEST(Options, ParsesAndRejects) {
    const char* good[] = {"lumetta", "--headless", "--script", "a.txt", "--size", "1080x1920", "--seed", "42",
                          "--data-dir", "/tmp/d", "--screenshots", "out", "--log-level", "warning",
                          "--assets", "/opt/a", "--lang", "vi_VN.UTF-8"};
    Options o;
    std::string error;
    // 18 is the number of entries in the array, program name included; it must change with the
    // array.
    ASSERT_TRUE(ParseOptions(18, good, o, error)) << error;
    EXPECT_EQ(o.assetsDir, "/opt/a");
    // A full locale name is accepted, and the option holds the language's name, not the code
    // given.
    EXPECT_EQ(o.language, "Vietnamese");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.screenshots, "out");
    EXPECT_TRUE(o.sizeGiven);
    EXPECT_FALSE(o.fullScreen);
    const char* windowed[] = {"lumetta", "--fullscreen"};
    Options w;
    ASSERT_TRUE(ParseOptions(2, windowed, w, error)) << error;
    EXPECT_TRUE(w.fullScreen);
    // The width is 540 even with no --size, so only this flag tells a default size from a
    // requested one.
    EXPECT_FALSE(w.sizeGiven);
    EXPECT_EQ(w.width, 540);

    struct Row {
        // Rows differ in length, so the argument count is taken from each vector.
        std::vector<const char*> argv;
        const char* error;
    };
    const Row rows[] = {
        {{"lumetta", "--fly"}, "unknown option '--fly' (try --help)"},
        {{"lumetta", "--script"}, "option --script needs a value"},
        {{"lumetta", "--assets"}, "option --assets needs a value"},
        {{"lumetta", "--size", "big"}, "--size wants WxH (64..8192), got 'big'"},
        {{"lumetta", "--seed", "-3"}, "--seed wants a non-negative integer, got '-3'"},
        {{"lumetta", "--log-level", "loud"}, "--log-level wants debug, info, warning, error or off, got 'loud'"},
        // An empty path would silently mean the default folder (or nothing at all).
        {{"lumetta", "--data-dir", ""}, "option --data-dir needs a path, got an empty one"},
        {{"lumetta", "--script", ""}, "option --script needs a path, got an empty one"},
        {{"lumetta", "--record", ""}, "option --record needs a path, got an empty one"},
        {{"lumetta", "--assets", ""}, "option --assets needs a path, got an empty one"},
        {{"lumetta", "--stats", ""}, "option --stats needs a path, got an empty one"},
        {{"lumetta", "--screenshots", ""}, "option --screenshots needs a path, got an empty one"},
        {{"lumetta", "--lang", "xx"}, "--lang wants a language code such as en or vi, got 'xx'"},
        {{"lumetta", "--lang", ""}, "--lang wants a language code such as en or vi, got ''"},
        {{"lumetta", "--lang"}, "option --lang needs a value"},
    };
    for (const Row& r : rows) {
        Options bad;
        std::string e;
        EXPECT_FALSE(ParseOptions(static_cast<int>(r.argv.size()), r.argv.data(), bad, e));
        EXPECT_EQ(e, r.error);
    }
}

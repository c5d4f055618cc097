// The program in a real window under a window manager on a virtual X display: a click that
// brings the window back from behind another one is the player's press of the control under the
// finger, not only a change of focus.
#include <unistd.h>

#include <fstream>

#include "RunLumetta.h"
#include "common/PlayScript.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 540, kHeight = 960;  // the window: half the 1080 x 1920 reference frame

class WindowFocus : public LumettaFolders {
protected:
    std::string Command(const std::string& script, bool headless) const {
        return std::string("SDL_AUDIODRIVER=dummy ") + LUMETTA_BINARY + (headless ? " --headless" : "") + " --seed 5 --size " +
               std::to_string(kWidth) + "x" + std::to_string(kHeight) + " --log-level warning --data-dir " +
               (dir / "data").string() + " --screenshots " + (dir / "shots").string() + " --script " +
               (dir / script).string();
    }
};

}  // namespace

// The script waits on the home screen while another window takes the focus and the test clicks
// the gallery button through the X server; its next line presses the gallery's back button, which
// is there only if that first click opened the gallery.
TEST_F(WindowFocus, AClickThatBringsTheWindowBackPressesTheButtonUnderIt) {
    if (RunCommand("command -v xvfb-run && command -v xdotool && command -v openbox && command -v xmessage").first != 0) {
        GTEST_SKIP() << "xvfb-run, xdotool, openbox or xmessage is not installed: the window focus play is not run";
    }
    std::ofstream(dir / "probe.txt") << "wait 7\ndump home\nquit\n";
    auto [probed, log] = RunCommand(Command("probe.txt", true));
    ASSERT_EQ(probed, 0) << log;
    std::ifstream dump(dir / "shots" / "home.json");
    const nlohmann::json home = nlohmann::json::parse(dump, nullptr, false);
    const nlohmann::json* button = PlayScript::Find(home, "GalleryButton");
    ASSERT_NE(button, nullptr);
    const PlayScript::Point click = PlayScript::Centre(*button);
    fs::remove(dir / "shots" / "home.json");

    std::ofstream(dir / "w.txt") << "wait 7\ndump home\nwait 12\nclick OnBackButton\nwait 0.5\nquit\n";
    std::ofstream(dir / "w.sh")
        << "export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"\n"  // the desktop's libraries, as in the window play
        << "openbox >/dev/null 2>&1 &\n"
        << "wm=$!\n"
        << "sleep 1\n"
        << Command("w.txt", false) << " &\n"
        << "pid=$!\n"
        << "for i in $(seq 3000); do [ -e '" << (dir / "shots" / "home.json").string()
        << "' ] && break; kill -0 $pid 2>/dev/null || break; sleep 0.1; done\n"
        << "window=$(xdotool search --sync --onlyvisible --pid $pid | head -n 1)\n"
        // Another window comes to the front and takes the focus.
        << "xmessage -geometry 300x100+600+100 elsewhere >/dev/null 2>&1 &\n"
        << "other=$!\n"
        << "xdotool search --sync --onlyvisible --class xmessage windowactivate --sync >/dev/null\n"
        << "sleep 0.5\n"
        << "xdotool mousemove --window \"$window\" " << static_cast<int>(click.x * kWidth / 1080.0f) << " "
        << static_cast<int>(click.y * kHeight / 1920.0f) << " click 1\n"
        << "wait $pid\n"
        << "code=$?\n"
        << "kill $other $wm 2>/dev/null\n"
        << "exit $code\n";
    // A free display, looked for from a number of this run's own, clear of other window plays.
    const std::string display = std::to_string(200 + getpid() % 700);
    auto [code, output] = RunCommand("xvfb-run -a -n " + display + " -s '-screen 0 1280x1200x24' sh " + (dir / "w.sh").string());
    EXPECT_EQ(code, 0) << "the click that brought the window back did not open the gallery:\n" << output;
}

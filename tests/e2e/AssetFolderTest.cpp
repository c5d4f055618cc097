// Where the program finds its assets: --assets, else LUMETTA_ASSETS, else from the executable's
// folder where the install puts them. A copy of the program elsewhere finds nothing and says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RunLumetta.h"
#include "engine/assets/Assets.h"

namespace fs = std::filesystem;

namespace {

class AssetFolderTest : public LumettaFolders {
protected:
    // Runs `binary` from the temporary folder with an environment prefix and a one-frame script.
    std::pair<int, std::string> Run(const std::string& env, const fs::path& binary, const std::string& args) {
        std::ofstream(dir / "s.txt") << "wait 0.1\nshot frame\n";
        return RunCommand("cd " + dir.string() + " && env -u LUMETTA_ASSETS " + env + " " + binary.string() +
                          " --headless --seed 1 --data-dir data --screenshots shots --script s.txt " + args);
    }
};

}  // namespace

TEST_F(AssetFolderTest, TheFlagThenTheEnvironmentThenBesideTheProgram) {
    const std::string staged = Engine::Assets::Resolve("");
    ASSERT_FALSE(staged.empty()) << "the build stages its assets next to the test programs";
    fs::create_directories(dir / "bin");
    fs::copy_file(LUMETTA_BINARY, dir / "bin" / "lumetta");
    const fs::path alone = dir / "bin" / "lumetta";
    // An install laid out as the build's install folders say (bin and share, or games and
    // share/games), anywhere: the assets are found from the program, not from the prefix.
    const fs::path installedBin = dir / "root" / "programs";
    const fs::path installed = installedBin / "lumetta";
    const fs::path installedAssets = (installedBin / Engine::Assets::InstalledFromProgram()).lexically_normal();
    fs::create_directories(installedBin);
    fs::create_directories(installedAssets.parent_path());
    fs::copy_file(LUMETTA_BINARY, installed);
    fs::create_directory_symlink(staged, installedAssets);

    struct Row {
        std::string env;
        fs::path binary;
        std::string args;
        int code;
        std::string says;  // part of the output
    };
    const Row rows[] = {
        {"", LUMETTA_BINARY, "", 0, "assets in " + staged},
        {"", alone, "", 1, "no asset folder found next to the program; pass --assets DIR or set LUMETTA_ASSETS"},
        {"", installed, "", 0, "assets in " + installedAssets.string()},
        {"LUMETTA_ASSETS=" + staged, alone, "", 0, "assets in " + staged},
        {"LUMETTA_ASSETS=/nonexistent/a", LUMETTA_BINARY, "", 1, "the asset folder /nonexistent/a does not exist"},
        {"LUMETTA_ASSETS=/nonexistent/a", alone, "--assets " + staged, 0, "assets in " + staged},
        {"", LUMETTA_BINARY, "--assets /nonexistent/b", 1, "the asset folder /nonexistent/b does not exist"},
    };
    for (const Row& r : rows) {
        fs::remove_all(dir / "shots");
        auto [code, output] = Run(r.env, r.binary, r.args);
        SCOPED_TRACE(r.env + " " + r.binary.string() + " " + r.args);
        EXPECT_EQ(code, r.code) << output;
        EXPECT_NE(output.find(r.says), std::string::npos) << output;
        EXPECT_EQ(fs::exists(dir / "shots" / "frame.png"), r.code == 0) << "a run with its assets draws the doll's world";
    }
}

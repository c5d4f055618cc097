/*
 * Checks how the data folder is chosen and how file names are joined to it. Resolve takes the
 * override first, then an absolute XDG_DATA_HOME, then the home folder, and creates what it picks;
 * Set, Path and File work on one current folder shared by static calls.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "StorageTestUtil.h"
#include "common/EnvVar.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileSystem.h"

using Engine::DataFolder;

TEST(DataFolder, ResolvesOverrideThenXdgThenHomeAndCreatesTheFolder) {
    TempFolder root;
    const std::string home = root.File("home");
    const std::string xdg = root.File("xdg");
    struct Case {
        std::string name, overrideDir;
        std::optional<std::string> xdg;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"override wins", root.File("custom/data"), xdg, root.File("custom/data")},
        {"XDG_DATA_HOME", "", xdg, xdg + "/lumetta"},
        {"no XDG_DATA_HOME", "", std::nullopt, home + "/.local/share/lumetta"},
        {"empty XDG_DATA_HOME", "", std::string(), home + "/.local/share/lumetta"},
        {"relative XDG_DATA_HOME is ignored", "", std::string("relative/data"), home + "/.local/share/lumetta"},
    };
    EnvVar homeVar("HOME", home);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnvVar xdgVar("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataFolder::Resolve(c.overrideDir), c.expected);
        // Resolve itself has to create the folder, nested levels such as custom/data included.
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
}

TEST(DataFolder, FilesJoinTheCurrentFolder) {
    TempFolder dir;
    DataFolder::Set(dir.Path());
    EXPECT_EQ(DataFolder::Path(), dir.Path());
    EXPECT_EQ(DataFolder::File("settings.db"), dir.Path() + "/settings.db");
    // A trailing slash must not be doubled when a file name is joined on.
    DataFolder::Set(dir.Path() + "/");
    EXPECT_EQ(DataFolder::File("3.png"), dir.Path() + "/3.png");
    // The current folder outlives the test, so it is not left pointing into this temporary one.
    DataFolder::Set("");
}

// A first start asks for ad consent in the window; the answer is kept in default_prefs.db and
// the next start does not ask again.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "RunLumetta.h"
#include "engine/storage/SettingsStore.h"

namespace {

// Starts the program twice on one data folder: the first run must show the consent form and store
// the answer, and the second must come up without it, so the two runs cannot be swapped.
class ConsentPlay : public LumettaFolders {
protected:
    std::pair<int, std::string> Script(const std::string& text) {
        std::ofstream(dir / "s.txt") << text;
        return RunLumetta("--headless --data-dir " + (dir / "data").string() + " --screenshots " +
                          (dir / "shots").string() + " --script " + (dir / "s.txt").string());
    }
    // Call it after the run that wrote the dump: a missing or broken file makes the parse throw,
    // which fails the test instead of passing for "no form".
    bool FormIn(const std::string& dump) {
        std::ifstream in(dir / "shots" / (dump + ".json"));
        const nlohmann::json doc = nlohmann::json::parse(in);
        for (const auto& o : doc["objects"]) {
            if (o["path"] == "ConsentService/ConsentForm") return true;
        }
        return false;
    }
};

}  // namespace

TEST_F(ConsentPlay, AFirstStartAsksAndAcceptingIsRemembered) {
    // SetUp has stored an accepted consent; with that left in place no form would come up to
    // click.
    ForgetConsent();
    auto first = Script("wait 1\ndump asked\nclick OnAcceptAllButton\nwait 0.5\ndump answered\nquit\n");
    ASSERT_EQ(first.first, 0) << first.second;
    EXPECT_TRUE(FormIn("asked"));
    EXPECT_FALSE(FormIn("answered"));
    {
        // Scoped so that this store object is gone before the second run uses the same folder.
        auto prefs = Engine::SettingsStore::Open((dir / "data" / "default_prefs.db").string());
        ASSERT_TRUE(prefs);
        EXPECT_EQ(prefs->GetString("IABTCF_PurposeConsents", ""), "1111111111");
        EXPECT_EQ(prefs->GetString("IABTCF_VendorConsents", "").size(), 755u);
    }
    auto second = Script("wait 1\ndump again\nquit\n");
    ASSERT_EQ(second.first, 0) << second.second;
    EXPECT_FALSE(FormIn("again"));
}

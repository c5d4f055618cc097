/*
 * Pins down how Device settles its values from three sources: the platform's own answers, a
 * device.json in the data folder, and a language set for the run. The fixture tests write the file
 * into a temporary folder, call Load where the file matters, and read the values back together
 * with the captured log. Those values and the log capture are shared by the whole process, so the
 * fixture restores them after each test. The remaining tests cover the mapping from locale names
 * to languages and the limits on vibration.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "common/EnvVar.h"
#include "common/TempFolder.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"

using namespace Engine;
using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// A fresh data folder per test, with the log captured.
struct DeviceTest : ::testing::Test {
    // Must stay above folder: members are initialised in declaration order, and folder takes its
    // path from tmp.
    TempFolder tmp;
    fs::path folder{tmp.Path()};

    DeviceTest() {
        Log::SetCapture(true);
        Log::ClearCaptured();
    }
    // Runs even when an ASSERT ends a test early, because that only returns from the test body.
    // Restoring the state here rather than at the end of each test keeps it from leaking into the
    // next one.
    ~DeviceTest() override {
        Log::SetCapture(false);
        Log::ClearCaptured();
        Device::Load("");  // back to the platform's values for the next test
        Device::SetHardwareVibration(true);
    }
    // Opening the stream truncates the file, so a loop can call this once per case. The temporary
    // stream is destroyed at the end of the statement, which flushes and closes the file before
    // Load reads it.
    void WriteDeviceJson(const std::string& text) { std::ofstream(folder / Device::kOverridesFile) << text; }
    void Load() { Device::Load(folder.string()); }
};

}  // namespace

TEST_F(DeviceTest, DeviceJsonOverridesThePlatform) {
    WriteDeviceJson(R"({"model": "iPad Pro", "language": "Vietnamese", "internetReachable": false,
                        "photoPermission": "Denied", "isTestAD": true, "somethingElse": 1})");
    Load();
    EXPECT_EQ(Device::TestAds(), std::optional<bool>(true));
    EXPECT_EQ(Device::Model(), "iPad Pro");
    EXPECT_EQ(Device::SystemLanguage(), "Vietnamese");
    EXPECT_FALSE(Device::IsInternetReachable());
    EXPECT_EQ(Device::PhotoLibraryPermission(), PhotoPermission::Denied);
    // The unknown key somethingElse passes without a log line, while a known key of the wrong type
    // is reported.
    EXPECT_EQ(Log::Captured(), "");

    // A later load of a folder without the file is back to the platform's values.
    fs::remove(folder / Device::kOverridesFile);
    Load();
    EXPECT_EQ(Device::Model(), Device::PlatformModel());
    EXPECT_EQ(Device::SystemLanguage(), Device::PlatformLanguage());
    EXPECT_TRUE(Device::IsInternetReachable());
    EXPECT_EQ(Device::PhotoLibraryPermission(), PhotoPermission::Granted);
    // The optional separates "the file says nothing" from an explicit false; a plain bool could
    // not show that the override is gone.
    EXPECT_EQ(Device::TestAds(), std::nullopt);
    EXPECT_FALSE(Device::Model().empty());
    EXPECT_THAT(std::string(Device::Version()), ::testing::MatchesRegex("[0-9]+\\.[0-9]+\\.[0-9]+"));
}

// --lang: the language set for the run beats device.json's until the next load.
TEST_F(DeviceTest, ASetLanguageBeatsDeviceJsonUntilTheNextLoad) {
    WriteDeviceJson(R"({"language": "English", "model": "Tablet"})");
    Load();
    Device::SetLanguage("Vietnamese");
    EXPECT_EQ(Device::SystemLanguage(), "Vietnamese");
    EXPECT_EQ(Device::Model(), "Tablet");  // the rest of device.json stays
    // The file has not changed since the first Load, so getting English back shows that loading
    // drops the language set for the run.
    Load();
    EXPECT_EQ(Device::SystemLanguage(), "English");
}

// Fields fall back one at a time: a file with a single key leaves the others at the platform's
// values.
TEST_F(DeviceTest, EachOverrideIsOptional) {
    WriteDeviceJson(R"({"photoPermission": "ShouldAsk"})");
    Load();
    EXPECT_EQ(Device::Model(), Device::PlatformModel());
    EXPECT_TRUE(Device::IsInternetReachable());
    EXPECT_EQ(Device::PhotoLibraryPermission(), PhotoPermission::ShouldAsk);
}

TEST_F(DeviceTest, MalformedFileFallsBackToThePlatformWithALogLine) {
    struct Case {
        const char* json;
        const char* logged;
        const char* language;  // expected; null = the platform's
    };
    const Case cases[] = {
        {R"({"model": "iPad Pro", )", "is not valid JSON", nullptr},
        {"", "is not valid JSON", nullptr},
        {R"(["iPad Pro"])", "should hold an object", nullptr},
        // Fields of the wrong type are dropped one by one; the good ones still apply.
        {R"({"model": 3, "language": "Thai"})", "\"model\" should be a string", "Thai"},
        {R"({"language": ["Thai"]})", "\"language\" should be a string", nullptr},
        {R"({"internetReachable": "no", "language": "Thai"})", "\"internetReachable\" should be true or false", "Thai"},
        {R"({"photoPermission": "Maybe"})", "\"photoPermission\" should be", nullptr},
        {R"({"isTestAD": 1, "language": "Thai"})", "\"isTestAD\" should be true or false", "Thai"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        WriteDeviceJson(c.json);
        // Without this, a message from an earlier row could satisfy this row's check.
        Log::ClearCaptured();
        Load();
        EXPECT_THAT(Log::Captured(), HasSubstr(c.logged));
        EXPECT_THAT(Log::Captured(), HasSubstr("device.json"));
        // Holds for each row because none of them supplies a usable model: the first file is cut
        // off after "iPad Pro", and the fourth gives the number 3.
        EXPECT_EQ(Device::Model(), Device::PlatformModel());
        EXPECT_EQ(Device::SystemLanguage(), c.language ? c.language : Device::PlatformLanguage());
        EXPECT_TRUE(Device::IsInternetReachable());
        EXPECT_EQ(Device::PhotoLibraryPermission(), PhotoPermission::Granted);
    }
}

// Missing insets count as 0, so {"top": 118} gives 118, 0, 0, 0 and an empty object gives four
// zeros, which is still a safe area. One bad inset, such as -5, 12.5 or a string, drops the whole
// safe area, whereas bad top-level fields are dropped singly.
TEST_F(DeviceTest, TheSafeAreaGivesTheCutOutsOfTheScreen) {
    struct Case {
        const char* json;
        std::optional<SafeAreaInsets> insets;  // none: the platform's (no cut-outs)
        const char* logged;                    // "" = nothing
    };
    const Case cases[] = {
        {R"({"safeArea": {"top": 132, "bottom": 102, "left": 0, "right": 0}})", SafeAreaInsets{132, 102, 0, 0}, ""},
        {R"({"safeArea": {"top": 118}})", SafeAreaInsets{.top = 118}, ""},  // each inset optional
        {R"({"safeArea": {}})", SafeAreaInsets{}, ""},
        {R"({"model": "Pixel 7"})", std::nullopt, ""},
        {R"({"safeArea": {"top": -5}})", std::nullopt, "\"safeArea\" should be"},
        {R"({"safeArea": {"top": 12.5}})", std::nullopt, "\"safeArea\" should be"},
        {R"({"safeArea": [132, 102]})", std::nullopt, "\"safeArea\" should be"},
        {R"({"safeArea": {"top": "132"}})", std::nullopt, "\"safeArea\" should be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        WriteDeviceJson(c.json);
        Log::ClearCaptured();
        Load();
        const std::optional<SafeAreaInsets> got = Device::SafeArea();
        // Has to be an ASSERT: the code below dereferences c.insets whenever got has a value, so a
        // mismatch must end the test here.
        ASSERT_EQ(got.has_value(), c.insets.has_value());
        if (got) {
            EXPECT_EQ(got->top, c.insets->top);
            EXPECT_EQ(got->bottom, c.insets->bottom);
            EXPECT_EQ(got->left, c.insets->left);
            EXPECT_EQ(got->right, c.insets->right);
        }
        // An empty expectation needs its own branch, since HasSubstr("") matches any log and would
        // hide an unwanted message.
        if (*c.logged) EXPECT_THAT(Log::Captured(), HasSubstr(c.logged));
        else EXPECT_EQ(Log::Captured(), "");
    }
}

TEST_F(DeviceTest, UnreadableFileFallsBackToThePlatform) {
    fs::create_directories(folder / Device::kOverridesFile);  // a folder where the file should be
    Load();
    EXPECT_THAT(Log::Captured(), HasSubstr("cannot read"));
    EXPECT_EQ(Device::Model(), Device::PlatformModel());
}

TEST_F(DeviceTest, PlatformLanguageFollowsTheLocaleVariablesInOrder) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
    };
    const Case cases[] = {
        {nullptr, nullptr, "vi_VN.UTF-8", "Vietnamese"},
        {nullptr, "fr_FR.UTF-8", "vi_VN.UTF-8", "French"},
        {"de_DE", "fr_FR.UTF-8", "vi_VN.UTF-8", "German"},
        {"", "", "ja_JP.UTF-8", "Japanese"},  // empty counts as unset
        {nullptr, nullptr, nullptr, "English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Each row states all three variables, null included, so the locale of the machine running
        // the test cannot decide the result.
        EnvVar all("LC_ALL", c.lcAll), messages("LC_MESSAGES", c.lcMessages), lang("LANG", c.lang);
        EXPECT_EQ(Device::PlatformLanguage(), c.language);
        // The folder holds no device.json, so after loading the system language must equal the
        // platform's.
        Load();
        EXPECT_EQ(Device::SystemLanguage(), c.language);
    }
}

// Letter case does not matter, and region, encoding and modifier are ignored except for Chinese.
// There the region or script decides: CN, SG and Hans give Simplified, TW, HK and Hant give
// Traditional, and a bare "zh" stays Chinese. "C", "POSIX" and an empty name count as English,
// while an unlisted code gives "Unknown".
TEST(DeviceLanguage, LocaleNamesTable) {
    struct Case {
        const char* locale;
        const char* language;
    };
    const Case cases[] = {
        {"en_US.UTF-8", "English"}, {"en", "English"},   {"C", "English"},          {"C.UTF-8", "English"},
        {"POSIX", "English"},       {"", "English"},     {"vi_VN", "Vietnamese"},   {"VI_vn.utf8", "Vietnamese"},
        {"pt_BR.UTF-8", "Portuguese"}, {"de_DE@euro", "German"}, {"nb_NO.UTF-8", "Norwegian"},
        {"sr_RS@latin", "SerboCroatian"}, {"he_IL", "Hebrew"}, {"iw_IL", "Hebrew"}, {"in_ID", "Indonesian"},
        {"zh_CN.UTF-8", "ChineseSimplified"}, {"zh_SG", "ChineseSimplified"}, {"zh-Hans", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"}, {"zh_HK", "ChineseTraditional"}, {"zh-Hant-TW", "ChineseTraditional"},
        {"zh", "Chinese"},          {"tlh_QO", "Unknown"}, {"xx", "Unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(Device::LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST_F(DeviceTest, VibrationWithoutADeviceIsALogLine) {
    Device::SetHardwareVibration(false);
    struct Case {
        int ms;
        const char* logged;  // null = nothing at all
    };
    // Durations are capped at 65535, the largest unsigned 16-bit value, so 100000 is logged as
    // 65535. Zero and negative durations are dropped without a log line.
    const Case cases[] = {{40, "[info] device: vibrate 40 ms\n"}, {100000, "vibrate 65535 ms"}, {0, nullptr}, {-5, nullptr}};
    for (const Case& c : cases) {
        Log::ClearCaptured();
        EXPECT_FALSE(Device::Vibrate(c.ms));
        if (c.logged) {
            EXPECT_THAT(Log::Captured(), HasSubstr(c.logged)) << c.ms;
        } else {
            EXPECT_EQ(Log::Captured(), "") << c.ms;
        }
    }
}

TEST_F(DeviceTest, VibrationThroughSdlNeverFails) {
    // Whatever is plugged in (usually nothing): a rumble, or the log line. Twice, so the second
    // call goes through the devices kept from the first.
    for (int i = 0; i < 2; ++i) {
        Log::ClearCaptured();
        // Starts as true so that, if the call throws, the assignment never happens and the log
        // check is skipped, leaving one failure instead of two.
        bool rumbled = true;
        EXPECT_NO_THROW(rumbled = Device::Vibrate(30));
        if (!rumbled) {
            EXPECT_THAT(Log::Captured(), HasSubstr("vibrate 30 ms"));
        }
    }
}

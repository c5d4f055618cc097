// What the game asks of the device: the version, model and language, internet reachability,
// the photo-library permission and vibration. Tests and users can pretend to be another device
// with a device.json in the data folder:
//   Device::Load(dataFolder);   // {"model": "iPad Pro", "language": "Vietnamese", "internetReachable": false}
//   if (Device::SystemLanguage() == "Vietnamese") ...
//   Device::Vibrate(40);        // a controller's rumble on the desktop, else a log line
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class PhotoPermission : uint8_t { Granted, Denied, ShouldAsk };

// How far the screen's cut-outs (notch, camera hole, rounded corners, home indicator) reach in
// from each edge, in the screen's pixels (the whole window, not only the game's frame).
struct SafeAreaInsets {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
};

class Device {
public:
    static constexpr const char* kOverridesFile = "device.json";

    // The project's version ("1.0.0"), from the build.
    [[nodiscard]] static std::string_view Version();

    // Reads `<dataFolder>/device.json` over the platform's values; each call starts again from
    // the platform (so a folder without the file gives the plain platform values). A malformed
    // file, or a field of the wrong type or value, is a log line and that value from the platform.
    // Fields: "model" and "language" (strings), "internetReachable" (bool),
    // "photoPermission" and "photoPermissionAnswer" ("Granted", "Denied" or "ShouldAsk"),
    // "isTestAD" (bool), "safeArea" (an object of "top", "bottom", "left" and "right" insets,
    // whole pixels of the screen from 0, each optional). Others are ignored.
    static void Load(const std::string& dataFolder);

    // The values in force: device.json's where it gave them, else the platform's. Safe from any
    // thread; before any Load they are the platform's.
    [[nodiscard]] static std::string Model();
    // An English language name as the game compares them: "English", "Vietnamese",
    // "ChineseSimplified", ... ("Unknown" for a language not in the list).
    [[nodiscard]] static std::string SystemLanguage();
    // Overrides the language in force (device.json's or the platform's) with a name as
    // SystemLanguage gives them, until the next Load; the --lang option sets it for a run.
    static void SetLanguage(const std::string& language);
    // Reachable unless device.json says "internetReachable": false.
    [[nodiscard]] static bool IsInternetReachable();
    // The photo library's write permission: Granted unless device.json says otherwise, then the
    // answer of the last permission request (PhotoLibrary).
    [[nodiscard]] static PhotoPermission PhotoLibraryPermission();
    static void SetPhotoLibraryPermission(PhotoPermission p);
    // What the user answers when the photo library asks for the permission: Granted unless
    // device.json's "photoPermissionAnswer" says otherwise.
    [[nodiscard]] static PhotoPermission PhotoPermissionAnswer();
    // The rewarded-video test switch from device.json ("isTestAD"); none when it does not say.
    [[nodiscard]] static std::optional<bool> TestAds();
    // The screen's safe-area insets from device.json ("safeArea"); none when it does not say (the
    // desktop has no cut-outs).
    [[nodiscard]] static std::optional<SafeAreaInsets> SafeArea();

    // Vibrates for `milliseconds` (1..65535; 0 or less does nothing) without waiting: rumbles the
    // first game controller (or haptic device) that can, else logs "vibrate <ms> ms" at info
    // level. Never fails; true when a device rumbled. Main thread only (SDL).
    static bool Vibrate(int milliseconds);
    // Off: Vibrate only logs and never touches SDL (headless runs, tests). On by default.
    static void SetHardwareVibration(bool enabled);

    // The platform's own values. Model: the machine's product name from the firmware
    // (/sys/devices/virtual/dmi/id/product_name) when it names one, else "<OS> Desktop"
    // ("Linux Desktop"). Language: from the first set of LC_ALL, LC_MESSAGES and LANG.
    [[nodiscard]] static std::string PlatformModel();
    [[nodiscard]] static std::string PlatformLanguage();
    // A POSIX locale name ("vi_VN.UTF-8", "zh_TW", "pt_BR@euro") as a language name. An empty
    // locale, "C" and "POSIX" read as "English".
    [[nodiscard]] static std::string LanguageFromLocale(std::string_view locale);
    // "Granted", "Denied", "ShouldAsk".
    [[nodiscard]] static std::string_view PermissionName(PhotoPermission p);

private:
    // SDL: "Linux", "Windows", "Mac OS X", ...
    [[nodiscard]] static std::string OperatingSystemName();
};

}  // namespace Engine

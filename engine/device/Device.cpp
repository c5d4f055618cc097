/*
 * Answers questions about the device from one set of values that the whole process shares behind a
 * mutex. The set starts as the platform's own model and language plus fixed defaults. Load builds
 * a fresh set, lays the valid fields of device.json over it and puts it in place in one step. The
 * accessors lock, fill the set from the platform if nothing has done so yet, then copy one field
 * out or write one in. Language names come from locale codes through a table, with Chinese decided
 * by script or territory.
 */
#include "engine/device/Device.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/FileSystem.h"

namespace Engine {
namespace {

// The initialisers are what holds when device.json is silent. An empty optional means the file
// gave no usable value, which callers can tell apart from false or from insets of zero.
struct Values {
    std::string model;
    std::string language;
    bool internetReachable = true;
    PhotoPermission photoPermission = PhotoPermission::Granted;
    PhotoPermission photoPermissionAnswer = PhotoPermission::Granted;
    std::optional<bool> testAds;
    std::optional<SafeAreaInsets> safeArea;
};

// The mutex guards both `ready` and `values`; `ready` never goes back to false.
struct State {
    std::mutex mutex;
    bool ready = false;  // `values` holds at least the platform's values
    Values values;
};

State& Current() {
    static auto* s = new State;  // never freed: readable during static destruction
    return *s;
}

Values PlatformValues() {
    Values v;
    v.model = Device::PlatformModel();
    v.language = Device::PlatformLanguage();
    return v;
}

// The caller holds the mutex.
void EnsureReady(State& s) {
    // A set that Load or an earlier accessor put in place is kept; filling it again would drop its
    // overrides.
    if (s.ready) return;
    s.values = PlatformValues();
    s.ready = true;
}

// Narrows the half-open range [b, e) from both ends: " ab " ends with b = 1 and e = 3, giving
// "ab". Text of blanks only ends with b == e, so the result is empty. The casts matter because
// isspace is undefined for negative char values.
std::string Trim(std::string text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return text.substr(b, e - b);
}

// Firmware that leaves the product name blank fills it with one of these.
bool IsPlaceholderName(const std::string& name) {
    static const char* const kPlaceholders[] = {"", "To be filled by O.E.M.", "System Product Name",
                                                "Default string", "None", "Not Applicable", "Not Specified"};
    for (const char* p : kPlaceholders) {
        if (name == p) return true;
    }
    return false;
}

// Codes are lower case because the lookup lowers its input first. Several codes may share a name,
// and "zh" is absent because LanguageFromLocale settles it before the search.
struct LanguageCode {
    const char* code;
    const char* name;
};
// ISO 639-1 codes (and the old aliases iw, in, no) to the names the game compares.
constexpr LanguageCode kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"}, {"ca", "Catalan"},    {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},     {"en", "English"},    {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},   {"fr", "French"},     {"de", "German"},        {"el", "Greek"},
    {"he", "Hebrew"},    {"iw", "Hebrew"},     {"hi", "Hindi"},         {"hu", "Hungarian"},
    {"is", "Icelandic"}, {"id", "Indonesian"}, {"in", "Indonesian"},    {"it", "Italian"},
    {"ja", "Japanese"},  {"ko", "Korean"},     {"lv", "Latvian"},       {"lt", "Lithuanian"},
    {"nb", "Norwegian"}, {"nn", "Norwegian"},  {"no", "Norwegian"},     {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},       {"sh", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"sr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"}, {"es", "Spanish"},    {"sv", "Swedish"},       {"th", "Thai"},
    {"tr", "Turkish"},   {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
};

// The overrides of device.json, field by field; the caller holds the mutex.
void ApplyOverrides(const nlohmann::json& doc, const std::string& path, Values& v) {
    // The pointer leads into `doc`. A key present with a JSON null is not absent, so it reaches
    // the type check and is reported.
    auto field = [&](const char* key) -> const nlohmann::json* {
        auto it = doc.find(key);
        return it == doc.end() ? nullptr : &*it;
    };
    // Only logs: `v` already holds the platform's value, and leaving the field untouched is what
    // keeps it.
    auto wrong = [&](const char* key, const char* want) {
        Log::Warning("device", path, ": \"", key, "\" should be ", want, "; using the platform's value");
    };
    if (auto* m = field("model")) {
        if (m->is_string()) v.model = m->get<std::string>();
        else wrong("model", "a string");
    }
    if (auto* l = field("language")) {
        if (l->is_string()) v.language = l->get<std::string>();
        else wrong("language", "a string");
    }
    if (auto* r = field("internetReachable")) {
        if (r->is_boolean()) v.internetReachable = r->get<bool>();
        else wrong("internetReachable", "true or false");
    }
    if (auto* t = field("isTestAD")) {
        if (t->is_boolean()) v.testAds = t->get<bool>();
        else wrong("isTestAD", "true or false");
    }
    // Compares with PermissionName, so the spellings live in one place and case counts: "granted"
    // is refused with a warning.
    auto permission = [&](const char* key, PhotoPermission& out) {
        auto* p = field(key);
        if (!p) return;
        if (p->is_string()) {
            for (auto perm : {PhotoPermission::Granted, PhotoPermission::Denied, PhotoPermission::ShouldAsk}) {
                if (p->get_ref<const std::string&>() == Device::PermissionName(perm)) {
                    out = perm;
                    return;
                }
            }
        }
        wrong(key, "\"Granted\", \"Denied\" or \"ShouldAsk\"");
    };
    permission("photoPermission", v.photoPermission);
    permission("photoPermissionAnswer", v.photoPermissionAnswer);
    if (auto* a = field("safeArea")) {
        // {"top": 132, "bottom": 102, "left": 0, "right": 0}: each optional, whole pixels >= 0.
        SafeAreaInsets insets;
        // The sides are gathered in a local first, so one bad side refuses the whole object: top
        // 132 with left -1 leaves `safeArea` unset. An empty object is accepted as four zero
        // insets.
        bool ok = a->is_object();
        for (auto [key, out] : {std::pair{"top", &insets.top}, std::pair{"bottom", &insets.bottom},
                                std::pair{"left", &insets.left}, std::pair{"right", &insets.right}}) {
            if (!ok) break;
            auto it = a->find(key);
            if (it == a->end()) continue;
            // The type test comes first, so 1.5 or "10" never reaches the conversion. The upper
            // limit keeps the later narrowing to int exact.
            if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 100000) ok = false;
            else *out = it->get<int>();
        }
        if (ok) v.safeArea = insets;
        else wrong("safeArea", "an object of \"top\", \"bottom\", \"left\" and \"right\" insets in whole pixels from 0");
    }
}

}  // namespace

std::string_view Device::Version() { return LUMETTA_VERSION; }

void Device::Load(const std::string& dataFolder) {
    // Starting from new platform values drops what an earlier Load or setter left. Reading and
    // parsing happen before the lock is taken, so other threads aren't held up by the file.
    Values v = PlatformValues();
    const std::string path = FileSystem::Join(dataFolder, kOverridesFile);
    std::string text;
    if (dataFolder.empty() || !FileSystem::Exists(path)) {
        Log::Debug("device", "no ", path, ": the platform's values");
    } else if (!FileSystem::ReadFile(path, text)) {
        Log::Warning("device", "cannot read ", path, ": the platform's values");
    } else {
        // With exceptions off, malformed text yields a discarded value, which has to be ruled out
        // before the document is used.
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (doc.is_discarded()) {
            Log::Warning("device", path, " is not valid JSON: the platform's values");
        } else if (!doc.is_object()) {
            Log::Warning("device", path, " should hold an object: the platform's values");
        } else {
            ApplyOverrides(doc, path, v);
        }
    }
    State& s = Current();
    // Readers see the old set or the new one, never a mixture.
    std::lock_guard lock(s.mutex);
    s.values = std::move(v);
    s.ready = true;
}

std::string Device::Model() {
    State& s = Current();
    std::lock_guard lock(s.mutex);
    EnsureReady(s);
    // The copy is made before the lock is released, so the caller holds no reference into the
    // shared set.
    return s.values.model;
}

std::string Device::SystemLanguage() {
    State& s = Current();
    std::lock_guard lock(s.mutex);
    EnsureReady(s);
    return s.values.language;
}

void Device::SetLanguage(const std::string& language) {
    State& s = Current();
    std::lock_guard lock(s.mutex);
    // Must come before the write: otherwise the next accessor would find the set not ready and
    // overwrite this language with the platform's.
    EnsureReady(s);
    s.values.language = language;
}

bool Device::IsInternetReachable() {
    State& s = Current();
    std::lock_guard lock(s.mutex);
    EnsureReady(s);
    return s.values.internetReachable;
}

PhotoPermission Device::PhotoLibraryPermission() {
    State& s = Current();
    std::lock_guard lock(s.mutex);
    EnsureReady(s);
    return s.values.photoPermission;
}

void Device::SetPhotoLibraryPermission(PhotoPermission p) {
    State& s = Current();
    std::lock_guard lock(s.mutex);
    EnsureReady(s);
    s.values.photoPermission = p;
}

PhotoPermission Device::PhotoPermissionAnswer() {
    State& s = Current();
    std::lock_guard lock(s.mutex);
    EnsureReady(s);
    return s.values.photoPermissionAnswer;
}

std::optional<bool> Device::TestAds() {
    State& s = Current();
    std::lock_guard lock(s.mutex);
    EnsureReady(s);
    return s.values.testAds;
}

std::optional<SafeAreaInsets> Device::SafeArea() {
    State& s = Current();
    std::lock_guard lock(s.mutex);
    EnsureReady(s);
    // All four insets are copied under one lock, so they come from the same Load.
    return s.values.safeArea;
}

std::string_view Device::PermissionName(PhotoPermission p) {
    switch (p) {
        case PhotoPermission::Granted: return "Granted";
        case PhotoPermission::Denied: return "Denied";
        case PhotoPermission::ShouldAsk: return "ShouldAsk";
    }
    return "Granted";
}

std::string Device::PlatformModel() {
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string name;
    if (in) std::getline(in, name);
    // The placeholder test matches whole names exactly, so stray blanks have to go first: "Default
    // string " then counts as a placeholder, giving "Linux Desktop" on Linux.
    name = Trim(name);
    return IsPlaceholderName(name) ? OperatingSystemName() + " Desktop" : name;
}

std::string Device::PlatformLanguage() {
    // The order POSIX gives these for the language of messages.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // A variable set to nothing is passed over, but the first one with text decides, even if
        // its language turns out to be "Unknown".
        if (value && *value) return LanguageFromLocale(value);
    }
    return LanguageFromLocale("");
}

// "pt_BR@euro" is cut to "pt_BR", then split into "pt" and "BR", and the table gives "Portuguese".
// The territory counts only for Chinese.
std::string Device::LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; the language may also carry a script: zh-Hant.
    std::string_view head = locale.substr(0, locale.find_first_of(".@"));
    // Tested after the codeset is cut off, so "C.UTF-8" is English too, and before the case is
    // changed, so the match is exact.
    if (head.empty() || head == "C" || head == "POSIX") return "English";
    size_t split = head.find_first_of("_-");
    std::string language(head.substr(0, split));
    // Without the npos test, split + 1 would wrap to 0 and a plain "zh" would be taken as its own
    // territory.
    std::string rest(split == std::string_view::npos ? std::string_view{} : head.substr(split + 1));
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : rest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (language == "zh") {
        // A script may be followed by a territory, hence the prefix test: "zh-Hant-HK" leaves
        // "HANT-HK". Territories have to match whole.
        if (rest.starts_with("HANT") || rest == "TW" || rest == "HK" || rest == "MO") return "ChineseTraditional";
        if (rest.starts_with("HANS") || rest == "CN" || rest == "SG") return "ChineseSimplified";
        return "Chinese";
    }
    for (const LanguageCode& l : kLanguages) {
        if (language == l.code) return l.name;
    }
    return "Unknown";
}

}  // namespace Engine

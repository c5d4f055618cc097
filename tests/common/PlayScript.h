// Pieces of lumetta scripts that play the makeover, built from dumps of the running game: the
// skin-care gestures over a doll's face (learnt from a dump of her first skin-care step) and
// lookups of dumped objects.
//   auto face = FaceFrom(dump);                       // a dump taken in step 0
//   script << SkinCareStep(*face, 0) << SkinCareStep(*face, 1);
#pragma once
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/makeover/CleaningFace.h"
#include "game/makeover/MoveObjectWithMouse.h"

namespace PlayScript {

// The skin-care camera shows 16 world units over the 1920 reference pixels.
constexpr float kPixelsPerUnit = 1920.0f / 16.0f;
constexpr int kSkinCareSteps = 7;    // steps 0..6; 7..20 dress the fourteen parts
constexpr int kBackgroundStep = 21;  // the last step: Next from here completes the makeover

struct Point {
    float x, y;  // reference pixels, y down
};

// The first dumped object whose path ends with `suffix`, or null.
inline const nlohmann::json* Find(const nlohmann::json& dump, const std::string& suffix) {
    if (!dump.contains("objects")) return nullptr;
    for (const auto& o : dump["objects"]) {
        const std::string path = o.value("path", "");
        if (path.ends_with(suffix)) return &o;
    }
    return nullptr;
}

inline Point Centre(const nlohmann::json& o) {
    const auto& r = o["rect"];
    return {r[0].get<float>() + r[2].get<float>() * 0.5f, r[1].get<float>() + r[3].get<float>() * 0.5f};
}

// What skin care needs to know of a doll, from a dump of her first skin-care step.
struct Face {
    std::vector<Point> dots;                // the blemishes
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the box over the foam, the mask and the hair
    Point centre{};                         // of the foam
};

inline std::optional<Face> FaceFrom(const nlohmann::json& dump) {
    Face f;
    for (int i = 0; const nlohmann::json* c = Find(dump, "FaceDot" + std::to_string(i) + "/Circle"); ++i) {
        f.dots.push_back(Centre(*c));
    }
    const nlohmann::json* surface = Find(dump, "ScratchSurface");
    const nlohmann::json* hair = Find(dump, "DirtyHair");
    if (f.dots.empty() || !surface || !hair) return std::nullopt;
    const auto& a = (*surface)["rect"];
    const auto& b = (*hair)["rect"];
    f.x0 = std::min(a[0].get<float>(), b[0].get<float>());
    f.y0 = std::min(a[1].get<float>(), b[1].get<float>());
    f.x1 = std::max(a[0].get<float>() + a[2].get<float>(), b[0].get<float>() + b[2].get<float>());
    f.y1 = std::max(a[1].get<float>() + a[3].get<float>(), b[1].get<float>() + b[3].get<float>());
    f.centre = Centre(*surface);
    return f;
}

// One press that zigzags over the face's box in rows 30 px apart, then lifts.
inline std::string Scrub(const Face& f) {
    std::ostringstream s;
    s << "down " << f.x0 << " " << f.y0 << "\n";
    bool right = true;
    for (float row = f.y0; row <= f.y1; row += 30.0f) {
        for (int i = 0; i <= 12; ++i) {
            float t = static_cast<float>(i) / 12.0f;
            s << "move " << f.x0 + (f.x1 - f.x0) * (right ? t : 1.0f - t) << " " << row << "\n";
        }
        right = !right;
    }
    s << "up " << f.x0 << " " << f.y1 << "\nwait 0.2\n";
    return s.str();
}

// Presses each point, held 1.3 s, with the finger where a tool whose tip sits `tip` world units
// from it touches the point.
inline std::string Press(const std::vector<Point>& points, Engine::Vector3 tip) {
    std::ostringstream s;
    for (const Point& p : points) {
        const float x = p.x - tip.x * kPixelsPerUnit, y = p.y + tip.y * kPixelsPerUnit;
        s << "down " << x << " " << y << "\nwait 1.3\nup " << x << " " << y << "\nwait 0.2\n";
    }
    return s.str();
}

// The gestures that finish skin-care step `step` (0..6) and move on to the next step; after
// step 6 the step-complete panel's okay button leads into dressing.
inline std::string SkinCareStep(const Face& face, int step) {
    using Controller::CleaningFace;
    using Controller::MoveObjectWithMouse;
    std::ostringstream s;
    switch (step) {
        case 0:  // the needle pops every blemish
            s << Press(face.dots, MoveObjectWithMouse::kFingerOffset - CleaningFace::kNeedleOnDot)
              << "click OnSkinCareNextButton\nwait 0.5\n";
            break;
        case 1: {  // cream on all but the last; the step ends by itself
            std::vector<Point> most(face.dots.begin(), face.dots.end() - (face.dots.size() > 1 ? 1 : 0));
            s << Press(most, MoveObjectWithMouse::kFingerOffset - CleaningFace::kCreamOnDot) << "wait 0.5\n";
            break;
        }
        case 2: {  // 5 s of washing in two presses
            std::ostringstream at;
            at << face.centre.x << " " << face.centre.y;
            s << "down " << at.str() << "\nwait 2\nup " << at.str() << "\nwait 0.5\ndown " << at.str()
              << "\nwait 3.2\nup " << at.str() << "\nwait 0.5\n";
            break;
        }
        case 3: s << Scrub(face) << "click OnSkinCareNextButton\nwait 0.5\n"; break;  // the foam off
        case 4: s << Scrub(face) << "wait 0.5\n"; break;                              // the mask on
        case 5: s << Scrub(face) << "click OnSkinCareNextButton\nwait 0.5\n"; break;  // the mask off
        case 6: s << Scrub(face) << "wait 1\nclick OnOkayButton\nwait 1\n"; break;    // the comb
        default: break;
    }
    return s.str();
}

// The whole play of a fresh install, in pieces (WholePlay joins them):
// the consent form, then Play, up to the first skin-care step (dumped as "care")...
inline constexpr const char* kToCare = "wait 1\nclick OnAcceptAllButton\nwait 5\nclick OnPlayButton\nwait 2\ndump care\n";
constexpr int kBoughtItem = 2;  // EY3, the first heart item of the eyes: list cell 4
constexpr int kVideoItem = 4;   // EB5, the first video item of the eyebrows: list cell 6
constexpr int kTaps = 7;        // heart taps during the countdown

// ...the dressing steps `from` up to (not with) `to` (kSkinCareSteps .. kBackgroundStep): the
// eyes, a heart item with no hearts yet, ask to confirm, offer hearts for a video and, once the
// video has paid out, buy the item (dumped as "confirm" and "offer"); the eyebrows get a video
// item, worn once its video has paid out; every other part gets its first item...
inline std::string Dressing(int from, int to) {
    std::ostringstream s;
    for (int step = from; step < to; ++step) {
        if (step == kSkinCareSteps) {
            s << "click OnClickButton " << kBoughtItem + 2 << "\nwait 0.5\ndump confirm\n"
              << "click UiConfirmation::OnClaimButton\nwait 0.5\ndump offer\n"
              << "click UiGetHeart::OnClaimButton\nwait 2.5\nclick OnNextButton\nwait 1\n";
        } else if (step == kSkinCareSteps + 1) {
            s << "click OnClickButton " << kVideoItem + 2 << "\nwait 2.5\nclick OnNextButton\nwait 1\n";
        } else {
            s << "click OnClickButton 2\nwait 0.5\nclick OnNextButton\nwait 1\n";  // the part's first item
        }
    }
    return s.str();
}

// ...then the dressing-complete panel, the garden background, two poses, the photo, kTaps heart
// taps (the first one starts the countdown) and the reward without a video, back on the home
// screen with the second doll (dumped as "home").
inline std::string Finish() {
    std::ostringstream s;
    s << "click OnOkayButton\nwait 1\n"                               // dressing complete
      << "click OnClick 2\nwait 0.3\nclick OnNextButton\nwait 0.5\n";  // the garden
    s << "click OnPoseButton 1\nwait 0.5\nclick OnPoseButton 2\nwait 0.5\nclick OnCaptureButton\nwait 7.5\n";
    for (int i = 0; i < kTaps; ++i) s << "click OnHeartButton\n";
    s << "wait 11\nclick OnGetButton\nwait 3\ndump home\n";
    return s.str();
}

// The whole play up to the home screen with the second doll, then `atHome`.
inline std::string WholePlay(const Face& face, const std::string& atHome) {
    std::ostringstream s;
    s << kToCare;
    for (int step = 0; step < kSkinCareSteps; ++step) s << SkinCareStep(face, step);
    s << Dressing(kSkinCareSteps, kBackgroundStep) << Finish() << atHome;
    return s.str();
}

// The step the step bar marks as the current one (its cell's icon is "progress_<step>"); -1 when
// none is.
inline int MarkedStep(const nlohmann::json& dump) {
    if (!dump.contains("objects")) return -1;
    for (const auto& o : dump["objects"]) {
        const std::string path = o.value("path", "");
        const std::string sprite = o.value("sprite", nlohmann::json()).is_string() ? o["sprite"].get<std::string>() : "";
        if (path.find("StepBar/") != std::string::npos && path.ends_with("StepCell/Icon") &&
            sprite.starts_with("progress_")) {
            return std::atoi(sprite.c_str() + 9);
        }
    }
    return -1;
}

}  // namespace PlayScript

// lumetta_web_play_script: prints a piece of the whole play (tests/common/PlayScript.h) for the
// browser test:
//   open                  a probe: the consent form and Play, up to the first skin-care step
//                         (dumped as "care")
//   care.json first N     the same start on a fresh install, the skin care, then dressing up to
//                         step N - 1, dumped as "saved"; the script ends in the frame after the
//                         one in which Next saves step N
//   care.json rest N      after a reload: from the home screen, resuming at step N (dumped as
//                         "resumed"), the rest of the makeover, the gallery, the photo's save
//   care.json whole       the whole play on a fresh install, as the headless whole-play test plays
//                         it, then the gallery and the newest photo (scripts/measure-play.sh)
// The doll's face comes from the probe's "care" dump (the same seed and start, the same doll).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "common/PlayScript.h"

namespace {

int Usage() {
    std::fputs("usage: lumetta_web_play_script open | CARE.json first STEP | CARE.json rest STEP | CARE.json whole\n",
               stderr);
    return 2;
}

// From the home screen of a game that has been played before to its current makeover step.
constexpr const char* kToStep = "wait 6\nclick OnPlayButton\nwait 2\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "open") {
        std::cout << PlayScript::kToCare;
        return 0;
    }
    if (argc != 4 && !(argc == 3 && std::string(argv[2]) == "whole")) return Usage();
    std::ifstream in(argv[1]);
    const auto dump = nlohmann::json::parse(in, nullptr, false);
    const auto face = PlayScript::FaceFrom(dump);
    if (!face) {
        std::fprintf(stderr, "lumetta_web_play_script: %s is no dump of the first skin-care step\n", argv[1]);
        return 1;
    }
    const std::string part = argv[2];
    if (part == "whole") {
        std::cout << PlayScript::WholePlay(*face, "click OnGalleryButton\nwait 1\nclick GalleryItem::OnClickButton\n"
                                                  "wait 1\nshot photo\nquit\n");
        return 0;
    }
    const int step = std::atoi(argv[3]);
    // Past the eyes and the eyebrows: the step before it takes a part's first item.
    if (step <= PlayScript::kSkinCareSteps + 2 || step >= PlayScript::kBackgroundStep) return Usage();
    if (part == "first") {
        std::cout << PlayScript::kToCare;
        for (int s = 0; s < PlayScript::kSkinCareSteps; ++s) std::cout << PlayScript::SkinCareStep(*face, s);
        std::cout << PlayScript::Dressing(PlayScript::kSkinCareSteps, step - 1)
                  << "click OnClickButton 2\nwait 0.5\ndump saved\nshot saved\nclick OnNextButton\n";
    } else if (part == "rest") {
        std::cout << kToStep << "dump resumed\nshot resumed\n"
                  << PlayScript::Dressing(step, PlayScript::kBackgroundStep) << PlayScript::Finish()
                  << "shot home\nclick OnGalleryButton\nwait 1\nclick GalleryItem::OnClickButton\nwait 1\n"
                  << "shot photo\nclick OnDownloadButton\nwait 5\ndump saved_photo\n";
    } else {
        return Usage();
    }
    return 0;
}

// A small rig shared by the skeleton tests: a five-bone chain, six slots, part skins in the
// game's "Part/ID" naming and a handful of animations.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonLoader.h"

namespace SkeletonTest {

// Tests read this rig by position as well as by name: Bones()[3] must stay "head", Slots()[2]
// "face" and Slots()[5] "hand", so add new bones and slots at the end. Key values are relative to
// the setup pose: "arm" is set up at 90 degrees and a rotate key of 30 turns it 30 further, while
// a scale key multiplies, so "pose1" takes the head's 1.5 to 3. A single key holds from time 0,
// which is why "idle_to_pose1" already shows 40 degrees before its key at 0.5 s. A skin maps a
// slot either to one attachment, bound to the slot's setup key, or to an object of key and
// attachment pairs.
inline const char* kRig = R"({
  "bones": [
    {"name": "root"},
    {"name": "hip", "parent": "root", "y": 1},
    {"name": "torso", "parent": "hip", "y": 0.5, "rotation": 10},
    {"name": "head", "parent": "torso", "y": 1.2, "rotation": -20, "scaleX": 1.5, "scaleY": 0.8},
    {"name": "arm", "parent": "torso", "x": 0.4, "y": 0.9, "rotation": 90, "scaleX": 2}
  ],
  "slots": [
    {"name": "body", "bone": "hip", "attachment": "body"},
    {"name": "hair_back", "bone": "head", "attachment": "hair_back"},
    {"name": "face", "bone": "head", "attachment": "face", "color": "ff804080"},
    {"name": "eyes", "bone": "head", "attachment": "eyes"},
    {"name": "hair_front", "bone": "head", "attachment": "hair_front"},
    {"name": "hand", "bone": "arm"}
  ],
  "attachments": {
    "body_base": {"width": 2, "height": 4},
    "face_base": {"sprite": "face", "x": 0.1, "y": 0.6, "rotation": 30, "scaleX": 2, "scaleY": 0.5, "width": 1, "height": 1.2},
    "eyes_base": {"width": 0.8, "height": 0.2},
    "eyes_base_shut": {"width": 0.8, "height": 0.1},
    "toc1_back": {"width": 2, "height": 3},
    "toc1_front": {"width": 2, "height": 1},
    "toc2_back": {"width": 2.5, "height": 3},
    "toc2_front": {"width": 2.5, "height": 1},
    "ey1_open": {"width": 0.9, "height": 0.2},
    "ey1_shut": {"width": 0.9, "height": 0.1},
    "bag": {"x": 0.5, "width": 0.6, "height": 0.6}
  },
  "skins": {
    "default": {"body": "body_base", "face": "face_base", "eyes": {"eyes": "eyes_base", "eyes_closed": "eyes_base_shut"}},
    "body/body": {"body": "body_base"},
    "Toc/TOC1": {"hair_back": "toc1_back", "hair_front": "toc1_front"},
    "Toc/TOC2": {"hair_front": "toc2_front", "hair_back": "toc2_back"},
    "Mat/EY1": {"eyes": {"eyes": "ey1_open", "eyes_closed": "ey1_shut"}},
    "Tui/BAG": {"hand": {"bag": "bag"}}
  },
  "animations": {
    "blink": {"slots": {"eyes": {"attachment": [{"time": 0, "name": "eyes"}, {"time": 0.5, "name": "eyes_closed"},
                                               {"time": 0.6, "name": "eyes"}]}}},
    "wave": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90, "curve": "stepped"},
                                          {"time": 2, "angle": 0}]}}},
    "one_second": {"bones": {"arm": {"rotate": [{"time": 0}, {"time": 1, "angle": 10}]}}},
    "half_second": {"bones": {"arm": {"rotate": [{"time": 0}, {"time": 0.5, "angle": 10}]}}},
    "three_tenths": {"bones": {"arm": {"rotate": [{"time": 0.3, "angle": 5}]}}},
    "idle_to_pose1": {"bones": {"arm": {"rotate": [{"time": 0.5, "angle": 40}]}}},
    "pose1_to_idle": {"bones": {"arm": {"rotate": [{"time": 0.25, "angle": 0}]}}},
    "idle": {"bones": {"torso": {"rotate": [{"time": 0}, {"time": 1}]}}},
    "pose1": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 30}, {"time": 1, "angle": 30}]},
                        "head": {"scale": [{"time": 0, "x": 2, "y": 2}]}},
              "slots": {"face": {"color": [{"time": 0, "color": "000000ff"}]}}},
    "pose2": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 90}, {"time": 1, "angle": 90}]},
                        "torso": {"translate": [{"time": 0, "x": 1, "y": -2}]}},
              "slots": {"eyes": {"attachment": [{"time": 0, "name": "eyes_closed"}]}}},
    "turn_left": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 170}]}}},
    "turn_right": {"bones": {"arm": {"rotate": [{"time": 0, "angle": -170}]}}}
  }
})";

// Parses kRig afresh on each call, so a test shares no data with another. Returns null if the rig
// fails to parse, because EXPECT_NE records the failure and carries on; a test that dereferences
// the result should assert on it first.
inline std::shared_ptr<const Engine::SkeletonData> LoadRig() {
    std::string error;
    auto data = Engine::SkeletonLoader::Parse(kRig, "rig.json", error);
    // The ASSERT macros return without a value, so they do not compile in a function that returns
    // a pointer.
    EXPECT_NE(data, nullptr) << error;
    return data;
}

// The sprite names of a draw list, back to front.
inline std::vector<std::string> Sprites(const Engine::Skeleton& skeleton) {
    std::vector<Engine::RigDrawItem> items;
    // The order of the items is the draw order and is kept as it comes, so a test can compare the
    // whole vector to check layering.
    skeleton.CollectDrawList(items);
    std::vector<std::string> names;
    for (const auto& item : items) names.emplace_back(item.sprite);
    // The names are strings of their own, so they stay valid after the items go out of scope here.
    return names;
}

// Keeps every log line written during a test.
struct LogCapture {
    // Clearing right after switching on drops text left from earlier, so a search in Text() can't
    // match another test's line.
    LogCapture() { Engine::Log::SetCapture(true); Engine::Log::ClearCaptured(); }
    // Capture is switched through static calls and so is shared by the whole program; ending it
    // here restores it even when an ASSERT leaves the test early. Keep one instance alive at a
    // time, since a second one clears what the first has gathered.
    ~LogCapture() { Engine::Log::SetCapture(false); Engine::Log::ClearCaptured(); }
    [[nodiscard]] std::string Text() const { return Engine::Log::Captured(); }
};

}  // namespace SkeletonTest

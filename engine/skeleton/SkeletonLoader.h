// Loads a rig from our JSON rig format into an immutable, shared SkeletonData.
//   std::string error;
//   auto data = SkeletonLoader::Load(Assets::File("rigs/doll.json"), error);
//   if (!data) { ... }   // error: "<file>: <entry>: <problem>", also logged (tag "skeleton")
//
// The format. Units are the rig's own (world units, or reference pixels for a rig drawn inside
// the UI once its skeleton is scaled); y up; angles in degrees, counter-clockwise; times in
// seconds; colours "RRGGBB" or "RRGGBBAA" hex strings. Optional fields show their defaults.
// Unknown fields are errors (they are nearly always typos).
//
// {
//   "bones": [                                    // required, parents before children
//     {"name": "root"},                           // no parent: placed on the skeleton's root
//     {"name": "head", "parent": "root", "x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1}
//   ],
//   "slots": [                                    // draw order: first is drawn first (behind)
//     {"name": "hair_back", "bone": "head", "attachment": "hair_back", "color": "ffffffff"}
//   ],                                            // "attachment": setup key, null/absent = none
//   "attachments": {                              // sprites by name, placed in a bone's space
//     "toc1_back": {"sprite": "toc1_back", "x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1,
//                   "width": 2.4, "height": 3.1}  // required: the quad's size, centred on x, y
//   },                                            // "sprite" defaults to the attachment's name
//   "skins": {                                    // slot -> attachment, per named skin
//     "default": {"face": "face_base"},           // the fallback of every skin (optional)
//     "Toc/TOC1": {
//       "hair_back": "toc1_back",                 // under the slot's setup key
//       "eyes": {"eyes": "ey1_open", "eyes_closed": "ey1_shut"}   // under explicit keys
//     }
//   },
//   "animations": {
//     "idle": {
//       "bones": {
//         "head": {
//           "rotate":    [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 8, "curve": "stepped"}],
//           "translate": [{"time": 0, "x": 0, "y": 0}],     // added to the setup position
//           "scale":     [{"time": 0, "x": 1, "y": 1}]      // multiplies the setup scale
//         }                                                 // "angle" is added to the setup
//       },                                                  // rotation
//       "slots": {
//         "eyes": {
//           "attachment": [{"time": 2.0, "name": "eyes_closed"}, {"time": 2.1, "name": "eyes"}],
//           "color":      [{"time": 0, "color": "ffffffff"}]  // replaces the slot colour
//         }                                                  // "name": null shows nothing
//       }
//     }
//   }
// }
//
// Keys: "time" defaults to 0 and never decreases along a timeline; "curve" is "linear" (the
// default: interpolate to the next key) or "stepped" (hold until the next key); attachment
// keys always step. An animation lasts until its last key. Every timeline has at least one key.
// What stops a load: text that is not JSON, a missing or mistyped field, a duplicate bone or slot
// name, a bone whose parent is unknown or listed after it, a slot on an unknown bone, a skin
// naming an unknown slot or attachment (or a slot without setup key in the short form), a
// timeline of an unknown bone or slot, a timeline kind that does not exist, a key out of order.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonData.h"

namespace Engine {

class SkeletonLoader {
public:
    // Null on failure, with a one-line message naming the file and the entry in `error` (and in
    // the log), as every loader of authored tables reports.
    [[nodiscard]] static std::shared_ptr<const SkeletonData> Load(const std::string& path, std::string& error);
    // The same from text; `source` names it in messages and becomes the data's Source().
    [[nodiscard]] static std::shared_ptr<const SkeletonData> Parse(std::string_view text, const std::string& source,
                                                                   std::string& error);

private:
    class Reader;  // the parser, in the source file
};

}  // namespace Engine

// The skin-care art table (assets/art/skincare/tools.json) with the head bone's place from the
// doll's bone table (assets/art/doll/pieces.json), read and checked once at start-up. The scene
// builder takes the struct as it is: every number and picture it places comes from here.
//   std::string error;
//   if (!Data::SkinCareArt::LoadShared(error)) { ... }   // start-up: stops on a bad table
//   const Data::SkinCareArt& art = Data::SkinCareArt::Shared();
// Pixels are art pixels at the reference size; places on the head are from the head bone, y up.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/data/CharacterData.h"

namespace Data {

struct SkinCareArt {
    // The panel icons: one per skin-care step but the washing, in step order.
    static constexpr size_t kIcons = 6;

    // A picture: its art name (a path under the art folder, without extension) and its size.
    struct Picture {
        std::string art;
        Engine::Vector2 size;
    };
    // A nine-slice picture: the borders in pixels.
    struct Sliced : Picture {
        float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    };
    // A care tool: its working point in image pixels from the top left, and the radius of its
    // check collider in pixels.
    struct Tool : Picture {
        Engine::Vector2 tip;
        float colliderRadius = 0.0f;
    };
    // An overlay on the head: the offset of the image centre from the head bone.
    struct Overlay : Picture {
        Engine::Vector2 offset;
    };
    // A pointing hand: where its fingertip is, image pixels from the top left.
    struct Hand : Picture {
        Engine::Vector2 tip;
    };
    struct DirtyHair : Overlay {
        std::string id;  // the hair item it belongs to
    };

    Tool needle, cream, sponge, brush, comb;

    Picture dotCircle, dotCream, dotAcne, dotBorder;
    Sliced dotFill;
    std::vector<Engine::Vector2> spots;  // blemish centres on the head

    Overlay dirtyFace, foam, faceMask;
    std::vector<DirtyHair> dirtyHairs;  // in id order

    std::vector<std::string> handFrames;  // the washing hands' animation
    float handFrameRate = 0.0f;           // frames per second

    Picture soapBackground, soapIcon;
    Sliced soapFill;
    Engine::Vector2 soapFillInset;  // the fill's top-left corner in the background, pixels

    std::vector<std::string> icons;  // kIcons of them
    Picture spongeBrush, stickMaskBrush, combBrush;
    Hand hint;  // the first-time hint of the care steps

    // The head bone's setup position from the doll's root, pixels (y up).
    Engine::Vector2 headBone;

    // Reads and checks both files. Null with a one-line message naming the file and the entry
    // when either is malformed: a missing or mistyped entry, a picture whose art does not exist,
    // a count of icons other than kIcons, no bone chain from the head to the root.
    static std::unique_ptr<SkinCareArt> Load(const std::string& toolsPath, const std::string& bonesPath,
                                             std::string& error,
                                             const CharacterData::ArtExists& artExists = {});
    static std::unique_ptr<SkinCareArt> Parse(const std::string& toolsText, const std::string& toolsFile,
                                              const std::string& bonesText, const std::string& bonesFile,
                                              std::string& error,
                                              const CharacterData::ArtExists& artExists = {});

    // The game's table, loaded once. Start-up calls LoadShared and stops on false; Shared() loads
    // it on first use when start-up did not (tests), and gives an empty table, with an error
    // line, when it is bad. Valid for the whole run.
    static bool LoadShared(std::string& error);
    [[nodiscard]] static const SkinCareArt& Shared();
    [[nodiscard]] static std::string ToolsPath();
    [[nodiscard]] static std::string BonesPath();
};

}  // namespace Data

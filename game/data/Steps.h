// The numbered steps of a makeover: skin care first, then one dressing step per body part, then
// the background. The number is what is stored per character and what the step bar shows.
//   if (Steps::IsDressing(step)) itemScroller->Init(catalogue.ItemCount(Steps::PartOf(step)), step);
#pragma once

namespace Data::Steps {

// Skin care: one step per tool.
inline constexpr int kNeedle = 0;   // pop every blemish; waits for the next button
inline constexpr int kCream = 1;    // cream all blemishes but the last
inline constexpr int kWash = 2;     // hold the finger down for 5 s of washing
inline constexpr int kFoam = 3;     // scrub the foam off with the sponge; waits for the next button
inline constexpr int kMaskOn = 4;   // paint the face mask on with the brush
inline constexpr int kMaskOff = 5;  // wipe the mask off with the sponge; waits for the next button
inline constexpr int kComb = 6;     // comb the dirt out of the hair; the step-complete panel follows
inline constexpr int kFirstSkinCare = kNeedle;
inline constexpr int kLastSkinCare = kComb;
inline constexpr int kSkinCareCount = kLastSkinCare - kFirstSkinCare + 1;

// Dressing: body part p is chosen at step kFirstDressing + p.
inline constexpr int kFirstDressing = kLastSkinCare + 1;
inline constexpr int kDressingCount = 14;
inline constexpr int kLastDressing = kFirstDressing + kDressingCount - 1;
// The last step, after every part: the background.
inline constexpr int kBackground = kLastDressing + 1;

// Body parts the steps treat specially.
inline constexpr int kHairPart = 4;    // dirty before the comb step, combed by it
inline constexpr int kTopPart = 5;     // a one-piece top leaves the bottom out
inline constexpr int kBottomPart = 6;  // skipped both ways while a one-piece is worn
inline constexpr int kEyeAccessoryPart = 10;  // glasses

// The dressing steps whose list comes up with the camera on the face (eyes to hair); the rest
// show the whole character.
inline constexpr int kLastFaceStep = kFirstDressing + kHairPart;

// The okay button of the step-complete panel goes to the background list from above this step,
// and the previous button shows the step bar again only down from it.
inline constexpr int kLastBarStep = 17;

// What the stored values, the catalogue and the step bar all rely on; a change to one count that
// the others do not follow stops the build here.
static_assert(kSkinCareCount == 7, "the step bar's first stage shows one cell per care step");
static_assert(kDressingCount == 14, "the catalogue holds one entry per body part");
static_assert(kBackground == 21, "stored steps run 0 .. 21");
static_assert(kLastBarStep > kLastFaceStep && kLastBarStep < kLastDressing,
              "the step bar hides between the last face step and the last dressing step");
static_assert(kHairPart < kDressingCount && kTopPart < kDressingCount && kBottomPart < kDressingCount &&
                  kEyeAccessoryPart < kDressingCount,
              "special parts are body parts");

[[nodiscard]] constexpr int PartOf(int step) { return step - kFirstDressing; }
[[nodiscard]] constexpr int StepOf(int part) { return part + kFirstDressing; }
[[nodiscard]] constexpr bool IsSkinCare(int step) { return step >= kFirstSkinCare && step <= kLastSkinCare; }
[[nodiscard]] constexpr bool IsDressing(int step) { return step >= kFirstDressing && step <= kLastDressing; }
[[nodiscard]] constexpr bool IsFaceStep(int step) { return step <= kLastFaceStep; }

}  // namespace Data::Steps

// The makeover's own code names them as Controller::Steps.
namespace Controller {
namespace Steps = Data::Steps;
}  // namespace Controller

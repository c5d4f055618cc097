// Rig runtime costs on a character-sized rig (30 bones, 40 slots, 15 part skins of several
// items each): loading, rebuilding the combined skin as an item is picked, and one animated frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonLoader.h"

using namespace Engine;

namespace {

// Together these give 10 + 15 * 2 = 40 slots and 1 + 15 * 6 = 91 skins.
constexpr int kBones = 30;
constexpr int kBodySlots = 10;
constexpr int kParts = 15;
constexpr int kSlotsPerPart = 2;
constexpr int kItemsPerPart = 6;

std::string PartName(int p) { return "Part" + std::to_string(p); }

// bones b0 .. b29 as a tree (each bone's parent is (i - 1) / 2), body slots on the first bones,
// two slots per part on the others; skins "body/body" and "PartN/ITEMk"; "idle" keys 20 bones,
// a blink and a colour; "pose" is a second animation to fade into.
std::string MakeRig() {
    // Ordered JSON keeps keys in insertion order, so the text lists skins, attachments and
    // animations in the order they are built below.
    nlohmann::ordered_json rig;
    for (int i = 0; i < kBones; ++i) {
        nlohmann::ordered_json b = {{"name", "b" + std::to_string(i)}, {"x", 0.1 * i}, {"y", 0.5}, {"rotation", 3.0 * i}};
        // b0 is the root and has no parent. For the others (i - 1) / 2 is below i, so a parent is
        // listed before its children: b1 and b2 hang from b0, b29 from b14.
        if (i > 0) b["parent"] = "b" + std::to_string((i - 1) / 2);
        rig["bones"].push_back(b);
    }
    // A slot's setup attachment carries the slot's own name, and the skins map that name to a
    // concrete attachment, such as body3 to body3_base. That lets a skin change the picture
    // without touching the slot.
    auto addSlot = [&](const std::string& name, int bone) {
        rig["slots"].push_back({{"name", name}, {"bone", "b" + std::to_string(bone)}, {"attachment", name}});
    };
    nlohmann::ordered_json body;
    for (int s = 0; s < kBodySlots; ++s) {
        const std::string name = "body" + std::to_string(s);
        addSlot(name, s);
        rig["attachments"][name + "_base"] = {{"x", 0.1}, {"rotation", 5}, {"width", 1}, {"height", 2}};
        body[name] = name + "_base";
    }
    rig["skins"]["body/body"] = body;
    for (int p = 0; p < kParts; ++p) {
        // Part slots go round the 20 bones after the body's: part 0 takes b10 and b11, part 9
        // takes b28 and b29, and part 10 wraps back to b10.
        for (int s = 0; s < kSlotsPerPart; ++s) addSlot(PartName(p) + "_" + std::to_string(s), kBodySlots + (p * kSlotsPerPart + s) % (kBones - kBodySlots));
        for (int item = 0; item < kItemsPerPart; ++item) {
            nlohmann::ordered_json skin;
            for (int s = 0; s < kSlotsPerPart; ++s) {
                const std::string slot = PartName(p) + "_" + std::to_string(s);
                const std::string att = slot + "_ITEM" + std::to_string(item);
                rig["attachments"][att] = {{"y", 0.2}, {"width", 1.5}, {"height", 1.5}};
                skin[slot] = att;
            }
            rig["skins"][PartName(p) + "/ITEM" + std::to_string(item)] = skin;
        }
    }
    auto rotate = [](double amplitude) {
        nlohmann::ordered_json keys;
        // Five keys from 0 to 2 seconds swing between -amplitude and +amplitude. The first and
        // last angles are equal, so a loop closes without a jump.
        for (int k = 0; k <= 4; ++k) keys.push_back({{"time", 0.5 * k}, {"angle", (k % 2 ? amplitude : -amplitude)}});
        return keys;
    };
    nlohmann::ordered_json idle, pose;
    for (int i = 0; i < 20; ++i) idle["bones"]["b" + std::to_string(i)]["rotate"] = rotate(2 + i % 5);
    for (int i = 0; i < 6; ++i)
        idle["bones"]["b" + std::to_string(i)]["translate"] = {{{"time", 0}}, {{"time", 1}, {"y", 0.05}}, {{"time", 2}}};
    idle["bones"]["b1"]["scale"] = {{{"time", 0}}, {{"time", 1}, {"x", 1.02}, {"y", 0.98}}, {{"time", 2}}};
    idle["slots"]["body3"]["attachment"] = {{{"time", 0}, {"name", "body3"}}, {{"time", 1.9}, {"name", nullptr}}};
    idle["slots"]["body4"]["color"] = {{{"time", 0}, {"color", "ffffffff"}}, {{"time", 2}, {"color", "ffe0e0ff"}}};
    // The keys cover b10 to b29 while idle rotates b0 to b19, so b10 to b19 are driven by both
    // animations during a crossfade.
    for (int i = 10; i < 30; ++i) pose["bones"]["b" + std::to_string(i)]["rotate"] = rotate(20);
    rig["animations"]["idle"] = idle;
    rig["animations"]["pose"] = pose;
    return rig.dump();
}

const std::string& Rig() {
    static const std::string text = MakeRig();
    return text;
}

std::shared_ptr<const SkeletonData> Data() {
    std::string error;
    // Parsed on the first call only; later calls share the same immutable data.
    static const auto data = SkeletonLoader::Parse(Rig(), "bench_rig.json", error);
    return data;
}

// The rig component's rebuild: a new "skin" from the body and one skin per part.
void BuildLook(const SkeletonData& data, Skin& look, const std::vector<std::string>& worn) {
    // The body skin is dereferenced unchecked, so the rig must contain it, while an unknown name
    // in worn is skipped.
    look.AddSkin(*data.FindSkin("body/body"));
    for (const std::string& name : worn) {
        if (const Skin* s = data.FindSkin(name)) look.AddSkin(*s);
    }
}

std::vector<std::string> Worn(int item) {
    std::vector<std::string> worn;
    // Items are staggered across parts and wrap at six: with item 1, part 0 wears ITEM1 and part 5
    // wears ITEM0.
    for (int p = 0; p < kParts; ++p) worn.push_back(PartName(p) + "/ITEM" + std::to_string((item + p) % kItemsPerPart));
    return worn;
}

void BM_LoadRig(benchmark::State& st) {
    std::string error;
    for (auto _ : st) benchmark::DoNotOptimize(SkeletonLoader::Parse(Rig(), "bench_rig.json", error));
    st.SetLabel(std::to_string(Rig().size() / 1024) + " KiB of JSON");
}
BENCHMARK(BM_LoadRig)->Unit(benchmark::kMicrosecond);

void BM_CombinedSkinBuildAndApply(benchmark::State& st) {
    auto data = Data();
    Skeleton skeleton(data);
    AnimationState state(data);
    state.SetAnimation("idle", true);
    const std::vector<std::string> worn = Worn(1);
    for (auto _ : st) {
        // Built anew on each pass, so the timing includes merging all 16 skins.
        Skin look("skin");
        BuildLook(*data, look, worn);
        skeleton.SetSkin(&look);
        // Slots are reset after the skin changes and before the animation is applied, so idle's
        // slot keys land on top of the setup pose. The state is not advanced in this loop, so each
        // pass applies the same moment.
        skeleton.SetSlotsToSetupPose();
        state.Apply(skeleton);
        benchmark::DoNotOptimize(skeleton.Slots().data());
    }
    st.SetLabel(std::to_string(kParts) + " parts, " + std::to_string(data->Slots().size()) + " slots");
}
BENCHMARK(BM_CombinedSkinBuildAndApply)->Unit(benchmark::kMicrosecond);

void AnimatedFrame(benchmark::State& st, bool mixing) {
    auto data = Data();
    Skeleton skeleton(data);
    // The look is merged once, before the loop, so its cost stays out of the frame time.
    Skin look("skin");
    BuildLook(*data, look, Worn(2));
    skeleton.SetSkin(&look);
    skeleton.SetSlotsToSetupPose();
    AnimationState state(data);
    state.SetAnimation("idle", true);
    // At 1/60 second a frame, a million frames cover about 16,667 seconds, under 0.002% of this
    // fade, so both animations stay in the mix.
    if (mixing) state.SetAnimation("pose", true)->mixDuration = 1e9f;  // a crossfade that never ends
    std::vector<RigDrawItem> items;
    for (auto _ : st) {
        // A fixed step keeps the work independent of the machine's speed; 120 frames span idle's 2
        // seconds. The steps then feed each other: time, local pose, world transforms, draw list.
        state.Update(1.0f / 60.0f);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
        skeleton.CollectDrawList(items);
        benchmark::DoNotOptimize(items.data());
    }
    st.SetLabel(std::to_string(data->Bones().size()) + " bones, " + std::to_string(items.size()) + " quads");
}
void BM_AnimatedFrame(benchmark::State& st) { AnimatedFrame(st, false); }
void BM_AnimatedFrameCrossfading(benchmark::State& st) { AnimatedFrame(st, true); }
BENCHMARK(BM_AnimatedFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimatedFrameCrossfading)->Unit(benchmark::kMicrosecond);

}  // namespace

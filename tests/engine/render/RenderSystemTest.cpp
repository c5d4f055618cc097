#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "RenderFixture.h"
#include "common/TempFolder.h"
#include "engine/image/Png.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameStats.h"
#include "engine/render/ScreenCapture.h"

using namespace Engine;
using namespace Engine::Test;

namespace {

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0};

using RenderSystemTest = RenderFixture;

// Draws flat quads given in world units, with optional clips around them.
struct QuadDrawer : Renderable {
    // One quad with its clip changes. Pushes happen before it and pops after it, so a clip can
    // stay in force for later items.
    struct Item {
        Rect quad;
        Color color;
        int pushClips = 0;  // clips from `clips` pushed before this quad
        int popClips = 0;   // popped after it
    };
    // Used in order, one for each push, and not rewound when a clip is popped.
    std::vector<Rect> clips;
    std::vector<Item> items;
    // Starts again at the first clip on each call, so every draw gives the same picture. The
    // items' pushes and pops must balance, or clips would be left for whatever is drawn next.
    void Draw(RenderContext& ctx) override {
        size_t nextClip = 0;
        for (const Item& it : items) {
            // at() throws if the items push more clips than the list holds.
            for (int i = 0; i < it.pushClips; ++i) ctx.PushClip(clips.at(nextClip++));
            const Rect& q = it.quad;
            ctx.DrawQuad(nullptr, {}, {Vector3{q.x, q.y}, Vector3{q.x + q.width, q.y},
                                       Vector3{q.x + q.width, q.y + q.height}, Vector3{q.x, q.y + q.height}},
                         it.color);
            for (int i = 0; i < it.popClips; ++i) ctx.PopClip();
        }
    }
};

}  // namespace

TEST_F(RenderSystemTest, HigherSortingOrderDrawsOnTopTiesInEnableOrder) {
    auto* red = AddSprite("Red", MakeSprite(SolidImage(20, 20, kRed)));
    auto* green = AddSprite("Green", MakeSprite(SolidImage(20, 20, kGreen)));
    auto* blue = AddSprite("Blue", MakeSprite(SolidImage(20, 20, kBlue)));
    green->sortingOrder = 5;
    red->sortingOrder = 0;
    blue->sortingOrder = 0;
    // The changes add up: each step starts from the state the last one left.
    struct Step {
        std::function<void()> change;
        Rgb top;
        const char* what;
    };
    const Step steps[] = {
        {[] {}, kGreen, "highest order wins over creation order"},
        {[&] { green->sortingOrder = -1; }, kBlue, "ties: the later enabled on top"},
        {[&] { red->SetEnabled(false); red->SetEnabled(true); }, kRed, "enabled again: last among ties"},
        {[&] { blue->sortingOrder = 1; }, kBlue, "order beats enable order"},
        {[&] { blue->GetGameObject().SetActive(false); }, kRed, "inactive objects are not drawn"},
    };
    for (const Step& s : steps) {
        s.change();
        Redraw();
        EXPECT_TRUE(Near(Pixel(32, 32), s.top)) << s.what;
    }
}

// The two sprites lie 15 pixels either side of the centre and don't overlap, so each sampled point
// shows which camera drew there and which one cleared over it.
TEST_F(RenderSystemTest, CamerasDrawOnlyTheirLayers) {
    auto* ui = AddSprite("Button", MakeSprite(SolidImage(10, 10, kRed)), {-1.5f, 0.0f, 0.0f});
    ui->GetGameObject().SetLayer("UI");
    AddSprite("World", MakeSprite(SolidImage(10, 10, kGreen)), {1.5f, 0.0f, 0.0f});
    Redraw();
    EXPECT_TRUE(Near(PixelAt({-1.5f, 0.0f}), kBlack)) << "the main camera does not draw UI";
    EXPECT_TRUE(Near(PixelAt({1.5f, 0.0f}), kGreen));

    GameObject* uiCamObj = world.CreateObject("UICamera");
    auto* uiCam = uiCamObj->AddComponent<Camera>();
    uiCam->orthographicSize = camera->orthographicSize;
    uiCam->layers = {"UI"};
    uiCam->depth = 1.0f;
    // Without this, the UI camera, which draws second, would wipe out the green sprite.
    uiCam->clearsBackground = false;
    Redraw();
    EXPECT_TRUE(Near(PixelAt({-1.5f, 0.0f}), kRed)) << "drawn by the UI camera";
    EXPECT_TRUE(Near(PixelAt({1.5f, 0.0f}), kGreen)) << "the UI camera draws over the world";

    uiCam->clearsBackground = true;
    uiCam->backgroundColor = Color::Hex(0x0000FF);
    Redraw();
    EXPECT_TRUE(Near(PixelAt({-1.5f, 0.0f}), kRed));
    EXPECT_TRUE(Near(PixelAt({1.5f, 0.0f}), kBlue)) << "a later clearing camera paints over the world";

    // Depth -1 puts it before the main camera at depth 0.
    uiCam->depth = -1.0f;  // now first; the main camera after it clears with black over the UI
    Redraw();
    EXPECT_TRUE(Near(PixelAt({-1.5f, 0.0f}), kBlack));
    EXPECT_TRUE(Near(PixelAt({1.5f, 0.0f}), kGreen));
    camera->clearsBackground = false;
    Redraw();
    EXPECT_TRUE(Near(PixelAt({-1.5f, 0.0f}), kRed));
    // No sprite covers this point, so it shows the background alone.
    EXPECT_TRUE(Near(PixelAt({0.0f, 2.5f}), kBlue)) << "the first camera's background clears the frame";
}

// The fixture's system is built with drawEveryFrame false. DrawCount is a running total, so each
// expected value below includes the earlier draws.
TEST_F(RenderSystemTest, HeadlessDrawsOnlyRequestedFrames) {
    world.StepFrames(10);
    EXPECT_EQ(render.DrawCount(), 0);

    render.RequestFrame();
    world.Step();
    EXPECT_EQ(render.DrawCount(), 1);
    world.StepFrames(5);
    EXPECT_EQ(render.DrawCount(), 1) << "a request lasts one frame";

    // Reading draws the frame once; a second read of the same frame reuses it.
    struct Reader : Component {
        RenderSystem* render;
        int reads = 0;
        void Update() override {
            Image rgb;
            // Runs in Update, ahead of the frame's draw step, and adds the two bools, so both
            // reads are made. One draw has to serve both, which takes the total from 1 to 2.
            if (Time::FrameCount() == 20) reads += render->ReadFrame(rgb) + render->ReadFrame(rgb);
        }
    };
    world.CreateObject("Reader")->AddComponent<Reader>()->render = &render;
    while (world.FrameIndex() <= 20) world.Step();
    EXPECT_EQ(render.DrawCount(), 2);

    // A request made after the draw step still gets its frame before it ends.
    struct LateRequest : FrameSystem {
        // Asks in EndOfFrame, when frame 25 has passed its draw step; the total must still rise to
        // 3 within that frame.
        RenderSystem* render;
        void EndOfFrame() override {
            if (Time::FrameCount() == 25) render->RequestFrame();
        }
    } late;
    late.render = &render;
    world.AddSystem(&late);
    while (world.FrameIndex() <= 25) world.Step();
    EXPECT_EQ(render.DrawCount(), 3);
    // The world holds a pointer to a local that is about to go out of scope.
    world.RemoveSystem(&late);
}

// Two systems share one world but keep their own mode and count: four frames give four draws here
// and none in the fixture's system.
TEST_F(RenderSystemTest, WindowModeDrawsEveryFrame) {
    RenderSystem everyFrame(MakeSoftwareBackend(kSize, kSize), /*drawEveryFrame=*/true);
    world.AddSystem(&everyFrame);
    world.StepFrames(4);
    EXPECT_EQ(everyFrame.DrawCount(), 4);
    EXPECT_EQ(render.DrawCount(), 0);
    EXPECT_EQ(RenderSystem::Current(), &everyFrame);
    world.RemoveSystem(&everyFrame);
}

TEST_F(RenderSystemTest, EndOfFrameCaptureSeesThisFramesState) {
    auto* r = AddSprite("Mover", MakeSprite(SolidImage(10, 10, kRed)));
    // Moves the sprite, waits for the end of the frame, then captures. The picture must show the
    // new place, although nothing asked for this frame to be drawn.
    struct Shooter : Component {
        SpriteRenderer* target;
        Image shot;
        bool ok = false;
        Routine Shoot() {
            target->GetTransform().SetPosition({2.0f, 0.0f, 0.0f});  // moved in this frame
            co_await WaitEndOfFrame();
            ok = ScreenCapture::CaptureAsImage(shot);
        }
    };
    // These frames draw nothing, so the single draw counted below is the capture's own.
    world.StepFrames(3);
    auto* s = world.CreateObject("Shooter")->AddComponent<Shooter>();
    s->target = r;
    s->StartRoutine(s->Shoot());
    world.Step();
    ASSERT_TRUE(s->ok);
    EXPECT_EQ(render.DrawCount(), 1);
    ASSERT_EQ(s->shot.channels, 3);
    ASSERT_EQ(s->shot.width, kSize);
    ASSERT_EQ(s->shot.height, kSize);
    // PixelAt reads the fixture's frame, so the captured image is put there first.
    frame = s->shot;
    // Two units right of the centre is 20 pixels, so this samples pixel (52, 32). The old place
    // must be black.
    EXPECT_TRUE(Near(PixelAt({2.0f, 0.0f}), kRed));
    EXPECT_TRUE(Near(PixelAt({0.0f, 0.0f}), kBlack));
}

TEST_F(RenderSystemTest, DirtyAreaIsUploadedAgain) {
    // Mirrored, so that SDL draws it from the uploaded copy (upright copies into the headless
    // frame are blitted from the pixels themselves): texel column x shows at 41 - x.
    auto* r = AddSprite("Canvas", MakeSprite(SolidImage(20, 20, kRed)));
    r->GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    auto at = [](int x) { return 63 - x; };
    Redraw();
    ASSERT_TRUE(Near(Pixel(at(25), 32), kRed));
    Texture& tex = *r->sprite->GetTexture();
    ASSERT_NE(tex.gpuHandle, nullptr);
    ASSERT_FALSE(tex.dirty);

    // Paint the whole texture blue but mark only its left half: only that half changes on screen.
    tex.MutablePixels().Fill({0, 0, 255, 255});
    tex.MarkDirty({0, 0, 10, 20});
    Redraw();
    EXPECT_TRUE(Near(Pixel(at(25), 32), kBlue));
    EXPECT_TRUE(Near(Pixel(at(39), 32), kRed)) << "outside the dirty area the uploaded copy stays";

    tex.MarkDirty({10, 5, 4, 4});
    tex.MarkDirty({15, 10, 5, 5});  // two marks join into one area
    Redraw();
    EXPECT_TRUE(Near(Pixel(at(39), 32), kBlue));
    EXPECT_TRUE(Near(Pixel(at(33), 23), kRed)) << "rows 0..4 of the right half were never marked";

    // New pixels of another layout (RGB) make a new GPU copy.
    tex.MutablePixels() = SolidImage(20, 20, kGreen).WithChannels(3);
    tex.MarkDirty();
    Redraw();
    EXPECT_TRUE(Near(Pixel(at(25), 32), kGreen));
    EXPECT_TRUE(Near(Pixel(at(33), 23), kGreen));
}

TEST_F(RenderSystemTest, ArtDrawnScaledLooksTheSameFromTheScaledCopyAndFollowsNewPixels) {
    // A 10 x 10 texture shown at 20 x 20 px: red with a transparent right half.
    Image img = SolidImage(10, 10, kRed);
    for (int y = 0; y < 10; ++y) {
        // Changes alpha alone. The hidden texels stay red, so a scaled copy that lost its alpha
        // would show red at pixel 39.
        for (int x = 5; x < 10; ++x) img.At(x, y)[3] = 0;
    }
    auto* r = AddSprite("Scaled", MakeSprite(std::move(img)));
    // At scale 2 each texel is 2 pixels wide and the sprite covers pixels 22 to 41. Pixel 24 is
    // texel 1, opaque; pixel 39 is texel 8, transparent; pixel 45 lies outside.
    r->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    for (int draw = 0; draw < 4; ++draw) {  // the first draws scale, later ones use the copy
        SCOPED_TRACE("draw " + std::to_string(draw));
        Redraw();
        EXPECT_TRUE(Near(Pixel(24, 32), kRed));
        EXPECT_TRUE(Near(Pixel(39, 32), kBlack));
        EXPECT_TRUE(Near(Pixel(45, 32), kBlack));
    }
    // New pixels show at once, also in the scaled drawing.
    Texture& tex = *r->sprite->GetTexture();
    tex.MutablePixels().Fill({0, 0, 255, 255});
    tex.MarkDirty();
    // Repeated so that both a fresh scaling and a kept copy of the new pixels are looked at.
    for (int draw = 0; draw < 3; ++draw) {
        SCOPED_TRACE("after the change, draw " + std::to_string(draw));
        Redraw();
        EXPECT_TRUE(Near(Pixel(24, 32), kBlue));
        EXPECT_TRUE(Near(Pixel(39, 32), kBlue));
    }
    // Another texture in its place is drawn, not a copy kept for the old one.
    r->sprite = MakeSprite(SolidImage(10, 10, kGreen));
    Redraw();
    // The second draw gives a copy kept from the old texture another chance to show up wrongly.
    Redraw();
    EXPECT_TRUE(Near(Pixel(39, 32), kGreen));
}

TEST_F(RenderSystemTest, TextureOutlivesItsBackendAndMovesToAnother) {
    auto tex = std::make_shared<Texture>(SolidImage(20, 20, kRed));
    auto* r = AddSprite("Shared", Sprite::Create(tex, {.pixelsPerUnit = 10.0f}));
    {
        // Not added to the world, so it is told to draw directly. Its destructor at the end of the
        // block must clear the texture's gpuHandle, or the next backend would find a handle to
        // something already freed.
        RenderSystem other(MakeSoftwareBackend(32, 32), false);
        other.RequestFrame();
        other.EnsureDrawn();
        EXPECT_NE(tex->gpuHandle, nullptr);
    }
    EXPECT_EQ(tex->gpuHandle, nullptr) << "the backend let go of its copies";
    // Screen is shared, and the other system's frame was 32 x 32, so the fixture's size is set
    // before it draws again.
    Screen::SetSize(kSize, kSize);
    Redraw();
    EXPECT_TRUE(Near(Pixel(32, 32), kRed));
    // The sprite holds a reference to the texture too, so both must be dropped before it is freed.
    r->sprite.reset();
    tex.reset();  // freed with a live backend: no leak, no crash
    Redraw();
    EXPECT_TRUE(Near(Pixel(32, 32), kBlack));
}

TEST_F(RenderSystemTest, ClipsIntersectAndEmptyClipsDrawNothing) {
    auto* d = world.CreateObject("Quads")->AddComponent<QuadDrawer>();
    // The whole view: 64 pixels at 10 per unit is 6.4 units, centred on the origin.
    const Rect full{-3.2f, -3.2f, 6.4f, 6.4f};
    d->clips = {{-2.0f, -2.0f, 4.0f, 4.0f}, {0.0f, 0.0f, 3.0f, 3.0f}, {2.5f, 2.5f, 1.0f, 1.0f}};
    // Three clips are pushed and three popped. The third item pops its own clip and the first
    // item's, which had stayed in force since then, so the blue quad is drawn unclipped.
    d->items = {
        {full, Color::Hex(0xFF0000), 1, 0},     // red inside clip 0
        {full, Color::Hex(0x00FF00), 1, 1},     // green inside clip 0 and 1 = (0,0)..(2,2)
        {full, Color::Hex(0xFFFFFF), 1, 2},     // clip 2 lies outside clip 0: draws nothing
        {{-3.2f, -3.2f, 0.6f, 0.6f}, Color::Hex(0x0000FF), 0, 0},  // no clip left: a corner
    };
    Redraw();
    EXPECT_TRUE(Near(PixelAt({-1.0f, -1.0f}), kRed));
    EXPECT_TRUE(Near(PixelAt({1.0f, 1.0f}), kGreen));
    // Lies inside clip 2 but outside clip 0. White here would mean that a new clip replaces the
    // outer one instead of being cut by it.
    EXPECT_TRUE(Near(PixelAt({2.9f, 2.9f}), kBlack));
    EXPECT_TRUE(Near(PixelAt({-2.5f, 0.0f}), kBlack));
    EXPECT_TRUE(Near(PixelAt({-3.0f, -3.0f}), kBlue));
}

TEST(TextureCacheTest, LoadsArtByNameFromSearchPaths) {
    TempFolder tmp;
    const std::filesystem::path dir = tmp.Path();
    std::filesystem::create_directories(dir / "ui");
    // 4 x 2: the left two columns opaque red, the right two fully transparent black.
    Image img(4, 2, 4, "dot");
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = x < 2 ? 255 : 0, p[1] = 0, p[2] = 0, p[3] = x < 2 ? 255 : 0;
        }
    }
    std::string bytes;
    ASSERT_TRUE(EncodePng(img, bytes));
    std::ofstream(dir / "ui" / "dot.png", std::ios::binary) << bytes;
    // A real image one level above the search path, so "../secret" would find it. A null result
    // for that name must come from refusing the name, not from a missing file.
    std::ofstream(dir / "secret.png", std::ios::binary) << bytes;

    TextureCache::Clear();
    Log::SetCapture(true);
    EXPECT_EQ(TextureCache::Get("ui/dot"), nullptr);  // not on any path yet; the miss is not kept
    TextureCache::AddSearchPath((dir / "ui").string());
    // The same folder again, this time with a trailing slash; lookups must work with either form.
    TextureCache::AddSearchPath((dir / "ui").string() + "/");
    auto tex = TextureCache::Get("dot");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(TextureCache::Get("dot"), tex) << "loaded once";
    EXPECT_EQ(tex->Name(), "dot");
    EXPECT_EQ(tex->Width(), 4);
    // The invisible pixel next to the red ones took their colour; the one further off did not.
    EXPECT_EQ(tex->Pixels().At(2, 0)[0], 255);
    EXPECT_EQ(tex->Pixels().At(2, 0)[3], 0);
    // Column 3 has only transparent neighbours, so it keeps its black. Column 2 touches the red
    // and takes its colour, while its alpha stays 0.
    EXPECT_EQ(tex->Pixels().At(3, 0)[0], 0);

    for (const char* bad : {"../secret", "/etc/passwd", "ui/../../secret", ""}) {
        EXPECT_EQ(TextureCache::Get(bad), nullptr) << bad;
    }
    EXPECT_NE(Log::Captured().find("refusing art name '../secret'"), std::string::npos);
    EXPECT_NE(Log::Captured().find("no art named 'ui/dot'"), std::string::npos);

    // Art can be put in under a name with no file behind it, and Get returns that same object.
    auto put = std::make_shared<Texture>(SolidImage(2, 2, kGreen));
    TextureCache::Put("made", put);
    EXPECT_EQ(TextureCache::Get("made"), put);
    Log::SetCapture(false);
    TextureCache::Clear();
}

TEST(TextureCacheTest, PreloadedArtIsDecodedOnceOffTheCallersThread) {
    const auto dir = std::filesystem::temp_directory_path() / ("lumetta_preload_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string bytes;
    ASSERT_TRUE(EncodePng(SolidImage(3, 3, kBlue), bytes));
    const std::vector<std::string> names{"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7"};
    for (const std::string& n : names) std::ofstream(dir / (n + ".png"), std::ios::binary) << bytes;

    TextureCache::Clear();
    TextureCache::AddSearchPath(dir.string());
    Log::ClearCaptured();
    Log::SetCapture(true);
    TextureCache::Preload(names);
    TextureCache::Preload({"p0", "missing", "../secret"});  // queued once; unsafe names never queued
    // Asked for while queued or being decoded: the same texture either way, decoded once.
    auto last = TextureCache::Get("p7");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Width(), 3);
    TextureCache::WaitForPreloads();
    for (const std::string& n : names) {
        ASSERT_TRUE(TextureCache::IsLoaded(n)) << n << " was decoded by the worker";
        auto t = TextureCache::Get(n);
        ASSERT_NE(t, nullptr) << n;
        EXPECT_EQ(TextureCache::Get(n), t);
        EXPECT_EQ(t->Pixels().At(1, 1)[2], 255);
    }
    EXPECT_EQ(TextureCache::Get("p7"), last);
    EXPECT_EQ(TextureCache::Get("missing"), nullptr);
    EXPECT_NE(Log::Captured().find("no art named 'missing'"), std::string::npos);
    EXPECT_EQ(Log::Captured().find("secret"), std::string::npos);
    Log::SetCapture(false);
    TextureCache::Clear();  // waits for a decode under way
    EXPECT_FALSE(TextureCache::IsLoaded("p0"));

    // Decoding ahead stops at the preload budget (the names past it come when asked for), and
    // starts again once what was decoded ahead is asked for.
    TextureCache::AddSearchPath(dir.string());
    TextureCache::SetPreloadBudget(1);  // one texture decoded ahead is already over
    TextureCache::Preload({"p0"});
    TextureCache::WaitForPreloads();
    EXPECT_EQ(TextureCache::AheadBytes(), 36u) << "3 x 3 RGBA";
    TextureCache::Preload({"p1", "p2"});
    TextureCache::WaitForPreloads();
    EXPECT_FALSE(TextureCache::IsLoaded("p1"));
    EXPECT_FALSE(TextureCache::IsLoaded("p2"));
    ASSERT_NE(TextureCache::Get("p0"), nullptr);
    EXPECT_EQ(TextureCache::AheadBytes(), 0u) << "asked for: no longer ahead";
    ASSERT_NE(TextureCache::Get("p2"), nullptr) << "decoded when asked for";
    TextureCache::Preload({"p1"});
    TextureCache::WaitForPreloads();
    EXPECT_TRUE(TextureCache::IsLoaded("p1"));
    // Decoded ahead, it is spared by the keep budget until asked for or the next scene is built.
    TextureCache::SetKeepBudget(0);
    TextureCache::Trim();
    EXPECT_TRUE(TextureCache::IsLoaded("p1")) << "waiting for its first use";
    EXPECT_FALSE(TextureCache::IsLoaded("p2")) << "asked for, then free";
    TextureCache::Trim(/*sceneChanged=*/true);
    EXPECT_FALSE(TextureCache::IsLoaded("p1"));
    TextureCache::Clear();
    std::filesystem::remove_all(dir);
}

// Art nothing holds any more stays cached within a budget, the least recently used going first;
// art still held never goes, nor counts.
TEST_F(RenderSystemTest, ArtNothingHoldsIsKeptWithinABudgetLeastRecentlyUsedFirst) {
    TextureCache::Clear();
    for (const char* name : {"old", "newer", "held", "preloaded"}) {
        TextureCache::Put(name, std::make_shared<Texture>(SolidImage(8, 8, kRed)));  // 256 bytes each
    }
    auto* a = AddSprite("A", Sprite::Create(TextureCache::Get("old"), {.pixelsPerUnit = 10.0f}));
    Redraw();  // "old" drawn (a GPU copy: 512 bytes now)
    a->sprite = Sprite::Create(TextureCache::Get("newer"), {.pixelsPerUnit = 10.0f});
    Redraw();
    auto* held = AddSprite("B", Sprite::Create(TextureCache::Get("held"), {.pixelsPerUnit = 10.0f}), {2.0f, 0.0f, 0.0f});
    Redraw();
    a->sprite.reset();  // "old" and "newer" are free now, "newer" used more recently
    TextureCache::Preload({"preloaded"});  // asked for just now
    EXPECT_EQ(TextureCache::KeptBytes(), 512u + 512u + 256u);
    struct Row {
        size_t budget;
        std::vector<const char*> kept, gone;
    };
    for (const Row& row : {Row{4096, {"old", "newer", "preloaded", "held"}, {}},
                           Row{800, {"newer", "preloaded", "held"}, {"old"}},
                           Row{300, {"preloaded", "held"}, {"newer"}}, Row{0, {"held"}, {"preloaded"}}}) {
        SCOPED_TRACE("budget " + std::to_string(row.budget));
        TextureCache::SetKeepBudget(row.budget);
        TextureCache::Trim();
        for (const char* name : row.kept) EXPECT_TRUE(TextureCache::IsLoaded(name)) << name;
        for (const char* name : row.gone) EXPECT_FALSE(TextureCache::IsLoaded(name)) << name;
        EXPECT_LE(TextureCache::KeptBytes(), row.budget);
    }
    Redraw();
    EXPECT_TRUE(Near(PixelAt({2.0f, 0.0f}), kRed)) << "held art still draws";
    held->sprite.reset();
    TextureCache::Clear();
}

// Draw calls as a GPU batches them: one per run of quads that share a texture and a clip, the
// same count headless; frames not drawn count none.
TEST_F(RenderSystemTest, DrawCallsAreRunsOfOneTextureAndOneClip) {
    struct Drawer : Renderable {
        std::string items;  // a letter: a quad of that texture ('-' flat), '|': a new clip
        std::map<char, std::shared_ptr<Texture>> textures;
        void Draw(RenderContext& ctx) override {
            int clips = 0;
            for (char c : items) {
                if (c == '|') {
                    ctx.PushClip({-3.0f + 0.1f * float(clips++), -3.0f, 6.0f, 6.0f});
                    continue;
                }
                const Texture* t = c == '-' ? nullptr : textures.at(c).get();
                ctx.DrawQuad(t, {}, {Vector3{-1, -1}, Vector3{1, -1}, Vector3{1, 1}, Vector3{-1, 1}}, Color::White());
            }
            while (clips-- > 0) ctx.PopClip();
        }
    };
    auto* d = world.CreateObject("Quads")->AddComponent<Drawer>();
    for (char c : {'A', 'B'}) d->textures[c] = std::make_shared<Texture>(SolidImage(4, 4, kRed));
    FrameStats stats;
    world.SetFrameStats(&stats);
    struct Row {
        const char* items;
        int calls;
    };
    for (const Row& row : {Row{"", 0}, Row{"AAA", 1}, Row{"AAB", 2}, Row{"ABA", 3}, Row{"--A-", 3}, Row{"A|A", 2},
                           Row{"A|A|AA", 3}}) {
        d->items = row.items;
        Redraw();
        EXPECT_EQ(render.Backend().DrawCalls(), row.calls) << row.items;
        EXPECT_EQ(stats.Frames().back().drawCalls, row.calls) << row.items;
    }
    world.Step();  // not asked to be drawn
    EXPECT_EQ(stats.Frames().back().drawCalls, 0);
    world.SetFrameStats(nullptr);
}

namespace {

// Keeps the quads it is given.
struct RecordingBackend : RenderBackend {
    std::vector<std::array<Vertex, 4>> quads;
    void BeginFrame(Color) override { quads.clear(); }
    void DrawQuad(const Texture*, const std::array<Vertex, 4>& quad) override { quads.push_back(quad); }
    void SetClip(RectInt) override {}
    bool ReadPixels(Image&, RectInt) override { return false; }
    void Present() override {}
    [[nodiscard]] int Width() const override { return RenderFixture::kSize; }
    [[nodiscard]] int Height() const override { return RenderFixture::kSize; }
};

// The texture position (u, v, 0..1) a point of the screen shows on an upright quad.
Vector2 UvAt(const std::array<RenderBackend::Vertex, 4>& q, Vector2 p) {
    const float tx = (p.x - q[0].screen.x) / (q[1].screen.x - q[0].screen.x);
    const float ty = (p.y - q[0].screen.y) / (q[3].screen.y - q[0].screen.y);
    return {q[0].uv.x + (q[1].uv.x - q[0].uv.x) * tx, q[0].uv.y + (q[3].uv.y - q[0].uv.y) * ty};
}

}  // namespace

// Quads far larger than the frame (a flash, a zoomed backdrop) reach the backend cut to the frame
// with a margin of whole texels, showing the same texels at every pixel; rotated quads are left
// to the rasteriser, which only visits the frame anyway.
TEST_F(RenderSystemTest, UprightQuadsAreCutToTheFrameShowingTheSameTexels) {
    const auto texture = std::make_shared<Texture>(SolidImage(20, 20, kRed));
    struct Row {
        const char* name;
        const Texture* texture;
        Rect world;  // units; the frame shows -3.2 .. 3.2
        QuadUv uv;
        bool cut;
    };
    const Row rows[] = {
        {"a textured quad 15 times the frame", texture.get(), {-45, -52, 100, 100}, {0, 0, 1, 1}, true},
        {"mirrored", texture.get(), {-60, -40, 100, 90}, {1, 1, 0, 0}, true},
        {"a piece of the texture", texture.get(), {-50, -50, 100, 100}, {0.25f, 0.1f, 0.75f, 0.6f}, true},
        {"a flat quad", nullptr, {-50, -50, 100, 100}, {}, true},
        {"inside the frame", texture.get(), {-2, -2, 4, 4}, {0, 0, 1, 1}, false},
        {"sticking out by less than a pixel", texture.get(), {-3.25f, -3.25f, 6.5f, 6.5f}, {0, 0, 1, 1}, false},
    };
    RecordingBackend backend;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RenderContext ctx(backend, *camera);
        backend.quads.clear();
        const Rect& w = row.world;
        const std::array<Vector3, 4> corners{Vector3{w.x, w.y}, Vector3{w.x + w.width, w.y},
                                             Vector3{w.x + w.width, w.y + w.height}, Vector3{w.x, w.y + w.height}};
        ctx.DrawQuad(row.texture, row.uv, corners, Color::White());
        ASSERT_EQ(backend.quads.size(), 1u);
        const auto& q = backend.quads[0];
        // What the whole quad would have been.
        std::array<RenderBackend::Vertex, 4> whole;
        for (size_t i = 0; i < 4; ++i) whole[i].screen = ctx.ToScreen(corners[i]);
        whole[0].uv = {row.uv.u0, row.uv.v1}, whole[1].uv = {row.uv.u1, row.uv.v1};
        whole[2].uv = {row.uv.u1, row.uv.v0}, whole[3].uv = {row.uv.u0, row.uv.v0};
        float minX = 1e9f, maxX = -1e9f;
        for (const auto& v : q) minX = std::min(minX, v.screen.x), maxX = std::max(maxX, v.screen.x);
        if (!row.cut) {
            for (size_t i = 0; i < 4; ++i) EXPECT_EQ(q[i].screen, whole[i].screen);
            continue;
        }
        const float texel = row.texture ? 1000.0f / (20.0f * std::abs(row.uv.u1 - row.uv.u0)) : 0.0f;  // px
        EXPECT_LE(maxX - minX, 64.0f + 6.0f * texel + 1e-2f) << "no more than the frame and a few texels";
        EXPECT_LE(minX, -2.0f * texel + 1e-2f) << "two texels to spare";
        EXPECT_GE(maxX, 64.0f + 2.0f * texel - 1e-2f);
        for (Vector2 p : {Vector2{0, 0}, Vector2{64, 64}, Vector2{10, 50}}) {
            const Vector2 a = UvAt(q, p), b = UvAt(whole, p);
            EXPECT_NEAR(a.x, b.x, 1e-4f);
            EXPECT_NEAR(a.y, b.y, 1e-4f);
        }
        if (row.texture) {
            for (const auto& v : q) {  // whole texels, so the edge clamp lies off the frame
                EXPECT_NEAR(v.uv.x * 20.0f, std::round(v.uv.x * 20.0f), 1e-3f);
                EXPECT_NEAR(v.uv.y * 20.0f, std::round(v.uv.y * 20.0f), 1e-3f);
            }
        }
    }
    // Rotated: as it is.
    RenderContext ctx(backend, *camera);
    backend.quads.clear();
    ctx.DrawQuad(texture.get(), {}, {Vector3{-50, -40}, Vector3{40, -50}, Vector3{50, 40}, Vector3{-40, 50}}, Color::White());
    ASSERT_EQ(backend.quads.size(), 1u);
    EXPECT_EQ(backend.quads[0][0].screen, ctx.ToScreen({-50, -40, 0}));
}

// A soft 16 x 16 texture magnified 60 times over the frame, partly off it: each pixel shows the
// bilinear mix of the texels the whole quad puts there.
TEST_F(RenderSystemTest, AQuadFarLargerThanTheFrameShowsItsTexels) {
    Image ramp(16, 16, 4);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = ramp.At(x, y);
            p[0] = uint8_t(x * 16), p[1] = uint8_t(y * 16), p[2] = 128, p[3] = 255;
        }
    }
    const Image reference = ramp;
    auto* r = AddSprite("Flash", MakeSprite(std::move(ramp)), {20.0f, -10.0f, 0.0f});
    r->GetTransform().SetLocalScale({60.0f, 60.0f, 1.0f});  // 16 x 16 texels over 960 x 960 px
    for (int draw = 0; draw < 3; ++draw) {
        Redraw();
        int worst = 0;
        for (int y = 0; y < kSize; y += 7) {
            for (int x = 0; x < kSize; x += 7) {
                // Texel coordinates of the pixel's centre on the whole quad (its left edge at
                // x = 32 + 10 * (20 - 48), its top at y = 32 - 10 * (-10 + 48)).
                const float tu = (float(x) + 0.5f - (32.0f + 10.0f * (20.0f - 48.0f))) / 60.0f - 0.5f;
                const float tv = (float(y) + 0.5f - (32.0f - 10.0f * (-10.0f + 48.0f))) / 60.0f - 0.5f;
                const int ix = std::clamp(int(std::floor(tu)), 0, 14), iy = std::clamp(int(std::floor(tv)), 0, 14);
                const float fx = std::clamp(tu - float(ix), 0.0f, 1.0f), fy = std::clamp(tv - float(iy), 0.0f, 1.0f);
                for (int c = 0; c < 2; ++c) {
                    const float top = float(reference.At(ix, iy)[c]) * (1 - fx) + float(reference.At(ix + 1, iy)[c]) * fx;
                    const float bottom = float(reference.At(ix, iy + 1)[c]) * (1 - fx) + float(reference.At(ix + 1, iy + 1)[c]) * fx;
                    worst = std::max(worst, std::abs(Pixel(x, y)[c] - int(std::lround(top * (1 - fy) + bottom * fy))));
                }
            }
        }
        EXPECT_LE(worst, 2) << "draw " << draw;
    }
}

// Two half-transparent quads that share an edge on a pixel centre, one copied as a rectangle
// (whole texels) and one sampled by our quad loop (a piece of a texel): every pixel along the
// edge is covered once, neither left out nor blended twice, whichever side each lies on and
// whichever way their texture runs.
TEST_F(RenderSystemTest, QuadsSharingAnEdgeOnAPixelCentreMeetExactly) {
    auto white = std::make_shared<Texture>(SolidImage(8, 8, {255, 255, 255}));
    struct Drawer : Renderable {
        const Texture* texture = nullptr;
        bool vertical = true;    // the shared edge runs up and down (else across)
        bool copiedFirst = true; // the rectangle copy lies left of (above) the sampled quad
        bool mirrored = false;
        void Draw(RenderContext& ctx) override {
            const QuadUv whole{0, 0, 1, 1}, piece{0.1f, 0.1f, 0.7f, 0.7f};
            // The edge at x = 32.5 px (y = 32.5 px): 0.05 units right of (below) the centre.
            const float e = vertical ? 0.05f : -0.05f;
            for (int i = 0; i < 2; ++i) {
                QuadUv uv = (i == 0) == copiedFirst ? whole : piece;
                if (mirrored) std::swap(uv.u0, uv.u1), std::swap(uv.v0, uv.v1);
                const bool first = i == 0;
                const Rect r = vertical ? Rect{first ? -2.0f : e, -2.0f, first ? 2.0f + e : 2.0f - e, 4.0f}
                                        : Rect{-2.0f, first ? e : -2.0f, 4.0f, first ? 2.0f - e : 2.0f + e};
                ctx.DrawQuad(texture, uv, {Vector3{r.x, r.y}, Vector3{r.x + r.width, r.y},
                                           Vector3{r.x + r.width, r.y + r.height}, Vector3{r.x, r.y + r.height}},
                             {1, 1, 1, 0.5f});
            }
        }
    };
    auto* d = world.CreateObject("Pair")->AddComponent<Drawer>();
    d->texture = white.get();
    for (bool vertical : {true, false}) {
        for (bool copiedFirst : {true, false}) {
            for (bool mirrored : {false, true}) {
                SCOPED_TRACE(std::string(vertical ? "vertical" : "horizontal") + (copiedFirst ? ", copy first" : ", copy second") +
                             (mirrored ? ", mirrored" : ""));
                d->vertical = vertical, d->copiedFirst = copiedFirst, d->mirrored = mirrored;
                Redraw();
                for (int i = 20; i < 44; ++i) {
                    const Rgb p = vertical ? Pixel(i, 32) : Pixel(32, i);
                    ASSERT_TRUE(Near(p, {128, 128, 128}, 3)) << "pixel " << i << " across the edge";
                }
            }
        }
    }
}

// Headless (SDL's software renderer) art from a file keeps one copy of its pixels once drawn, the
// renderer's: it still draws upright, turned and scaled from that copy, unless the game reads its
// pixels (KeepPixelsOf), and art made at run time keeps its own.
TEST_F(RenderSystemTest, DrawnArtFromAFileKeepsOnlyTheRenderersCopyUnlessItsPixelsAreRead) {
    TempFolder tmp;
    // 20 x 20: red left half, green right half.
    Image img(20, 20, 4, "halves");
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = x < 10 ? 255 : 0, p[1] = x < 10 ? 0 : 255, p[2] = 0, p[3] = 255;
        }
    }
    std::string bytes;
    ASSERT_TRUE(EncodePng(img, bytes));
    std::ofstream(std::filesystem::path(tmp.Path()) / "halves.png", std::ios::binary) << bytes;
    std::ofstream(std::filesystem::path(tmp.Path()) / "read.png", std::ios::binary) << bytes;
    TextureCache::Clear();
    TextureCache::AddSearchPath(tmp.Path());
    TextureCache::KeepPixelsOf("read");
    auto* upright = AddSprite("Upright", MakeSprite(SolidImage(2, 2, kBlack)), {-1.6f, 0.0f, 0.0f});
    upright->sprite = Sprite::Create(TextureCache::Get("halves"), {.pixelsPerUnit = 10.0f});
    auto* turned = AddSprite("Turned", Sprite::Create(TextureCache::Get("read"), {.pixelsPerUnit = 10.0f}), {1.6f, 0.0f, 0.0f});
    turned->GetTransform().SetLocalRotation(175.0f);  // turned (our quad loop draws it), its red half on the right
    auto made = std::make_shared<Texture>(img);
    auto* scaled = AddSprite("Scaled", Sprite::Create(made, {.pixelsPerUnit = 10.0f}), {0.0f, 2.2f, 0.0f});
    scaled->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    for (int draw = 0; draw < 5; ++draw) {  // the scaled copy arrives on the way
        SCOPED_TRACE("draw " + std::to_string(draw));
        Redraw();
        EXPECT_TRUE(Near(PixelAt({-2.3f, 0.0f}), kRed));
        EXPECT_TRUE(Near(PixelAt({-0.9f, 0.0f}), kGreen));
        EXPECT_TRUE(Near(PixelAt({0.9f, 0.0f}), kGreen));
        EXPECT_TRUE(Near(PixelAt({2.3f, 0.0f}), kRed));
        EXPECT_TRUE(Near(PixelAt({-0.3f, 2.2f}), kRed));
        EXPECT_TRUE(Near(PixelAt({0.3f, 2.2f}), kGreen));
    }
    EXPECT_TRUE(upright->sprite->GetTexture()->PixelsReleased());
    EXPECT_FALSE(turned->sprite->GetTexture()->PixelsReleased()) << "the game reads it";
    EXPECT_FALSE(made->PixelsReleased());
    upright->sprite.reset();
    turned->sprite.reset();
    TextureCache::Clear();
}

// Small art from files shares atlas pages, so quads of two such pieces make one draw call (the
// count a GPU would have; headless places them the same way). A piece's place is free again
// when its art goes, even art that was only ever drawn where it covered no pixel.
TEST_F(RenderSystemTest, SmallArtFromFilesSharesAPageAndItsPlaceGoesWithIt) {
    struct Drawer : Renderable {
        std::vector<const Texture*> quads;
        float side = 1.0f;  // a tiny one around the frame's centre, a pixel corner: no pixel centre covered
        void Draw(RenderContext& ctx) override {
            for (const Texture* t : quads) {
                ctx.DrawQuad(t, {}, {Vector3{-side, -side}, Vector3{side, -side}, Vector3{side, side}, Vector3{-side, side}},
                             Color::White());
            }
        }
    };
    TempFolder tmp;
    std::string bytes;
    ASSERT_TRUE(EncodePng(SolidImage(256, 256, kRed), bytes));  // the largest art placed on a page
    const std::string path = (std::filesystem::path(tmp.Path()) / "piece.png").string();
    std::ofstream(path, std::ios::binary) << bytes;
    auto* d = world.CreateObject("Quads")->AddComponent<Drawer>();
    // Made first, so that none of the art let go below leaves its address to them.
    auto a = Texture::Load(path), b = Texture::Load(path);
    ASSERT_TRUE(a && b);
    std::vector<std::shared_ptr<Texture>> gone;  // more than the pages hold (nine such pieces each, four pages)
    for (int i = 0; i < 40; ++i) gone.push_back(Texture::Load(path));
    d->side = 1e-3f;
    for (const auto& t : gone) d->quads.push_back(t.get());
    Redraw();
    d->quads.clear();
    gone.clear();
    d->side = 1.0f;
    d->quads = {a.get(), b.get(), a.get(), b.get()};
    Redraw();
    EXPECT_EQ(render.Backend().DrawCalls(), 1) << "both on one page";
    EXPECT_TRUE(Near(PixelAt({0.0f, 0.0f}), kRed));
    d->quads.clear();
}

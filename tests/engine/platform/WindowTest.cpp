// The window's event translation and drawing, on SDL's "dummy" video driver: a real SDL window
// and renderer with no display behind them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

using namespace Engine;

namespace {

// Feeds made-up SDL events to a Window and checks what comes out in Input, Screen and World, then
// reads drawn pixels back through a RenderSystem. Events go into SDL's queue and take effect at
// the next window.Input(), or at world.Step() where the window was added as a system. The fixture
// picks the dummy video driver before a test opens its window, and puts the variable back
// afterwards. Input and Screen are static state shared by the whole process, so they are reset
// between tests.
struct WindowTest : ::testing::Test {
    std::string savedDriver;
    // Tells a variable that was not set from one set to an empty value, so the destructor knows
    // whether to restore or to unset it.
    bool hadDriver = false;
    WindowTest() {
        if (const char* d = std::getenv("SDL_VIDEODRIVER")) {
            hadDriver = true;
            // Copied, since the setenv below may invalidate the pointer getenv returned.
            savedDriver = d;
        }
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Input::Reset();
    }
    ~WindowTest() override {
        if (hadDriver) {
            setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
        Input::Reset();
        Screen::SetSize(540, 960);
    }
    // Motion and button events use different members of the SDL_Event union, so the type decides
    // which one is filled. A `which` of SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a
    // touch.
    static void PushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    // x and y are fractions of the window from 0 to 1, as SDL reports touches, not pixels. The
    // touch device is the same for every finger, so only the finger id tells them apart.
    static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
};

}  // namespace

TEST_F(WindowTest, PointerEventsBecomeTheFramesInput) {
    World world;
    Window window(world, {.width = 100, .height = 200});
    ASSERT_TRUE(window.IsOpen());
    EXPECT_EQ(Screen::Width(), 100);
    EXPECT_EQ(Screen::Height(), 200);

    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    PushMouse(SDL_MOUSEMOTION, 15, 25);
    window.Input();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    // Both events were taken in by one Input call: the press still shows as this frame's, while
    // the position is that of the later motion.
    EXPECT_EQ(Input::MousePosition(), (Vector2{15, 25}));

    PushMouse(SDL_MOUSEBUTTONUP, 30, 40, SDL_TOUCH_MOUSEID);  // made up from a touch: skipped
    window.Input();
    EXPECT_FALSE(Input::GetMouseButtonDown());
    // Still held: had the touch-made release counted, the button would be up here.
    EXPECT_TRUE(Input::GetMouseButton());
    PushMouse(SDL_MOUSEBUTTONUP, 30, 40);
    window.Input();
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_EQ(Input::MousePosition(), (Vector2{30, 40}));

    // The first finger is the pointer; a second one is ignored until the first lifts.
    PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
    PushFinger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
    window.Input();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    // 0.5 of 100 and 0.25 of 200 give (50, 50). The second finger's motion to 0.8 came later in
    // the queue and would have given (80, 160).
    EXPECT_EQ(Input::MousePosition(), (Vector2{50, 50}));
    PushFinger(SDL_FINGERUP, 8, 0.8f, 0.8f);
    window.Input();
    EXPECT_FALSE(Input::GetMouseButtonUp());
    PushFinger(SDL_FINGERUP, 7, 0.1f, 0.1f);
    window.Input();
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_EQ(Input::MousePosition(), (Vector2{10, 20}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window.Input();
    EXPECT_TRUE(world.QuitRequested());
}

TEST_F(WindowTest, WindowRendererDrawsAndReadsBackItsFrame) {
    World world;
    Window window(world, {.width = 64, .height = 64});
    ASSERT_TRUE(window.IsOpen());
    auto backend = window.MakeBackend();
    ASSERT_NE(backend, nullptr);
    // Declared after the window, so the backend it owns is destroyed before the window that made
    // it.
    RenderSystem render(std::move(backend), /*drawEveryFrame=*/true);
    world.AddSystem(&window);
    world.AddSystem(&render);
    GameObject* cam = world.CreateObject("Cam");
    cam->SetTag("MainCamera");
    // Half the view's height: 6.4 units over 64 pixels make 10 pixels per unit. The 20-texel
    // sprite at 10 texels per unit is 2 units wide and covers about pixels 22 to 41, so (32, 32)
    // is green and (2, 2) is not.
    cam->AddComponent<Camera>()->orthographicSize = 3.2f;
    Image img(20, 20, 4);
    img.Fill({0, 255, 0, 255});
    auto* r = world.CreateObject("Square")->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(std::make_shared<Texture>(std::move(img)), {.pixelsPerUnit = 10.0f});

    // Reads the frame from inside the loop, at its end. The draw count of 2 after two frames shows
    // that these reads cause no further drawing.
    struct Reader : FrameSystem {
        RenderSystem* render;
        Image frame;
        bool ok = false;
        void EndOfFrame() override { ok = render->ReadFrame(frame); }
    } reader;
    reader.render = &render;
    world.AddSystem(&reader);
    world.StepFrames(2);
    EXPECT_EQ(render.DrawCount(), 2);
    ASSERT_TRUE(reader.ok);
    ASSERT_EQ(reader.frame.width, 64);
    const uint8_t* centre = reader.frame.At(32, 32);
    EXPECT_EQ(centre[1], 255);
    EXPECT_EQ(centre[0], 0);
    const uint8_t* corner = reader.frame.At(2, 2);
    EXPECT_EQ(corner[1], 0);
    // The world was declared first and so outlives these systems; they are taken out before they
    // are destroyed, to leave it no dangling pointers.
    world.RemoveSystem(&reader);
    world.RemoveSystem(&render);
    world.RemoveSystem(&window);
}

TEST(HeadlessPlatformTest, TurnsPushedEventsIntoTheFrameAndKeepsTheSize) {
    World world;
    HeadlessPlatform platform(1080, 1920);
    world.AddSystem(&platform);
    Input::Reset();
    // A size unlike the platform's, so the check below passes only if the step sets it.
    Screen::SetSize(10, 10);
    // Press and release both fall before one step, and neither may swallow the other: the frame
    // reports down and up together.
    Input::PushPress({100, 200});
    Input::PushRelease({100, 200});
    world.Step();
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButtonUp());
    world.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown());
    EXPECT_FALSE(Input::GetMouseButtonUp());
    world.RemoveSystem(&platform);
    Input::Reset();
    Screen::SetSize(540, 960);
}

// The portrait frame inside windows of every shape: its place, where the mouse lands in it, and
// what is drawn inside and beside it, on a real window and on the headless platform alike.
TEST_F(WindowTest, WideWindowsKeepTheWholePortraitFrameCentredWithTheMouseMappedIntoIt) {
    struct Row {
        const char* shape;
        int w, h;
        RectInt frame;
    };
    // A window narrower than 9:16 is used whole; a wider one keeps its height and gets a frame of
    // height * 9 / 16, centred. For 400 x 300 that is 168.75, rounded to 169, and the left edge is
    // (400 - 169) / 2 = 115.5, cut to 115.
    const Row rows[] = {
        {"tall", 100, 300, {0, 0, 100, 300}},
        {"9:16", 180, 320, {0, 0, 180, 320}},
        {"3:4", 240, 320, {30, 0, 180, 320}},
        {"landscape", 400, 300, {115, 0, 169, 300}},
        {"landscape 900x700", 900, 700, {253, 0, 394, 700}},
    };
    const Color kBackground = Color::Hex(0x3366CC);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.shape);
        EXPECT_EQ(Screen::FitFrame(r.w, r.h), r.frame);
        {
            World world;
            HeadlessPlatform headless(r.w, r.h);
            world.AddSystem(&headless);
            world.Step();
            EXPECT_EQ(Screen::Frame(), r.frame) << "headless sizes follow the same rule";
            EXPECT_EQ(Screen::Width(), r.frame.width);
            world.RemoveSystem(&headless);
        }
        World world;
        Window window(world, {.width = r.w, .height = r.h, .accelerated = false});
        ASSERT_TRUE(window.IsOpen());
        EXPECT_EQ(Screen::Frame(), r.frame);
        EXPECT_EQ(Screen::WindowWidth(), r.w);

        // The mouse in window points -> pixels of the frame: its corner is (0, 0), the window's
        // centre is the frame's centre, a press on the backdrop lands left of the frame.
        PushMouse(SDL_MOUSEMOTION, r.frame.x, 0);
        window.Input();
        EXPECT_EQ(Input::MousePosition(), (Vector2{0, 0}));
        PushMouse(SDL_MOUSEBUTTONDOWN, r.w / 2, r.h / 2);
        window.Input();
        // One pixel of slack for the whole-number centre and offset: at 400 x 300 the mouse is at
        // 200 - 115 = 85, half the frame is 84.5.
        EXPECT_NEAR(Input::MousePosition().x, 0.5f * float(r.frame.width), 1.0f);
        EXPECT_NEAR(Input::MousePosition().y, 0.5f * float(r.frame.height), 1.0f);
        PushMouse(SDL_MOUSEBUTTONUP, 0, r.h / 2);
        window.Input();
        // Positions beside the frame are not clamped: at 400 x 300, window x 0 becomes -115.
        EXPECT_FLOAT_EQ(Input::MousePosition().x, -float(r.frame.x));
        PushFinger(SDL_FINGERDOWN, 3, 1.0f, 1.0f);
        window.Input();
        // The window's far corner, measured from the frame's: at 400 x 300 it is (285, 300),
        // beyond the frame's own width of 169.
        EXPECT_EQ(Input::MousePosition(), (Vector2{float(r.w - r.frame.x), float(r.h)}));
        PushFinger(SDL_FINGERUP, 3, 1.0f, 1.0f);
        window.Input();

        // Drawn: the camera's background fills exactly the frame; the sides are the backdrop.
        RenderSystem render(window.MakeBackend(), /*drawEveryFrame=*/true, FrameFit::Portrait);
        GameObject* cam = world.CreateObject("Cam");
        cam->AddComponent<Camera>()->backgroundColor = kBackground;
        Image whole, frame;
        // This RenderSystem is never added to the world and no step is run, so it is the read that
        // gets the frame drawn.
        ASSERT_TRUE(render.ReadWindow(whole));
        ASSERT_TRUE(render.ReadFrame(frame));
        ASSERT_EQ(whole.width, r.w);
        EXPECT_EQ(frame.width, r.frame.width);
        EXPECT_EQ(frame.height, r.frame.height);
        auto isBackground = [&](const Image& img, int x, int y) {
            const uint8_t* p = img.At(x, y);
            return p[0] == 0x33 && p[1] == 0x66 && p[2] == 0xCC;
        };
        EXPECT_TRUE(isBackground(whole, r.frame.x, 0));
        // The frame's last column and row; together with the pixels tested just beside the frame
        // it pins both edges to the pixel.
        EXPECT_TRUE(isBackground(whole, r.frame.x + r.frame.width - 1, r.h - 1));
        EXPECT_TRUE(isBackground(frame, 0, 0));
        if (r.frame.x > 0) {
            EXPECT_FALSE(isBackground(whole, r.frame.x - 1, r.h / 2));
            EXPECT_FALSE(isBackground(whole, r.frame.x + r.frame.width, r.h / 2));
            EXPECT_FALSE(isBackground(whole, 0, 0));
        }
        // Shut down while the render system and the window still exist, as both are destroyed
        // before the world.
        world.Shutdown();
    }
}

namespace {

// Only the event code is set. The data fields stay zero, so a size event pushed this way names no
// size.
void PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

void PushAppEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

}  // namespace

// Away is minimised, hidden or sent to the background, never a mere loss of focus; the window
// is kept as it was each time it goes away.
TEST_F(WindowTest, TheWorldPausesWhileTheAppIsAwayAndGoesOnWhenItIsBack) {
    World world;
    int kept = 0;
    // The callback counts in `kept`, which is declared before the window and so outlives it.
    Window window(world, {.width = 100, .height = 200, .onKeep = [&](const WindowState&) { ++kept; }});
    ASSERT_TRUE(window.IsOpen());
    world.AddSystem(&window);
    struct Row {
        const char* what;
        std::vector<Uint32> windowEvents;  // SDL_WINDOWEVENT_* (below 0x100) or SDL_APP_* types
        bool paused;
    };
    // One continuing story: each row starts from the state the rows before it left, so their order
    // matters. Hidden and minimised are tracked apart, which is why "shown" alone does not end the
    // pause after both were set.
    const Row rows[] = {
        {"focus lost", {SDL_WINDOWEVENT_FOCUS_LOST}, false},
        {"minimised", {SDL_WINDOWEVENT_MINIMIZED}, true},
        {"focus back while minimised", {SDL_WINDOWEVENT_FOCUS_GAINED}, true},
        {"restored", {SDL_WINDOWEVENT_RESTORED}, false},
        {"hidden", {SDL_WINDOWEVENT_HIDDEN}, true},
        {"shown", {SDL_WINDOWEVENT_SHOWN}, false},
        {"minimised and restored at once", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, false},
        {"a phone's app sent away", {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND}, true},
        {"about to come back", {SDL_APP_WILLENTERFOREGROUND}, true},
        {"back", {SDL_APP_DIDENTERFOREGROUND}, false},
        {"hidden, then minimised", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED}, true},
        {"shown but still minimised", {SDL_WINDOWEVENT_SHOWN}, true},
        {"maximised from the task bar", {SDL_WINDOWEVENT_MAXIMIZED}, false},
    };
    int aways = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Taken before the events, to tell a fresh pause from one that goes on.
        const bool was = world.IsPaused();
        for (Uint32 e : r.windowEvents) {
            if (e < 0x100) PushWindowEvent(static_cast<Uint8>(e));
            else PushAppEvent(e);
        }
        // The window has to take in events while the world is paused as well, or nothing could end
        // the pause.
        world.Step();
        EXPECT_EQ(world.IsPaused(), r.paused);
        // The state is kept once for each change from running to paused, not for each event. These
        // rows make four: minimised, hidden, the app sent away, and hidden then minimised.
        // Minimised and restored within one step counts as none.
        if (!was && r.paused) ++aways;
        EXPECT_EQ(kept, aways);
    }
    PushAppEvent(SDL_APP_TERMINATING);
    world.Step();
    EXPECT_TRUE(world.QuitRequested());
    world.RemoveSystem(&window);
}

TEST_F(WindowTest, KeysArriveByTheirNamesWithTheBackKeyAndEscapeBothMeaningBack) {
    World world;
    Window window(world, {.width = 100, .height = 200});
    ASSERT_TRUE(window.IsOpen());
    struct Row {
        SDL_Keycode key;
        const char* name;
        bool back;
    };
    // SDL's own key names with the spaces turned into underscores: "Left Shift" arrives as
    // "Left_Shift", so a name is a single word.
    const Row rows[] = {
        {SDLK_AC_BACK, "AC_Back", true},
        {SDLK_ESCAPE, "Escape", true},
        {SDLK_F2, "F2", false},
        {SDLK_LSHIFT, "Left_Shift", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PushKey(r.key);
        window.Input();
        // No key-up is ever pushed, yet only the newest key is listed: KeysDown holds the presses
        // of the latest Input call, not the keys still held.
        EXPECT_EQ(Input::KeysDown(), std::vector<std::string>{r.name});
        EXPECT_EQ(Input::GetBackDown(), r.back);
    }
    PushKey(SDLK_ESCAPE);
    PushKey(SDLK_AC_BACK);
    window.Input();
    EXPECT_TRUE(Input::GetBackDown());
    // With no new events this call clears the press, so back is reported for one frame only.
    window.Input();
    EXPECT_FALSE(Input::GetBackDown());
}

TEST_F(WindowTest, F11SwitchesFullScreenAndTheWindowedSizeIsKeptThroughIt) {
    World world;
    std::vector<WindowState> kept;
    Window window(world, {.width = 300, .height = 500, .onKeep = [&](const WindowState& s) { kept.push_back(s); }});
    ASSERT_TRUE(window.IsOpen());
    EXPECT_FALSE(window.IsFullScreen());
    EXPECT_EQ(window.State(), (WindowState{.width = 300, .height = 500, .fullScreen = false}));

    SDL_SetWindowSize(window.Handle(), 320, 560);  // the player resizes it
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    window.Input();
    // The pushed event carries no size, so 320 must come from the SDL window itself.
    EXPECT_EQ(window.State().width, 320);

    PushKey(SDLK_F11);
    window.Input();
    ASSERT_TRUE(window.IsFullScreen()) << SDL_GetError();
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);  // the desktop's size now
    window.Input();
    // The size event that arrives in full screen must not overwrite the windowed size, or leaving
    // full screen would have nothing to go back to.
    EXPECT_EQ(window.State(), (WindowState{.width = 320, .height = 560, .fullScreen = true}));
    // Only the switch called onKeep; the resize before it did not. The state handed over already
    // has the new mode.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0], (WindowState{.width = 320, .height = 560, .fullScreen = true}));

    // Goes in through Input and not through SDL's queue, so the window must look for the key there
    // too.
    Input::PushKey(Input::kFullScreenKey);  // a script's `key F11` works the same
    window.Input();
    EXPECT_FALSE(window.IsFullScreen());
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1], (WindowState{.width = 320, .height = 560, .fullScreen = false}));

    // Opened full screen from its def, with no windowed phase before: the def's size still counts
    // as the windowed one.
    Window full(world, {.width = 300, .height = 500, .fullScreen = true});
    EXPECT_TRUE(full.IsFullScreen());
    EXPECT_EQ(full.State(), (WindowState{.width = 300, .height = 500, .fullScreen = true}));
}

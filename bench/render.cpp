// One game frame through the renderer: a full-screen background, two large character layers, 37
// smaller sprites (some rotated, some faded) and 30 UI-sized quads drawn by a second camera,
// textures at their size on the 1080 x 1920 reference frame. Headless (SDL's software renderer)
// at 540 x 960 and 1080 x 1920; the same frame through a window's accelerated renderer when a
// display is there, e.g.  xvfb-run -a -s "-screen 0 1200x2000x24" ./bench_render
// The *Capture variants add reading the frame back as RGB (what a photo or a shot costs on top).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

using namespace Engine;

namespace {

// An antialiased disc (alpha falls off over the last two pixels) on a soft vertical gradient.
Image Disc(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    Image img(w, h, 4);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float cx = 0.5f * fw, cy = 0.5f * fh, rx = 0.5f * fw - 1.0f, ry = 0.5f * fh - 1.0f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - cx) / rx, dy = (static_cast<float>(y) + 0.5f - cy) / ry;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float edge = std::clamp((1.0f - d) * std::min(rx, ry) * 0.5f, 0.0f, 1.0f);
            uint8_t* p = img.At(x, y);
            const float shade = 0.8f + 0.2f * float(y) / float(h);
            p[0] = uint8_t(r * shade), p[1] = uint8_t(g * shade), p[2] = uint8_t(b * shade);
            p[3] = uint8_t(edge * 255.0f);
        }
    }
    Texture::BleedTransparentEdges(img);
    return img;
}

Image Gradient(int w, int h) {
    Image img(w, h, 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = uint8_t(180 + 60 * y / h), p[1] = uint8_t(140 + 80 * x / w), p[2] = 200, p[3] = 255;
        }
    }
    return img;
}

// The frame's contents: a world camera fitted to 10.8 units across (1 texel = 1 px at
// 1080 wide) and a UI camera on the "UI" layer.
struct BenchScene {
    World world;
    std::unique_ptr<RenderSystem> render;

    explicit BenchScene(std::unique_ptr<RenderBackend> backend, bool everyFrame) {
        render = std::make_unique<RenderSystem>(std::move(backend), everyFrame);
        world.AddSystem(render.get());
        const float size = 0.5f * 10.8f * float(Screen::Height()) / float(Screen::Width());
        GameObject* main = world.CreateObject("Main Camera");
        main->SetTag("MainCamera");
        main->AddComponent<Camera>()->orthographicSize = size;
        auto* ui = world.CreateObject("UI Camera")->AddComponent<Camera>();
        ui->orthographicSize = size;
        ui->depth = 1;
        ui->layers = {"UI"};
        ui->clearsBackground = false;

        auto add = [&](Image img, Vector3 pos, float rotation, float alpha, const char* layer, int order) {
            auto* r = world.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
            r->sprite = Sprite::Create(std::make_shared<Texture>(std::move(img)));
            r->color.a = alpha;
            r->sortingOrder = order;
            r->GetTransform().SetPosition(pos);
            r->GetTransform().SetLocalRotation(rotation);
            r->GetGameObject().SetLayer(layer);
        };
        add(Gradient(1080, 1920), {0, 0, 0}, 0, 1.0f, "Default", 0);
        add(Disc(800, 1400, 240, 200, 170), {0, -1.0f, 0}, 0, 1.0f, "Default", 1);   // the body
        add(Disc(600, 700, 120, 70, 40), {0, 4.0f, 0}, 0, 0.8f, "Default", 2);       // hair overlay
        for (int i = 0; i < 10; ++i) {  // tools, foam, masks
            const int s = 200 + 20 * i;
            add(Disc(s, s, 200, 230, 255), {-3.5f + 0.8f * static_cast<float>(i), -4.0f + 0.9f * static_cast<float>(i % 5), 0}, i % 3 == 0 ? 25.0f * static_cast<float>(i) : 0.0f,
                i % 2 ? 0.6f : 1.0f, "Default", 3 + i);
        }
        for (int i = 0; i < 27; ++i) {  // blemishes, sparkles, small items
            const int s = 64 + 3 * i;
            add(Disc(s, s, 220, 90, 90), {-4.0f + 0.3f * static_cast<float>(i), 2.0f - 0.25f * static_cast<float>(i % 9), 0}, 0, i % 4 ? 1.0f : 0.5f,
                "Default", 20 + i);
        }
        add(Disc(1000, 600, 255, 255, 255), {0, -6.5f, 0}, 0, 0.9f, "UI", 0);  // a panel
        for (int i = 0; i < 29; ++i) {  // buttons, icons, labels
            const int w = i % 3 == 0 ? 300 : 120, h = i % 3 == 0 ? 120 : 120;
            add(Disc(w, h, 90, 160, 250), {-4.5f + 0.33f * static_cast<float>(i), 8.0f - 0.5f * static_cast<float>(i % 4), 0}, 0, 1.0f, "UI", 1 + i);
        }
        render->RequestFrame();
        world.Step();  // uploads every texture once
    }
};

void SoftwareFrame(benchmark::State& state, bool capture) {
    const int w = int(state.range(0)), h = int(state.range(1));
    BenchScene scene(MakeSoftwareBackend(w, h), false);
    Image rgb;
    for (auto _ : state) {
        scene.render->RequestFrame();
        scene.world.Step();
        if (capture) benchmark::DoNotOptimize(scene.render->ReadFrame(rgb));
    }
    state.SetLabel(scene.render->Backend().Name());
}

void BM_SoftwareFrame(benchmark::State& state) { SoftwareFrame(state, false); }
void BM_SoftwareFrameCapture(benchmark::State& state) { SoftwareFrame(state, true); }
BENCHMARK(BM_SoftwareFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareFrameCapture)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// Reading an already drawn frame: the XRGB -> RGB conversion alone.
void BM_SoftwareReadFrame(benchmark::State& state) {
    BenchScene scene(MakeSoftwareBackend(int(state.range(0)), int(state.range(1))), false);
    Image rgb;
    scene.render->ReadFrame(rgb);
    for (auto _ : state) benchmark::DoNotOptimize(scene.render->ReadFrame(rgb));
}
BENCHMARK(BM_SoftwareReadFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// Headless frames nobody asked for: the cost a logic-only frame pays for having a renderer.
void BM_SoftwareUnrequestedFrame(benchmark::State& state) {
    BenchScene scene(MakeSoftwareBackend(540, 960), false);
    for (auto _ : state) scene.world.Step();
}
BENCHMARK(BM_SoftwareUnrequestedFrame)->Unit(benchmark::kMicrosecond);

void WindowFrame(benchmark::State& state, bool capture) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    const int w = int(state.range(0)), h = int(state.range(1));
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, w, h, SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        state.SkipWithError("no window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    {
        auto backend = MakeWindowBackend(window, true);
        if (!backend) {
            state.SkipWithError("no renderer");
        } else {
            const std::string name = backend->Name();
            BenchScene scene(std::move(backend), true);
            Image rgb;
            // Capture reads inside the frame, before it is presented.
            struct Capture : FrameSystem {
                RenderSystem* render;
                Image* rgb;
                bool on;
                void EndOfFrame() override {
                    if (on) benchmark::DoNotOptimize(render->ReadFrame(*rgb));
                }
            } cap;
            cap.render = scene.render.get();
            cap.rgb = &rgb;
            cap.on = capture;
            scene.world.AddSystem(&cap);
            for (auto _ : state) {
                SDL_PumpEvents();
                scene.world.Step();
            }
            scene.world.RemoveSystem(&cap);
            state.SetLabel(std::string(SDL_GetCurrentVideoDriver()) + "/" + name + " " + std::to_string(scene.render->Backend().Width()) + "x" +
                           std::to_string(scene.render->Backend().Height()));
        }
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BM_WindowFrame(benchmark::State& state) { WindowFrame(state, false); }
void BM_WindowFrameCapture(benchmark::State& state) { WindowFrame(state, true); }
BENCHMARK(BM_WindowFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrameCapture)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// What loading a large piece of art pays once for clean edges under linear filtering.
void BM_BleedTransparentEdges(benchmark::State& state) {
    const Image source = Disc(800, 1400, 240, 200, 170);
    for (auto _ : state) {
        state.PauseTiming();
        Image img = source;
        state.ResumeTiming();
        Texture::BleedTransparentEdges(img);
        benchmark::DoNotOptimize(img.pixels.data());
    }
}
BENCHMARK(BM_BleedTransparentEdges)->Unit(benchmark::kMillisecond);

}  // namespace

// One game frame through the renderer: a full-screen background, two large character layers, 37
// smaller sprites (some rotated, some faded) and 30 UI-sized quads drawn by a second camera,
// textures at their size on the 1080 x 1920 reference frame. Headless (SDL's software renderer)
// at 540 x 960 and 1080 x 1920; the same frame through a window's accelerated renderer when a
// display is there, e.g.  xvfb-run -a -s "-screen 0 1200x2000x24" ./bench_render
// The *Capture variants add reading the frame back as RGB (what a photo or a shot costs on top).
// BM_QuadLoop and BM_Blit time the software loops alone.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareQuad.h"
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

// The software quad loop alone, the fast loop against the plain reference loop it is tested
// against, on a 1080 x 1920 frame: (0) a doll's worth of rotated art with clear margins and gaps
// between strands, drawn near its own size; (1) a 64 x 64 soft circle magnified over the whole
// frame (a flash); (2) rotated opaque art drawn at half its size, tinted and faded.
Image Strands(int w, int h) {
    Image img = Disc(w, h, 120, 70, 40);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (std::sin(float(x) / 9.0f + float(y) / 40.0f) < -0.3f) img.At(x, y)[3] = 0;
        }
    }
    return img;
}

void BM_QuadLoop(benchmark::State& state) {
    const bool fast = state.range(0) != 0;
    const int which = int(state.range(1));
    constexpr int kW = 1080, kH = 1920;
    std::vector<uint32_t> pixels(size_t(kW) * kH, 0x00406080u);
    const FramePixels frame{.pixels = pixels.data(), .pitch = kW, .width = kW, .height = kH, .clip = {0, 0, kW, kH}};
    struct Piece {
        Image art;
        std::vector<VisibleSpan> spans;
        float cx, cy, w, h, angle;
        Color color;
    };
    std::vector<Piece> pieces;
    auto add = [&](Image art, float cx, float cy, float w, float h, float angle, Color color = Color::White()) {
        auto spans = FindVisibleSpans(art);
        pieces.push_back({std::move(art), std::move(spans), cx, cy, w, h, angle, color});
    };
    if (which == 0) {
        add(Strands(580, 950), 540, 700, 580, 950, 0.05f);
        add(Disc(500, 900, 240, 200, 170), 540, 1200, 500, 900, -0.03f);
        for (int i = 0; i < 12; ++i) {
            add(Strands(160 + 20 * i, 200), 200.0f + 60.0f * float(i), 500.0f + 90.0f * float(i), 160.0f + 20.0f * float(i),
                200.0f, 0.1f * float(i % 5) - 0.2f);
        }
    } else if (which == 1) {
        Image circle(64, 64, 4);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const float d = std::hypot(float(x) - 31.5f, float(y) - 31.5f) / 32.0f;
                uint8_t* p = circle.At(x, y);
                p[0] = p[1] = p[2] = 255;
                p[3] = uint8_t(std::clamp(1.0f - d, 0.0f, 1.0f) * 255.0f);
            }
        }
        add(std::move(circle), 540, 960, 5200, 5200, 0.0f, {1, 1, 1, 0.6f});
    } else {
        add(Gradient(1000, 1000), 540, 960, 500, 500, 0.3f, {1.0f, 0.8f, 0.9f, 0.7f});
    }
    auto quad = [](const Piece& p) {
        const float cs = std::cos(p.angle), sn = std::sin(p.angle);
        auto at = [&](float x, float y) { return Vector2{p.cx + x * cs - y * sn, p.cy + x * sn + y * cs}; };
        const float hw = p.w / 2, hh = p.h / 2;
        return std::array<RenderBackend::Vertex, 4>{{{at(-hw, hh), {0, 1}, p.color}, {at(hw, hh), {1, 1}, p.color},
                                                      {at(hw, -hh), {1, 0}, p.color}, {at(-hw, -hh), {0, 0}, p.color}}};
    };
    const QuadLoop before = SoftwareQuadLoop();
    SetSoftwareQuadLoop(fast ? QuadLoop::Fast : QuadLoop::Reference);
    for (auto _ : state) {
        for (const Piece& p : pieces) DrawSoftwareQuad(frame, &p.art, quad(p), &p.spans);
        benchmark::DoNotOptimize(pixels.data());
    }
    SetSoftwareQuadLoop(before);
    state.SetLabel(std::string(fast ? "fast" : "reference") + (which == 0 ? " doll art" : which == 1 ? " flash" : " half size"));
}
BENCHMARK(BM_QuadLoop)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// An upright copy of art at its size into a 1080 x 1920 frame, SDL's software blit against our
// own (the same frame; large areas by several threads): (0) blended, (1) blended and faded, as the
// dirt over the face is.
void BM_Blit(benchmark::State& state) {
    const bool ours = state.range(0) != 0;
    const bool faded = state.range(1) != 0;
    constexpr int kW = 1080, kH = 1920;
    const Image art = Disc(700, 1300, 240, 200, 170);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, art.width, art.height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_ConvertPixels(art.width, art.height, SDL_PIXELFORMAT_RGBA32, art.pixels.data(), static_cast<int>(art.Stride()),
                      SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch);
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    const uint8_t alpha = faded ? 177 : 255;
    SDL_SetSurfaceAlphaMod(surface, alpha);
    const TexelView view{reinterpret_cast<const uint32_t*>(art.pixels.data()), art.width, art.height, art.width, false};
    const FramePixels pixels{static_cast<uint32_t*>(frame->pixels), frame->pitch / 4, kW, kH, {0, 0, kW, kH}};
    for (auto _ : state) {
        if (ours) {
            BlitSoftware(pixels, view, {.srcX = 0, .srcY = 0, .width = art.width, .height = art.height, .dstX = 190, .dstY = 310},
                         BlitMode::Blend, {255, 255, 255, alpha});
        } else {
            SDL_Rect at{190, 310, art.width, art.height};
            SDL_BlitSurface(surface, nullptr, frame, &at);
        }
        benchmark::DoNotOptimize(frame->pixels);
    }
    SDL_FreeSurface(surface);
    SDL_FreeSurface(frame);
    state.SetLabel(std::string(ours ? "ours" : "SDL") + (faded ? " faded" : " blended"));
}
BENCHMARK(BM_Blit)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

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

// Times drawing 1280 x 720 frames with the software target (screenshots, and windows without
// a GPU; the slowest of our renderers), in the real game booted headless:
//   - the idle battlefield: the main scene as it stands after the start (four full-screen
//     backdrop layers, the camera, the hidden screens);
//   - a busy battle frame: the same with 300 sprites and shapes over it (100 upright sprites,
//     100 turned sprites, 50 circles and 50 thick round-capped lines, sorted together);
// then each primitive alone. Build with optimisation for real numbers.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Texture.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"

namespace {
using Clock_ = std::chrono::steady_clock;
constexpr double kIdleTargetMs = 5;
constexpr double kBusyTargetMs = 8;

struct Figures {
  double best, mean, median, p95, max;
};

Figures Time(int rounds, const std::function<void()>& fn) {
  std::vector<double> ms;
  for (int i = 0; i < rounds; ++i) {
    const auto start = Clock_::now();
    fn();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock_::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double v : ms) sum += v;
  return {ms.front(), sum / ms.size(), ms[ms.size() / 2], ms[static_cast<size_t>(ms.size() * 0.95)], ms.back()};
}

void Print(const char* what, const Figures& f, double target = 0) {
  std::printf("%-34s best %6.2f  median %6.2f  mean %6.2f  p95 %6.2f  max %6.2f ms", what, f.best, f.median, f.mean,
              f.p95, f.max);
  if (target > 0) std::printf("  (target: median <= %.0f)%s", target, f.median <= target ? "" : "  MISSED");
  std::printf("\n");
}

// A disc with a soft rim filling the image: alpha everywhere, like the game's vector sprites.
std::shared_ptr<Texture> BallTexture(int w = 64, int h = 64) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  const float cx = w * 0.5f - 0.5f, cy = h * 0.5f - 0.5f, r = std::min(w, h) * 0.5f;
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < w; ++x) {
      const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
      const float a = w == 64 ? std::clamp(r - d, 0.0f, 1.0f) : 1.0f;
      row[x * 4 + 0] = static_cast<uint8_t>(200 + x % 56);
      row[x * 4 + 1] = static_cast<uint8_t>(100 + y % 156);
      row[x * 4 + 2] = 80;
      row[x * 4 + 3] = static_cast<uint8_t>(a * 255);
    }
  }
  return Texture::FromSurface(s, "ball");
}
}  // namespace

int main() {
  Log::SetEchoToStderr(false);
  // The game itself, headless, in a data folder of its own, on to its main scene.
  char pattern[] = "/tmp/render_bench_XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  AppOptions options;
  options.headless = true;
  options.dataDir = pattern;
  options.width = 1280;
  options.height = 720;
  GameApp app(options);
  std::string error;
  if (!app.Boot(error)) {
    std::fprintf(stderr, "boot failed: %s\n", error.c_str());
    return 1;
  }
  for (int i = 0; i < 2000; ++i) {
    const Scene* scene = SceneManager::GetActiveScene();
    if (scene != nullptr && scene->name() == "Gameplay") break;
    app.StepFrame();
  }
  for (int i = 0; i < 30; ++i) app.StepFrame();  // settled

  std::unique_ptr<RenderTarget> target(RenderTarget::CreateSoftware(1280, 720));
  RenderSystem::DrawFrameInto(*target);  // the first frame makes the textures' copies
  constexpr int kRounds = 200;
  std::printf("render_bench: 1280x720 software target, %d rounds each\n", kRounds);
  Print("idle battlefield frame", Time(kRounds, [&] { RenderSystem::DrawFrameInto(*target); }), kIdleTargetMs);
  std::printf("  (%zu still sprite layers composed into one image, %zu copied as last drawn)\n",
              RenderSystem::ComposedLastFrame(), RenderSystem::KeptLastFrame());

  // The busy frame: 300 sprites and shapes laid out as on a 100 pixels a unit camera (the
  // battlefield's shows 720 / 13.5 pixels a unit; a parent scales them back).
  const Camera* camera = Camera::main();
  const float k = camera != nullptr ? camera->orthographicSize / 3.6f : 1.0f;
  GameObject* crowd = GameObject::Create("Crowd");
  if (camera != nullptr) crowd->transform()->SetPosition(camera->transform()->position());
  crowd->transform()->SetLocalScale({k, k});
  auto sprite = Sprite::FromTexture(BallTexture(), "ball");
  RandomStream rng(42);
  auto place = [&](GameObject* go) { go->transform()->SetLocalPosition({rng.Range(-6.0f, 6.0f), rng.Range(-3.3f, 3.3f)}); };
  for (int i = 0; i < 200; ++i) {
    auto* go = GameObject::Create("Sprite", crowd->transform());
    place(go);
    if (i >= 100) go->transform()->SetLocalRotation(rng.Range(5.0f, 85.0f));  // turned: goes through geometry
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->color = Color(1, rng.Range(0.5f, 1.0f), 1, rng.Range(0.6f, 1.0f));
    sr->sortingOrder = rng.Range(0, 10);
  }
  for (int i = 0; i < 100; ++i) {
    auto* go = GameObject::Create("Shape", crowd->transform());
    place(go);
    auto* shape = go->AddComponent<ShapeRenderer>();
    shape->sortingOrder = rng.Range(0, 10);
    if (i < 50) {
      shape->AddCircle({0, 0}, rng.Range(0.1f, 0.35f), Color(0.1f, 0.2f, 0.8f, 0.9f));
    } else {
      shape->AddLine({-0.5f, -0.3f}, {0.5f, 0.3f}, rng.Range(0.05f, 0.15f), Color(0.1f, 0.1f, 0.1f));
    }
  }
  app.StepFrame();
  RenderSystem::DrawFrameInto(*target);
  Print("battle frame, 300 sprites and shapes", Time(kRounds, [&] { RenderSystem::DrawFrameInto(*target); }),
        kBusyTargetMs);
  if (std::getenv("RENDER_BENCH_FRAME_ONLY") != nullptr) {
    target.reset();
    app.Shutdown();
    std::filesystem::remove_all(pattern);
    return 0;
  }

  // Each primitive alone, 100 of them into the same target.
  RenderTarget::SetCurrent(target.get());
  auto flush = [&] { SDL_RenderFlush(target->renderer()); };
  const Affine2D upright{1, 0, 0, -1, 0, 0};
  Print("100 upright sprites", Time(kRounds, [&] {
          for (int i = 0; i < 100; ++i) {
            Affine2D t = upright;
            t.tx = 40.0f + (i % 20) * 60;
            t.ty = 40.0f + (i / 20) * 120;
            Graphics::DrawSprite(*sprite, t, Color::White());
          }
          flush();
        }));
  const Color tint(1, 0.8f, 1, 0.8f);
  Print("100 upright sprites, tinted", Time(kRounds, [&] {
          for (int i = 0; i < 100; ++i) {
            Affine2D t = upright;
            t.tx = 40.0f + (i % 20) * 60;
            t.ty = 40.0f + (i / 20) * 120;
            Graphics::DrawSprite(*sprite, t, tint);
          }
          flush();
        }));
  Print("100 turned sprites, tinted", Time(kRounds, [&] {
          for (int i = 0; i < 100; ++i) {
            Affine2D t = Affine2D::FromTRS({40.0f + (i % 20) * 60, 40.0f + (i / 20) * 120}, 30, {1, -1});
            Graphics::DrawSprite(*sprite, t, tint);
          }
          flush();
        }));
  Print("100 turned sprites", Time(kRounds, [&] {
          for (int i = 0; i < 100; ++i) {
            Affine2D t = Affine2D::FromTRS({40.0f + (i % 20) * 60, 40.0f + (i / 20) * 120}, 30, {1, -1});
            Graphics::DrawSprite(*sprite, t, Color::White());
          }
          flush();
        }));
  Print("100 circles of radius 25 px", Time(kRounds, [&] {
          for (int i = 0; i < 100; ++i)
            Graphics::DrawCircle({40.0f + (i % 20) * 60, 40.0f + (i / 20) * 120}, 25, Color(0, 0, 1, 0.9f));
          flush();
        }));
  Print("100 lines 100 px long, 12 px thick", Time(kRounds, [&] {
          for (int i = 0; i < 100; ++i) {
            const Vec2 a{40.0f + (i % 20) * 60, 40.0f + (i / 20) * 120};
            Graphics::DrawLine(a, a + Vec2{80, 60}, 12, Color(0.1f, 0.1f, 0.1f));
          }
          flush();
        }));
  // A backdrop image scaled to the whole screen (1920 x 1080 art on a 1280 x 720 screen).
  auto backdrop = Sprite::FromTexture(BallTexture(1920, 1080), "backdrop");
  const Affine2D fill{1280.0f / 1920, 0, 0, -720.0f / 1080, 640, 360};
  Print("full-screen backdrop, scaled", Time(kRounds, [&] {
          Graphics::DrawSprite(*backdrop, fill, Color::White());
          flush();
        }));
  Print("full-screen backdrop, tinted", Time(kRounds, [&] {
          Graphics::DrawSprite(*backdrop, fill, Color(0.9f, 0.9f, 1));
          flush();
        }));

  TextStyle style;
  style.fontSize = 28;
  style.align = TextAlign::MiddleLeft;
  const std::string label = "Gold <color=#ffd800>1,250</color> x3";
  for (int i = 0; i < 60; ++i) TextLayout::Draw(label, style, {0, 0}, {300, 40});  // laid out and rendered once
  Print("60 labels, 2 colours, 28 px", Time(kRounds, [&] {
          for (int i = 0; i < 60; ++i)
            TextLayout::Draw(label, style, {20.0f + (i % 4) * 310, 10.0f + (i / 4) * 46}, {300, 40});
          flush();
        }));
  style.outline = true;
  Print("60 labels, outlined", Time(kRounds, [&] {
          for (int i = 0; i < 60; ++i)
            TextLayout::Draw(label, style, {20.0f + (i % 4) * 310, 10.0f + (i / 4) * 46}, {300, 40});
          flush();
        }));
  RenderTarget::SetCurrent(nullptr);
  target.reset();
  app.Shutdown();
  std::filesystem::remove_all(pattern);
  return 0;
}

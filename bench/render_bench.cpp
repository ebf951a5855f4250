// Times drawing one 1280 x 720 frame of 300 sprites and shapes with the software renderer
// (the screenshot path, and the slowest of our renderers): 100 upright sprites, 100 turned
// sprites, 50 circles and 50 thick round-capped lines, sorted together. Prints its figures
// for the whole frame and for each primitive alone. Build with optimisation for real numbers.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"

namespace {
using Clock_ = std::chrono::steady_clock;

struct Figures {
  double mean, median, p95, max;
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
  return {sum / ms.size(), ms[ms.size() / 2], ms[static_cast<size_t>(ms.size() * 0.95)], ms.back()};
}

void Print(const char* what, const Figures& f) {
  std::printf("%-34s mean %6.2f ms  median %6.2f ms  p95 %6.2f ms  max %6.2f ms\n", what, f.mean, f.median, f.p95,
              f.max);
}

// A 64 x 64 disc with a soft rim: alpha everywhere, like the game's vector sprites.
std::shared_ptr<Texture> BallTexture() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 64; ++y) {
    auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < 64; ++x) {
      const float d = std::sqrt((x - 31.5f) * (x - 31.5f) + (y - 31.5f) * (y - 31.5f));
      const float a = std::clamp(32.0f - d, 0.0f, 1.0f);
      row[x * 4 + 0] = static_cast<uint8_t>(200 + x);
      row[x * 4 + 1] = static_cast<uint8_t>(100 + y);
      row[x * 4 + 2] = 80;
      row[x * 4 + 3] = static_cast<uint8_t>(a * 255);
    }
  }
  return Texture::FromSurface(s, "ball");
}
}  // namespace

int main() {
  Log::SetEchoToStderr(false);
  Clock::UseVirtual(0);
  Random::SetSeed(1);
  Screen::SetSize(1280, 720);
  Engine::Init();
  Engine::SetRenderEnabled(false);
  RenderSystem::Init(true);
  SceneManager::Register("Bench", [] {});
  SceneManager::LoadSceneNow("Bench");

  auto* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = Camera::kMainTag;
  cameraObject->AddComponent<Camera>()->orthographicSize = 3.6f;  // 100 px a unit

  auto sprite = Sprite::FromTexture(BallTexture(), "ball");
  RandomStream rng(42);
  auto place = [&](GameObject* go) {
    go->transform()->SetPosition({rng.Range(-6.0f, 6.0f), rng.Range(-3.3f, 3.3f)});
  };
  for (int i = 0; i < 200; ++i) {
    auto* go = GameObject::Create("Sprite");
    place(go);
    if (i >= 100) go->transform()->SetRotation(rng.Range(5.0f, 85.0f));  // turned: goes through geometry
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->color = Color(1, rng.Range(0.5f, 1.0f), 1, rng.Range(0.6f, 1.0f));
    sr->sortingOrder = rng.Range(0, 10);
  }
  for (int i = 0; i < 100; ++i) {
    auto* go = GameObject::Create("Shape");
    place(go);
    auto* shape = go->AddComponent<ShapeRenderer>();
    shape->sortingOrder = rng.Range(0, 10);
    if (i < 50) {
      shape->AddCircle({0, 0}, rng.Range(0.1f, 0.35f), Color(0.1f, 0.2f, 0.8f, 0.9f));
    } else {
      shape->AddLine({-0.5f, -0.3f}, {0.5f, 0.3f}, rng.Range(0.05f, 0.15f), Color(0.1f, 0.1f, 0.1f));
    }
  }

  std::unique_ptr<RenderTarget> target(RenderTarget::CreateSoftware(1280, 720));
  RenderSystem::DrawFrameInto(*target);  // first frame uploads the texture
  constexpr int kRounds = 200;
  std::printf("render_bench: 1280x720 software renderer, %d rounds\n", kRounds);
  Print("frame of 300 sprites and shapes", Time(kRounds, [&] { RenderSystem::DrawFrameInto(*target); }));
  if (std::getenv("RENDER_BENCH_FRAME_ONLY") != nullptr) return 0;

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
  RenderTarget::SetCurrent(nullptr);
  target.reset();

  Engine::Shutdown();
  RenderSystem::Shutdown();
  return 0;
}

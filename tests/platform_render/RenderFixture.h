#pragma once
// A bare engine on virtual time with the render room started headless, a main camera, a
// small screen, and helpers to draw the frame into pixels and read them back.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/io/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SortingLayers.h"
#include "platform/sys/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "tests/support/EngineLoop.h"

struct Rgba {
  int r, g, b, a;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// Channels within `tolerance` of the expected colour.
inline ::testing::AssertionResult Near(const Rgba& got, const Rgba& want, int tolerance = 3) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << got << ", want " << want;
}

// Pixels of a drawn frame or a PNG read back.
class Pixels {
 public:
  explicit Pixels(SDL_Surface* s) : surface_(s) {}
  ~Pixels() {
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
  }
  Pixels(const Pixels&) = delete;
  Pixels& operator=(const Pixels&) = delete;
  static std::unique_ptr<Pixels> ReadPng(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (s == nullptr) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return std::make_unique<Pixels>(rgba);
  }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  Rgba At(int x, int y) const {
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
    return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
  }

 private:
  SDL_Surface* surface_;
};

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 180;

  void SetUp() override {
    Screen::SetSize(kWidth, kHeight);
    loop_ = std::make_unique<EngineLoop>();
    RenderSystem::Init(true);
    SortingLayers::Reset();
    cameraObject_ = GameObject::Create("Main Camera");
    cameraObject_->tag = Camera::kMainTag;
    camera_ = cameraObject_->AddComponent<Camera>();
    // 1.8 units of half height over 180 px: 50 pixels per unit, origin in the middle.
    camera_->orthographicSize = 1.8f;
    camera_->backgroundColor = Color::Black();
  }

  void TearDown() override {
    loop_.reset();
    RenderSystem::Shutdown();
    Screen::SetSize(1280, 720);
  }

  // The frame as drawn now, through the same path as a screenshot.
  std::unique_ptr<Pixels> Draw() {
    std::unique_ptr<RenderTarget> target(RenderTarget::CreateSoftware(Screen::width(), Screen::height()));
    RenderSystem::DrawFrameInto(*target);
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(target->surface(), SDL_PIXELFORMAT_RGBA32, 0);
    return std::make_unique<Pixels>(copy);
  }

  // A solid-colour image decoded like any other.
  static std::shared_ptr<Texture> SolidTexture(int w, int h, Rgba c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    return Texture::FromSurface(s, "solid");
  }

  // A fresh folder of the test's own under the build's scratch area.
  static std::filesystem::path ScratchDir() {
    const char* base = std::getenv("STICK_TEST_TMP");
    std::filesystem::path root =
        base != nullptr && *base != '\0' ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& ch : name)
      if (ch == '/') ch = '_';
    const auto dir = root / "platform_render" / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
  }

  std::unique_ptr<EngineLoop> loop_;
  GameObject* cameraObject_ = nullptr;
  Camera* camera_ = nullptr;
};

#include "platform/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/FramePhase.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/IDrawable.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Window.h"
#include "platform/sys/Log.h"

namespace {
constexpr const char* kSystemName = "render.draw";

struct State {
  std::unordered_map<const IDrawable*, uint64_t> registered;  // drawable -> registration number
  uint64_t nextNumber = 0;
  std::string pendingShot;
  bool headless = true;
  std::unique_ptr<RenderTarget> windowTarget;
  SDL_Renderer* windowRenderer = nullptr;
};

State& S() {
  static State* s = new State();  // never destroyed: drawables may unregister during exit
  return *s;
}

struct Keyed {
  int layer;
  int order;
  uint64_t number;
  IDrawable* drawable;
};

std::vector<Keyed> Sorted() {
  std::vector<Keyed> list;
  list.reserve(S().registered.size());
  for (const auto& [d, number] : S().registered) {
    auto* drawable = const_cast<IDrawable*>(d);
    if (!drawable->IsVisible()) continue;
    list.push_back({drawable->SortingLayerValue(), drawable->SortingOrder(), number, drawable});
  }
  std::sort(list.begin(), list.end(), [](const Keyed& a, const Keyed& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.number < b.number;
  });
  return list;
}

void EnsureWindowTarget() {
  State& s = S();
  SDL_Renderer* renderer = Window::sdlRenderer();
  if (renderer == s.windowRenderer) return;
  s.windowTarget.reset();
  s.windowRenderer = renderer;
  if (renderer != nullptr) s.windowTarget = std::make_unique<RenderTarget>(renderer);
}

void RenderPhase() {
  State& s = S();
  EnsureWindowTarget();
  if (s.windowTarget && Engine::RenderEnabled()) RenderSystem::DrawFrameInto(*s.windowTarget);
  if (!s.pendingShot.empty()) {
    const std::string path = std::move(s.pendingShot);
    s.pendingShot.clear();
    RenderSystem::WriteScreenshotNow(path);
  }
}

// Blending leaves the alpha channel a hair under opaque; a frame on screen is opaque.
void MakeOpaque(SDL_Surface* surface) {
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) row[x * 4 + 3] = 255;
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}
}  // namespace

void RenderSystem::Init(bool headless) {
  State& s = S();
  s.headless = headless;
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    Log::Warning(Log::Line("PNG support did not start: ", IMG_GetError()));
  Engine::AddSystem(FramePhase::Render, kSystemName, RenderPhase);
}

void RenderSystem::Shutdown() {
  State& s = S();
  Engine::RemoveSystem(kSystemName);
  s.pendingShot.clear();
  s.registered.clear();
  s.windowTarget.reset();
  s.windowRenderer = nullptr;
  TextLayout::ClearCaches();
  FontLibrary::Shutdown();
}

void RenderSystem::Register(IDrawable* drawable) {
  if (drawable == nullptr) return;
  State& s = S();
  s.registered.try_emplace(drawable, s.nextNumber++);
}

void RenderSystem::Unregister(IDrawable* drawable) { S().registered.erase(drawable); }

bool RenderSystem::IsRegistered(const IDrawable* drawable) { return S().registered.count(drawable) > 0; }

void RenderSystem::RequestScreenshot(const std::string& path) {
  if (path.empty()) {
    Log::Error("A screenshot needs a file name");
    return;
  }
  S().pendingShot = path;
  Engine::RequestRenderOnce();
}

const std::string& RenderSystem::pendingScreenshot() { return S().pendingShot; }

std::vector<IDrawable*> RenderSystem::DrawOrder() {
  std::vector<IDrawable*> out;
  for (const Keyed& k : Sorted()) out.push_back(k.drawable);
  return out;
}

void RenderSystem::DrawFrameInto(RenderTarget& target) {
  RenderTarget* previous = RenderTarget::Current();
  RenderTarget::SetCurrent(&target);
  target.ResetClips();
  SDL_Renderer* r = target.renderer();
  const Camera* camera = Camera::main();
  const Color bg = camera != nullptr ? camera->backgroundColor : Color::Black();
  SDL_SetRenderDrawColor(r, bg.R8(), bg.G8(), bg.B8(), 255);
  SDL_RenderClear(r);
  for (const Keyed& k : Sorted()) {
    // A drawable may take another out of the frame while drawing.
    if (!IsRegistered(k.drawable)) continue;
    k.drawable->Draw();
  }
  target.ResetClips();
  SDL_RenderFlush(r);
  RenderTarget::SetCurrent(previous);
}

bool RenderSystem::WriteScreenshotNow(const std::string& path) {
  if (path.empty()) {
    Log::Error("A screenshot needs a file name");
    return false;
  }
  std::unique_ptr<RenderTarget> target(RenderTarget::CreateSoftware(Screen::width(), Screen::height()));
  if (!target) return false;
  DrawFrameInto(*target);
  MakeOpaque(target->surface());
  if (IMG_SavePNG(target->surface(), path.c_str()) != 0) {
    Log::Error(Log::Line("Cannot write the screenshot '", path, "': ", IMG_GetError()));
    return false;
  }
  Log::Info(Log::Line("Screenshot written to ", path));
  return true;
}

void RenderSystem::ReleaseWindow() {
  State& s = S();
  s.windowTarget.reset();
  s.windowRenderer = nullptr;
}

/*
 * Keeps the list of registered drawables and turns it into a finished frame, in the window or in a
 * PNG. Once a frame RenderPhase picks the target: the window's renderer, a software surface copied
 * to the window, or a fresh surface for a screenshot. All of these go through DrawFrameInto, which
 * sorts the visible drawables, reuses cached pictures of still layers where the target is
 * software, and draws the rest. One shared state holds the list, the targets and the caches, so
 * Init must come before the first frame and Shutdown empties it by hand.
 */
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
#include "platform/render/SpriteStack.h"
#include "platform/render/StillLayerCache.h"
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
  // A window without a GPU renderer: frames are drawn by our own software target (the one
  // screenshots use) and shown with one unscaled copy, because SDL's software renderer
  // cannot be trusted with the game's scaled and turned sprites.
  bool windowIsSoftware = false;
  std::unique_ptr<RenderTarget> offscreen;
  SDL_Texture* present = nullptr;
  int presentW = 0, presentH = 0;
  // Backdrop layers composed once, for the software target.
  SpriteStack stacks;
  // The frame's first sprites as drawn, once still, for the software target.
  StillLayerCache still;
  std::vector<IDrawable*> order;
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
  // The map gives no useful order; the sort below supplies it. Visibility is asked here, so a
  // hidden drawable never reaches the frame's list.
  for (const auto& [d, number] : S().registered) {
    auto* drawable = const_cast<IDrawable*>(d);
    if (!drawable->IsVisible()) continue;
    list.push_back({drawable->SortingLayerValue(), drawable->SortingOrder(), number, drawable});
  }
  // Layer outranks order: layer 0 with order 5 is drawn before layer 1 with order -3. Registration
  // numbers are unique, so there are no ties and the result does not depend on the map's order.
  std::sort(list.begin(), list.end(), [](const Keyed& a, const Keyed& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.number < b.number;
  });
  return list;
}

void DropPresentTexture() {
  State& s = S();
  if (s.present != nullptr) SDL_DestroyTexture(s.present);
  s.present = nullptr;
  s.presentW = s.presentH = 0;
}

void EnsureWindowTarget() {
  State& s = S();
  SDL_Renderer* renderer = Window::sdlRenderer();
  // Runs every windowed frame, but goes on only when the window's renderer has changed. Everything
  // below belongs to the old renderer or was chosen for it, so it is dropped before the new one is
  // recorded.
  if (renderer == s.windowRenderer) return;
  DropPresentTexture();
  s.offscreen.reset();
  s.windowTarget.reset();
  s.windowRenderer = renderer;
  s.windowIsSoftware = false;
  if (renderer == nullptr) return;
  s.windowTarget = std::make_unique<RenderTarget>(renderer);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
    s.windowIsSoftware = true;
    Log::Info("Drawing the window in software");
  }
}

// Draws the frame off screen and copies it to the window renderer 1:1.
void DrawSoftwareWindowFrame() {
  State& s = S();
  const int w = Screen::width(), h = Screen::height();
  // The surface is kept from frame to frame and made again only when the screen size changes.
  if (!s.offscreen || s.offscreen->size().x != static_cast<float>(w) || s.offscreen->size().y != static_cast<float>(h)) {
    s.offscreen.reset(RenderTarget::CreateSoftware(w, h));
    if (!s.offscreen) return;
  }
  RenderSystem::DrawFrameInto(*s.offscreen);
  SDL_Surface* frame = s.offscreen->surface();
  if (s.present == nullptr || s.presentW != frame->w || s.presentH != frame->h) {
    DropPresentTexture();
    // Taking the surface's own pixel format lets the update below copy rows without converting
    // them.
    s.present = SDL_CreateTexture(s.windowRenderer, frame->format->format, SDL_TEXTUREACCESS_STREAMING, frame->w, frame->h);
    if (s.present == nullptr) {
      Log::Error(Log::Line("Cannot show the frame: ", SDL_GetError()));
      return;
    }
    s.presentW = frame->w;
    s.presentH = frame->h;
  }
  // The pitch is passed because a surface row may be longer than its visible pixels.
  SDL_UpdateTexture(s.present, nullptr, frame->pixels, frame->pitch);
  SDL_SetRenderDrawColor(s.windowRenderer, 0, 0, 0, 255);
  SDL_RenderClear(s.windowRenderer);
  SDL_RenderCopy(s.windowRenderer, s.present, nullptr, nullptr);
}

void RenderPhase() {
  State& s = S();
  if (!s.headless) EnsureWindowTarget();
  // A headless run has no window target, so it skips this part and draws only if a screenshot is
  // waiting.
  if (s.windowTarget && Engine::RenderEnabled()) {
    if (s.windowIsSoftware) {
      DrawSoftwareWindowFrame();
    } else {
      RenderSystem::DrawFrameInto(*s.windowTarget);
    }
  }
  if (!s.pendingShot.empty()) {
    // The request is taken out before drawing: a failed write is not tried again next frame, and a
    // request made while drawing is kept for the next one.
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
    // Pixels are four bytes in the order R, G, B, A, so the alpha of pixel 2 is byte 11 of its
    // row. This relies on the RGBA32 format that CreateSoftware asks for.
    for (int x = 0; x < surface->w; ++x) row[x * 4 + 3] = 255;
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}
}  // namespace

void RenderSystem::Init(bool headless) {
  State& s = S();
  s.headless = headless;
  // IMG_Init returns the formats that are ready, so the PNG bit is tested. Failure only warns, and
  // the run goes on.
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    Log::Warning(Log::Line("PNG support did not start: ", IMG_GetError()));
  Engine::AddSystem(FramePhase::Render, kSystemName, RenderPhase);
}

void RenderSystem::Shutdown() {
  State& s = S();
  // The phase goes first, so no frame can start while the state it uses is being emptied.
  Engine::RemoveSystem(kSystemName);
  s.pendingShot.clear();
  s.registered.clear();
  s.stacks.Clear();
  s.still.Clear();
  DropPresentTexture();
  s.offscreen.reset();
  s.windowTarget.reset();
  s.windowRenderer = nullptr;
  TextLayout::ClearCaches();
  FontLibrary::Shutdown();
  IMG_Quit();
}

void RenderSystem::Register(IDrawable* drawable) {
  if (drawable == nullptr) return;
  State& s = S();
  // Registering twice keeps the first number and so the place among equals. Unregistering and
  // coming back gives a new, later number. Skipped numbers do no harm, as only their order counts.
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
  // Headless runs do not render by themselves, so the request also asks the engine for one Render
  // phase.
  Engine::RequestRenderOnce();
}

const std::string& RenderSystem::pendingScreenshot() { return S().pendingShot; }

std::vector<IDrawable*> RenderSystem::DrawOrder() {
  std::vector<IDrawable*> out;
  for (const Keyed& k : Sorted()) out.push_back(k.drawable);
  return out;
}

void RenderSystem::DrawFrameInto(RenderTarget& target) {
  // Remembered so that the current target goes back to what it was once this frame ends.
  RenderTarget* previous = RenderTarget::Current();
  RenderTarget::SetCurrent(&target);
  target.ResetClips();
  SDL_Renderer* r = target.renderer();
  const Camera* camera = Camera::main();
  const Color bg = camera != nullptr ? camera->backgroundColor : Color::Black();
  SDL_SetRenderDrawColor(r, bg.R8(), bg.G8(), bg.B8(), 255);
  State& s = S();
  std::vector<IDrawable*>& order = s.order;
  order.clear();
  for (const Keyed& k : Sorted()) order.push_back(k.drawable);
  const bool software = target.isSoftware();
  bool cleared = false;
  // The clear waits until it is known to be needed and happens at most once, since a copied
  // picture or a covering backdrop would hide it.
  auto clear = [&] {
    if (!cleared) SDL_RenderClear(r);
    cleared = true;
  };
  auto draw = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      // A drawable may take another out of the frame while drawing.
      if (!IsRegistered(order[i])) continue;
      // In software, still layers one over another are drawn as one composed image.
      if (software) {
        // DrawRun reports how many drawables it dealt with, and 0 means this one is drawn by
        // itself. Passing `to` keeps a run from crossing the end of the range.
        if (const size_t drawn = s.stacks.DrawRun(order, i, to); drawn > 0) {
          cleared = true;  // the first one covers the target, or it was cleared before
          // The loop adds the last one itself: at i = 2 with 3 drawn, i becomes 4 and then 5.
          i += drawn - 1;
          continue;
        }
      }
      clear();
      order[i]->Draw();
    }
  };
  StillLayerCache::Plan plan;
  if (software && target.surface() != nullptr) {
    const Vec2 size = target.size();
    plan = s.still.Prepare(order, static_cast<int>(size.x), static_cast<int>(size.y), bg);
  }
  size_t first = 0;
  if (plan.copied > 0) {
    // SDL may hold drawing commands back. They must reach the surface before its pixels are
    // written directly, or they would land on top of the copy.
    SDL_RenderFlush(r);
    s.still.CopyInto(target.surface());
    cleared = true;
    first = plan.copied;
  }
  // Draws just the layers to be kept, then takes the picture before anything moving goes over
  // them. With nothing copied and a capture of 4, drawables 0 to 3 are captured and drawing goes
  // on from 4.
  if (plan.capture > first) {
    clear();
    draw(first, plan.capture);
    SDL_RenderFlush(r);
    s.still.Capture(target.surface());
    first = plan.capture;
  } else if (first == 0 && software && !order.empty() &&
             s.stacks.RunCovers(order, 0, target.size().x, target.size().y)) {
    // A composed backdrop that covers the whole target hides the clear: it is left out.
    cleared = true;
  }
  // Does nothing if the background is already dealt with; with no drawables at all it is what
  // paints the frame.
  clear();
  draw(first, order.size());
  if (software) s.stacks.EndFrame();
  target.ResetClips();
  SDL_RenderFlush(r);
  RenderTarget::SetCurrent(previous);
}

size_t RenderSystem::ComposedLastFrame() { return S().stacks.composedLastFrame(); }

size_t RenderSystem::KeptLastFrame() { return S().still.keptLastFrame(); }

bool RenderSystem::WriteScreenshotNow(const std::string& path) {
  if (path.empty()) {
    Log::Error("A screenshot needs a file name");
    return false;
  }
  // A screenshot gets a surface of its own at screen size, so it works without a window and leaves
  // the window's target alone.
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
  DropPresentTexture();
  s.offscreen.reset();
  s.windowTarget.reset();
  s.windowRenderer = nullptr;
}

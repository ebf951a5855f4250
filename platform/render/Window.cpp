/*
 * Owns one SDL window and its renderer as file-wide state, and turns SDL events into calls on the
 * engine, the input queue and the application. Open must succeed before events or drawing make
 * sense, and Close undoes it. Events taken by PumpEvents or WaitForEvent go through the same
 * HandleEvent, so both react alike. The pointer scale is refreshed on opening and on each size
 * event, and pointer positions are converted with it as they are queued.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderSystem.h"
#include "platform/sys/Application.h"
#include "platform/sys/Log.h"

namespace {
SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;

// Drawing pixels per window coordinate (above 1 on high-density displays).
float g_pointerScaleX = 1, g_pointerScaleY = 1;

// A zero output size leaves the last Screen size in place, and a zero on either side of a ratio
// falls back to scale 1. With 1600 drawing pixels across an 800-wide window the scale is 2, so a
// click at x 100 is queued as 200.
void UpdateScreenSize() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(g_renderer, &w, &h);
  if (w > 0 && h > 0) Screen::SetSize(w, h);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(g_window, &ww, &wh);
  g_pointerScaleX = ww > 0 && w > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
  g_pointerScaleY = wh > 0 && h > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1.0f;
}

// Pointer events arrive in window coordinates; the game works in drawing pixels.
Vec2 ToPixels(int x, int y) {
  return {static_cast<float>(x) * g_pointerScaleX, static_cast<float>(y) * g_pointerScaleY};
}

void HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: Application::Quit(); break;
    case SDL_APP_WILLENTERBACKGROUND: Engine::EnterBackground(); break;
    case SDL_APP_DIDENTERFOREGROUND: Engine::EnterForeground(); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: Engine::EnterBackground(); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: Engine::EnterForeground(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: UpdateScreenSize(); break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT)
        Input::Queue({PointerEvent::Type::Down, ToPixels(e.button.x, e.button.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT)
        Input::Queue({PointerEvent::Type::Up, ToPixels(e.button.x, e.button.y)});
      break;
    case SDL_MOUSEMOTION:
      Input::Queue({PointerEvent::Type::Move, ToPixels(e.motion.x, e.motion.y)});
      break;
    default: break;
  }
}
}  // namespace

bool Window::Open(const std::string& title, int width, int height, bool fullscreen) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(Log::Line("Cannot start video: ", SDL_GetError()));
    return false;
  }
  // High-density output may hold more pixels than the window has coordinates, which is why pointer
  // positions need scaling.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  g_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (g_window == nullptr) {
    Log::Error(Log::Line("Cannot open the window: ", SDL_GetError()));
    return false;
  }
  g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Without an accelerated renderer the software one is tried, and that request does not ask for
  // vertical sync.
  if (g_renderer == nullptr) g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_SOFTWARE);
  if (g_renderer == nullptr) {
    Log::Error(Log::Line("Cannot create a renderer: ", SDL_GetError()));
    return false;
  }
  SDL_SetRenderDrawBlendMode(g_renderer, SDL_BLENDMODE_BLEND);
  UpdateScreenSize();
  return true;
}

// Teardown runs in reverse order of creation. Clearing both pointers afterwards makes IsOpen false
// and Present do nothing.
void Window::Close() {
  // Textures made for this renderer go before it does.
  RenderSystem::ReleaseWindow();
  if (g_renderer != nullptr) SDL_DestroyRenderer(g_renderer);
  if (g_window != nullptr) SDL_DestroyWindow(g_window);
  g_renderer = nullptr;
  g_window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::IsOpen() { return g_window != nullptr; }

// The quit flag is read only after the queue is drained, so events queued behind a quit are still
// handled.
bool Window::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  return !Application::quitRequested();
}

// Handles one event at most; others that arrived with it stay queued for the next call.
void Window::WaitForEvent(int timeoutMs) {
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, timeoutMs)) HandleEvent(e);
}

void Window::Present() {
  if (g_renderer != nullptr) SDL_RenderPresent(g_renderer);
}

SDL_Window* Window::sdlWindow() { return g_window; }
SDL_Renderer* Window::sdlRenderer() { return g_renderer; }

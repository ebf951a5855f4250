#include "platform/render/Window.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/sys/Application.h"
#include "platform/sys/Log.h"

namespace {
SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;

void UpdateScreenSize() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(g_renderer, &w, &h);
  if (w > 0 && h > 0) Screen::SetSize(w, h);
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
        case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT)
        Input::Queue({PointerEvent::Type::Down, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}});
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT)
        Input::Queue({PointerEvent::Type::Up, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}});
      break;
    case SDL_MOUSEMOTION:
      Input::Queue({PointerEvent::Type::Move, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}});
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
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  g_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (g_window == nullptr) {
    Log::Error(Log::Line("Cannot open the window: ", SDL_GetError()));
    return false;
  }
  g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (g_renderer == nullptr) g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_SOFTWARE);
  if (g_renderer == nullptr) {
    Log::Error(Log::Line("Cannot create a renderer: ", SDL_GetError()));
    return false;
  }
  SDL_SetRenderDrawBlendMode(g_renderer, SDL_BLENDMODE_BLEND);
  UpdateScreenSize();
  return true;
}

void Window::Close() {
  if (g_renderer != nullptr) SDL_DestroyRenderer(g_renderer);
  if (g_window != nullptr) SDL_DestroyWindow(g_window);
  g_renderer = nullptr;
  g_window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::IsOpen() { return g_window != nullptr; }

bool Window::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  return !Application::quitRequested();
}

void Window::WaitForEvent(int timeoutMs) {
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, timeoutMs)) HandleEvent(e);
}

void Window::Present() {
  if (g_renderer != nullptr) SDL_RenderPresent(g_renderer);
}

SDL_Window* Window::sdlWindow() { return g_window; }
SDL_Renderer* Window::sdlRenderer() { return g_renderer; }

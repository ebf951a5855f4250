#pragma once
// The game window (SDL) and its event pump: pointer events go to Input, minimising and
// the system's background events go to the engine's lifecycle, closing asks to quit.
#include <string>

struct SDL_Window;
struct SDL_Renderer;

class Window {
 public:
  static bool Open(const std::string& title, int width, int height, bool fullscreen);
  static void Close();
  static bool IsOpen();
  // Handles every pending event; returns false when the application should stop.
  static bool PumpEvents();
  // Blocks until an event arrives or the timeout passes (used while in the background).
  static void WaitForEvent(int timeoutMs);
  static void Present();
  static SDL_Window* sdlWindow();
  static SDL_Renderer* sdlRenderer();
};

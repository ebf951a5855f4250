#pragma once
// The Render phase: clears to the main camera's colour, sorts every registered drawable
// (world renderers and canvases together) and draws them. Screenshots draw a frame into a
// software surface and write it as PNG, with or without a window.
#include <string>

class IDrawable;

class RenderSystem {
 public:
  static void Init(bool headless);
  static void Shutdown();
  static void Register(IDrawable* drawable);
  static void Unregister(IDrawable* drawable);
  // Draws the next frame (also headless) into a PNG at `path`.
  static void RequestScreenshot(const std::string& path);
  // Draws the current state now into a PNG; false (logged) on failure.
  static bool WriteScreenshotNow(const std::string& path);
};

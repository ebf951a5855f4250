#pragma once
// The Render phase: clears to the main camera's colour, sorts every registered drawable
// (world renderers and canvases together) and draws them. Screenshots draw a frame into a
// software surface and write it as PNG, with or without a window.
//
// Order: sorting layer value, then order in layer, then registration order (earlier
// first), back to front. Drawables register while they can be drawn (a component: from
// OnEnable to OnDisable) and must unregister before they go away.
#include <cstddef>
#include <string>
#include <vector>

class IDrawable;
class RenderTarget;

class RenderSystem {
 public:
  // After Engine::Init (it adds the Render phase's system). Headless runs draw only for
  // screenshots.
  static void Init(bool headless);
  static void Shutdown();
  static void Register(IDrawable* drawable);
  static void Unregister(IDrawable* drawable);
  // Draws the next frame (also headless) into a PNG at `path`.
  static void RequestScreenshot(const std::string& path);
  // Draws the current state now into a PNG; false (logged) on failure.
  static bool WriteScreenshotNow(const std::string& path);

  // The visible drawables in the order they are drawn (back first).
  static std::vector<IDrawable*> DrawOrder();
  // Clears the target to the main camera's colour and draws every visible drawable into it.
  // In software, still layers one over another go as one composed image (SpriteStack.h),
  // and the frame's still first layers as the picture they gave (StillLayerCache.h).
  static void DrawFrameInto(RenderTarget& target);
  // How many sprites the last software frame drew through composed images.
  static size_t ComposedLastFrame();
  // How many sprites the last software frame took from the kept picture of its still
  // first layers (StillLayerCache.h).
  static size_t KeptLastFrame();
  static bool IsRegistered(const IDrawable* drawable);
  // The screenshot waiting for the next frame ("" when none).
  static const std::string& pendingScreenshot();
  // The window is about to close: drops everything made for its renderer.
  static void ReleaseWindow();
};

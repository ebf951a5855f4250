#pragma once
// Reads a written screenshot back and answers colour questions at canvas points of the
// 1920 x 1080 reference (y up), on the harness's 1280 x 720 screen.
#include <SDL.h>

#include <string>

struct Rgb {
  int r = 0, g = 0, b = 0;
};

class ScreenshotPixels {
 public:
  explicit ScreenshotPixels(const std::string& path);
  ~ScreenshotPixels();
  ScreenshotPixels(const ScreenshotPixels&) = delete;
  ScreenshotPixels& operator=(const ScreenshotPixels&) = delete;

  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_ != nullptr ? surface_->w : 0; }
  int height() const { return surface_ != nullptr ? surface_->h : 0; }
  // The pixel under a reference-canvas point (on a 16:9 screen), and at a screen pixel.
  Rgb AtCanvas(float x, float y) const;
  Rgb AtScreen(int x, int y) const;
  static bool Near(Rgb a, Rgb b, int tolerance = 8);
  static Rgb Hex(unsigned value) { return {int((value >> 16) & 0xff), int((value >> 8) & 0xff), int(value & 0xff)}; }

 private:
  SDL_Surface* surface_ = nullptr;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c);

#pragma once
// How an image outline becomes collider paths.
#include "platform/core/Vec2.h"

struct OutlineOptions {
  int alphaThreshold = 128;     // a pixel is solid when its alpha is at least this
  float tolerance = 1.0f;       // pixels an outline may move when simplified
  float pixelsPerUnit = 100.0f; // image pixels per world unit
  Vec2 pivot{0.5f, 0.5f};       // fraction of the image at the local origin, (0,0) bottom-left
  int maxVerticesPerPath = 32;  // simplification grows until a path fits
  float minIslandPixels = 4.0f; // smaller specks are dropped
};

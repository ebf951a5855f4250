#pragma once
// Triangles straight into an RGBA surface, for the software target (screenshots and
// benchmarks). SDL's own software path tests every pixel of each triangle's bounding box,
// which makes long thin shapes (limbs, soft edges) and turned sprites slow; this one walks
// scanlines, so the cost follows the area drawn. Colours interpolate per vertex; a texture
// is sampled bilinearly and multiplied by the colour; the result is blended
// source-over-destination.
#include "platform/render/Vertex.h"

struct SDL_Surface;

class SoftwareRasterizer {
 public:
  struct Clip {
    int x, y, w, h;
  };
  // `premultipliedTexture` (made by Premultiply) may be
  // null for flat colours. The target is RGBA32. Indices may be null (then the vertices
  // are a list of triangles).
  static void Draw(SDL_Surface* target, Clip clip, const SDL_Surface* premultipliedTexture, const Vertex* vertices,
                   int vertexCount, const int* indices, int indexCount);
  // A copy of an RGBA32 surface with its colours multiplied by alpha and a one-texel
  // transparent border around it (so sampled edges fade out); null on failure.
  static SDL_Surface* Premultiply(const SDL_Surface* rgba);
};

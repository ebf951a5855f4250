#pragma once
// One vertex of drawn geometry: screen pixels (origin top-left), colour, texture coordinate.
#include "platform/core/Color.h"
#include "platform/core/Vec2.h"

struct Vertex {
  Vec2 position;
  Color color;
  Vec2 uv;
};

#pragma once
// One pointer (mouse or touch) event in screen pixels, origin at the top-left corner.
#include "platform/core/Vec2.h"

struct PointerEvent {
  enum class Type { Down, Move, Up };
  Type type = Type::Move;
  Vec2 position;
};

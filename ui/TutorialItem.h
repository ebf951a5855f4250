#pragma once
// One step of a spotlight tutorial: the hole's size and its local position in the
// tutorial's space, and the text to read.
#include <string>

#include "platform/core/Vec2.h"

struct TutorialItem {
  Vec2 size;
  Vec2 position;
  std::string TextToShow;

  TutorialItem() = default;
  TutorialItem(float sizeX, float sizeY, float positionX, float positionY, std::string text)
      : size(sizeX, sizeY), position(positionX, positionY), TextToShow(std::move(text)) {}
};

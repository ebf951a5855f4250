#pragma once
// One of the theme's button looks.
#include <string>
#include "platform/core/Color.h"

struct ButtonStyle {
  std::string name;
  std::string sprite;          // plate for the enabled look
  std::string disabledSprite;  // plate for the disabled look
  Color color;                 // the plate's colour when the sprite is missing
  Color textColor = Color::White();
  float slice = 32;            // sprite pixels kept at the plate's corners
};

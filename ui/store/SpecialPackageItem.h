#pragma once
// One entry of the special packages' table (by package identifier 0 to 10): the amount of
// packages 0 to 5, the slot's icon and caption. Copied field by field.
#include <memory>
#include <string>

#include "platform/render/Sprite.h"

struct SpecialPackageItem {
  int Qty = 0;
  std::shared_ptr<Sprite> Icon;
  std::string Text;
};

#pragma once
// The hero's look: the hero composes its skin from the equipped parts. Implemented by the
// hero.
#include <string>

class HeroOutfit {
 public:
  virtual ~HeroOutfit() = default;
  // Part names are equipment identifiers, "none" for an empty slot.
  virtual void GenerateSkin(const std::string& hat, const std::string& armor, const std::string& weapon,
                            const std::string& shield, bool gotHat, bool isBow) = 0;
};

#pragma once
// The battle display's pieces that show the hero's gear and shot chances: the shield,
// armour and helmet bars (UIController::PrgShield, PrgArmor, PrgHelmet) and the six chance
// icons with their texts (SkillFreezeGO ... with TxtSkillFreezeChance ...). Implemented by
// the screen hub; without it the hero's numbers change unseen.
#include <string>

#include "data/enums/ProjectileEffectType.h"

class HeroGearDisplay {
 public:
  enum class Gauge { Shield, Armor, Helmet };
  virtual ~HeroGearDisplay() = default;
  // The bar's fill, 0 to 1.
  virtual void SetGaugeFill(Gauge gauge, float fill) = 0;
  // The effect's icon shown or hidden, and its text ("25%").
  virtual void SetSkillChance(ProjectileEffectType effect, bool shown, const std::string& text) = 0;
};

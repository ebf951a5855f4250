#pragma once
// What the run bonuses show on the battle display besides the hero's own numbers: the
// particle effect of a won shot chance (UIController::PtsFreeze ... PtsMulti) and the gear
// gauge images a refill fills up (PrgHelmet, PrgShield, PrgArmor, whose fill the refill
// reads and grows frame by frame). Implemented by the screen hub; without it the bonuses
// change the hero unseen.
#include "battle/HeroGearDisplay.h"
#include "data/enums/ProjectileEffectType.h"

class BonusDisplay {
 public:
  virtual ~BonusDisplay() = default;
  virtual void PlayChanceParticle(ProjectileEffectType effect) = 0;
  virtual float GaugeFill(HeroGearDisplay::Gauge gauge) = 0;
  virtual void SetBonusGaugeFill(HeroGearDisplay::Gauge gauge, float fill) = 0;
};

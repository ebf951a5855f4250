#pragma once
// A soldier kind's values at one level, in 32-bit floats as the soldier set-up computes them.
// Level 1 is the base row and never looks at the level steps; level L >= 2 uses step L - 2.
// A level beyond the steps uses the last step, a level below 1 the base row (logged).
#include "data/records/EnemyBase.h"

struct EnemyLevelStats {
  int hp = 0;
  int armor = 0;  // the armour term of the defence pieces
  float accuracy = 0.f;
  float firerate = 0.f;
  float speedmove = 0.f;
  float damage = 0.f;
  int gold = 0;
  int xp = 0;

  // isChapter2: the template flag whose armour term ignores the step's armour.
  static EnemyLevelStats At(const EnemyBase& base, int level, bool isChapter2 = false);
};

#pragma once
// A miniboss, as far as the spawner needs it: its entry, its set-up call, being stopped and
// resumed around the hero's death, and a death that frees its slot and lets the spawner go
// on. Its stats, movement, shots and rewards come with the minibosses.
#include <string>

#include "battle/enemies/EnemyData.h"
#include "platform/core/Component.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Vec2.h"

class SpriteRenderer;

class MinibossController : public Component {
 public:
  std::string ID;  // template value: "mb1", "mb2" or "mb3"
  int HP = 0;
  bool Dead = false;
  ::EnemyData EnemyData;
  DelayedCallHandle TAttack, THPDefCheck;
  Ref<SpriteRenderer> HeadSr;  // the head a lethal head hit carries off on the shot

  void VisitRefs(RefVisitor& v) override { v(HeadSr); }
  // A hero projectile's hit: for now the hit points fall and the death comes at 0; the
  // miniboss's own reactions come with the minibosses.
  void GetDamage(int dmg, bool head, const std::string& colName, Vec2 velocity);

  void SetupData(int level) { level_ = level; }
  int SetupLevel() const { return level_; }
  void StopAll();
  void ResumeAll() {}
  // The death's bookkeeping: the spawner forgets it, its slot is freed, the stage counts it.
  void DoDead(const std::string& colName, Vec2 velocity, bool isheadShot);

 private:
  int level_ = 0;
};

#pragma once
// The boss, as far as the spawner needs it: its record, its slot, its entry, the attack
// flag and its three timers, stopped on a retry and restarted after a revive. Its shield,
// teleports, shots, minion calls and death come with the boss.
#include <string>

#include "battle/enemies/EnemyData.h"
#include "data/records/BossData.h"
#include "platform/core/Component.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

class SpawnPoint;

class BossController : public Component {
 public:
  ::BossData BossData;
  Ref<SpawnPoint> SP;  // the slot the spawner made it in
  int HP = 0;
  int Def = 0;
  float Speed = 0.f;
  bool isAttack = false;
  DelayedCallHandle TShoot, TTeleport, TSpawn;
  ::EnemyData EnemyData;
  Ref<SpawnPoint> CurrentSpawnPoint;
  bool dead = false;
  bool isProtectedByShield = false;  // its bubble stops the hero's shots
  std::string shieldLostName;        // the weak point already lost

  // A hero projectile in a body part: for now only the hit points fall by the hero's damage;
  // the boss's own rules come with the boss.
  void Damage(const std::string& colName, Vec2 velocity);
  // A hero projectile on a weak point of its shield: nothing yet.
  void DamageToShield(const std::string& name);

  // The record of `id` (logged and left empty when the boss table lacks it).
  void SetupData(const std::string& id);
  // Every timer and routine of the boss stops.
  void StopAll();
  void Teleport() {}
  void Spawn() {}
};

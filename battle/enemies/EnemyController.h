#pragma once
// One enemy soldier, as far as the wave needs it: its entry, its slot, its set-up call, being
// stopped and resumed around the hero's death, and a death that frees the slot and lets the
// spawner go on. Stats, skins, behaviour, damage and rewards come with the soldiers.
#include <string>

#include "battle/enemies/EnemyData.h"
#include "data/enums/EnemyType.h"
#include "data/enums/ProjectileEffectType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Vec2.h"

class ProjectileController;
class SpawnPoint;
class Transform;

class EnemyController : public Component {
 public:
  Ref<GameObject> Parent;  // the soldier's root object: what moves and what is destroyed
  ::EnemyType EnemyType = ::EnemyType::sword;  // template value
  Ref<Transform> HPTextShow;  // where floating damage texts appear
  std::string HelmetName = "none";
  int hp = 100;
  float maxhp = 0.f;
  int gold = 0;
  int shieldBlockCount = 0;
  int hatBlockCount = 0;
  int armorBlockCount = 0;
  float maxdef = 0.f;
  ::EnemyData EnemyData;
  Ref<SpawnPoint> CurrentSpawnPoint;

  // Damage state.
  bool dead = false;
  bool destroyed = false;
  bool isGone = false;
  bool deadByHeadShot = false;
  int HitCount = 0;  // hits taken, raised by the hero's projectile before it deals each
  Ref<ProjectileController> attacker;  // the hero projectile that last dealt damage

  void VisitRefs(RefVisitor& v) override {
    v(Parent);
    v(HPTextShow);
    v(CurrentSpawnPoint);
    v(attacker);
  }

  // Takes the wave entry; called by the spawner right after the copy is made.
  void SetupData(const ::EnemyData& data);
  // The hero died: every activity stops.
  void StopAll();
  // The hero revived: activity resumes (never for a dead soldier). Nothing runs yet to resume.
  void ReAttack() {}
  // Once per soldier: the stage's kill count, the slot freed, the spawner told.
  void Dead(bool isheadShot, bool playsound);

  // ---- damage intake ----
  // Interrupts the behaviour and plays "hurt".
  void ShowHurt();
  // A hit on the hit points (body and legs, armour, shield and helmet overflow).
  void DealDamage(int dmg, ProjectileController* projectile, const std::string& colName, Vec2 velocity);
  // A hero projectile on the head: the helmet takes it, or the head comes off.
  void HeadShot(ProjectileController* projectile, Vec2 velocity, Transform* transformHead);
  void DamageToShield(Vec2 veloc, int damage);
  void DamageToHelmet(Vec2 velocity, int damage);
  // Freeze, fire or lightning on the hit points, whatever part was hit.
  void SkillDamage(ProjectileEffectType effectType, const std::string& part, int damage);
  // Refreshes and shows the hit-point and defence bars.
  void HPDefCheck();
  // The hero's revive blast.
  void DealDamageAfterRevive(int dmg);
  void CheckHPDead(const std::string& colName, Vec2 velocity, bool explose, bool playsound);
  // Whether the soldier shows a helmet now.
  bool WearsHelmet() const;

  GameObject* Root() const;
};

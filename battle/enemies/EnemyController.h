#pragma once
// One enemy soldier, as far as the wave needs it: its entry, its slot, its set-up call, being
// stopped and resumed around the hero's death, and a death that frees the slot and lets the
// spawner go on. Stats, skins, behaviour, damage and rewards come with the soldiers.
#include "battle/enemies/EnemyData.h"
#include "data/enums/EnemyType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class SpawnPoint;

class EnemyController : public Component {
 public:
  Ref<GameObject> Parent;  // the soldier's root object: what moves and what is destroyed
  ::EnemyType EnemyType = ::EnemyType::sword;  // template value
  int hp = 100;
  bool dead = false;
  bool isGone = false;
  ::EnemyData EnemyData;
  Ref<SpawnPoint> CurrentSpawnPoint;

  // Takes the wave entry; called by the spawner right after the copy is made.
  void SetupData(const ::EnemyData& data);
  // The hero died: every activity stops.
  void StopAll();
  // The hero revived: activity resumes (never for a dead soldier). Nothing runs yet to resume.
  void ReAttack() {}
  // Once per soldier: the stage's kill count, the slot freed, the spawner told.
  void Dead(bool isheadShot, bool playsound);

  GameObject* Root() const;
};

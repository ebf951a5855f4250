#include "battle/enemies/EnemyTemplates.h"

#include <string>

#include "battle/enemies/BossController.h"
#include "battle/enemies/EnemyController.h"
#include "battle/enemies/MinibossController.h"
#include "battle/enemies/SpawnPointController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"

namespace {
const Template* Soldier(const std::string& name, EnemyType type) {
  return &Templates::Register("Enemies/" + name, [name, type] {
    GameObject* root = GameObject::Create(name);
    GameObject* body = GameObject::Create("Enemy", root->transform());
    auto* enemy = body->AddComponent<EnemyController>();
    enemy->Parent = root;
    enemy->EnemyType = type;
    return root;
  });
}

const Template* MiniBoss(const std::string& id) {
  return &Templates::Register("Enemies/" + id, [id] {
    GameObject* root = GameObject::Create(id);
    root->AddComponent<MinibossController>()->ID = id;
    return root;
  });
}

const Template* Boss() {
  return &Templates::Register("Enemies/b1", [] {
    GameObject* root = GameObject::Create("b1");
    root->AddComponent<BossController>();
    return root;
  });
}
}  // namespace

void EnemyTemplates::Assign(SpawnPointController& spawner) {
  static const Template* sword = Soldier("SwordEnemy", EnemyType::sword);
  static const Template* spear = Soldier("SpearEnemy", EnemyType::spear);
  static const Template* bow = Soldier("BowEnemy", EnemyType::bow);
  static const Template* bomb = Soldier("BombEnemy", EnemyType::bomb);
  static const Template* lance = Soldier("LanceEnemy", EnemyType::lance);
  static const Template* cross = Soldier("CrossEnemy", EnemyType::cross);
  static const Template* minion = Soldier("Minion", EnemyType::minion);
  static const Template* skeleton = Soldier("Skeleton", EnemyType::skeleton);
  static const Template* flower = Soldier("Flower", EnemyType::flower);
  static const Template* mage = Soldier("Mage", EnemyType::mage);
  static const Template* ninja = Soldier("Ninja", EnemyType::ninja);
  static const Template* boss = Boss();
  static const Template* mb1 = MiniBoss("mb1");
  static const Template* mb2 = MiniBoss("mb2");
  static const Template* mb3 = MiniBoss("mb3");
  spawner.SwordEnemyPrefab = sword;
  spawner.SpearEnemyPrefab = spear;
  spawner.BowEnemyPrefab = bow;
  spawner.BombEnemyPrefab = bomb;
  spawner.LanceEnemyPrefab = lance;
  spawner.CrossEnemyPrefab = cross;
  spawner.MinionPrefab = minion;
  spawner.SkeletonPrefab = skeleton;
  spawner.FlowerPrefab = flower;
  spawner.MagePrefab = mage;
  spawner.NinjaPrfab = ninja;
  spawner.BossPrefab = boss;
  spawner.MB1Prefab = mb1;
  spawner.MB2Prefab = mb2;
  spawner.MB3Prefab = mb3;
}

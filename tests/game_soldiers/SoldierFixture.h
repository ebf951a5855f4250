#pragma once
// The real game booted headless with a battle running whose field the test fills itself:
// soldiers of any kind and level, spawned through the spawner as a wave would bring them,
// a hero who can be given hit colliders, and helpers to step until something happens.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "battle/CharacterRagdoll.h"
#include "battle/SkinController.h"
#include "battle/enemies/EnemyProjectileController.h"
#include "battle/enemies/HeroTargets.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/Skin.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/TrackEntry.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/sys/Random.h"
#include "tests/game_battle/BattleFixture.h"

class SoldierTest : public BattleTest {
 public:
  // The enemy shots now in the scene.
  static std::vector<EnemyProjectileController*> Shots() {
    return GameObject::FindObjectsOfType<EnemyProjectileController>();
  }

  // Whether the soldier's composed skin holds that attachment of that slot.
  static bool Wears(EnemyController* ec, const char* slot, const char* attachment) {
    const Skeleton* skeleton = ec->SkeletonAnimation->skeleton();
    const int index = skeleton->data().FindSlotIndex(slot);
    return index >= 0 && skeleton->skin() != nullptr && skeleton->skin()->GetAttachment(index, attachment) != nullptr;
  }

  static std::string Current(EnemyController* ec) {
    const TrackEntry* entry = ec->SkeletonAnimation->state()->GetCurrent(0);
    return entry != nullptr ? entry->animationName() : std::string();
  }


 protected:
  // A battle at checkpoint 1 whose own wave is taken off the field; the spawner then gets
  // `wave` instead (none: an empty field the test fills).
  void Play(std::vector<EnemyData> wave = {}, std::vector<std::string> prefs = {}) {
    Boot(std::move(prefs));
    Enter(1);
    spawner()->KillAll();
    for (const auto& slot : spawner()->SpawnPoints) slot->Clear();
    game().Frames(1);
    if (!wave.empty()) spawner()->StartWave(std::move(wave), false);
  }

  // Deaths then do not end the wave (which would bring the checkpoint's next one): the
  // spawner holds one soldier that never wakes.
  static void HoldWaveOpen() {
    GameObject* go = GameObject::Create("WaveHolder");
    go->SetActive(false);
    spawner()->CurrentEnemy.emplace_back(go->AddComponent<EnemyController>());
    spawner()->mobSpawned = static_cast<int>(spawner()->waveData.size());
  }

  // One soldier under a chosen slot, set up with `entry` as the spawner does it.
  EnemyController* Spawn(const EnemyData& entry, int slotIndex) {
    SpawnPoint* slot = spawner()->SpawnPoints[static_cast<size_t>(slotIndex)].Get();
    const Template* source = spawner()->TemplateFor(entry.id);
    GameObject* root = GameObject::Instantiate(*source, slot->transform());
    auto* ec = root->GetComponentInChildren<EnemyController>(true);
    ec->SetupData(entry);
    spawner()->CurrentEnemy.emplace_back(ec);
    slot->ec = ec;
    slot->haveEnemy = true;
    return ec;
  }

  // A far slot (x 5 and beyond) and a near one.
  static int FarSlot(int nth = 0) {
    int seen = 0;
    for (size_t i = 0; i < spawner()->SpawnPoints.size(); ++i)
      if (!spawner()->SpawnPoints[i]->isNear && seen++ == nth) return static_cast<int>(i);
    return -1;
  }
  static int NearSlot(int nth = 0) {
    int seen = 0;
    for (size_t i = 0; i < spawner()->SpawnPoints.size(); ++i)
      if (spawner()->SpawnPoints[i]->isNear && seen++ == nth) return static_cast<int>(i);
    return -1;
  }

  // A row of the enemy table (added or replaced), for kinds and values the built-in table lacks.
  static void SetRow(const EnemyBase& row) {
    auto& rows = GamePlayResource::Instance()->DataEnemy2.EnemyBase;
    for (auto& r : rows)
      if (r.Id == row.Id) {
        r = row;
        return;
      }
    rows.push_back(row);
  }
  static EnemyBase Row(std::string id, float hp, float firerate, float accuracy, float damage, float speed) {
    EnemyBase b;
    b.Id = std::move(id);
    b.BaseHP = hp;
    b.BaseFireRate = firerate;
    b.BaseAccuracy = accuracy;
    b.BaseDamage = damage;
    b.BaseSpeedMove = speed;
    b.BaseGold = 3;
    EnemyMultiplier m;
    m.HpMul = 2.f, m.ArMul = 1.f, m.GoMul = 2.f, m.SpMul = 1.f, m.FrMul = 1.f, m.DmMul = 1.f;
    b.Muls = {m, m, m, m, m, m};
    return b;
  }

  // Steps frames until `done` holds, at most `seconds`; true when it held.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      if (done()) return true;
      game().Frames(1);
    }
    return done();
  }

  // Hit colliders on the hero, in order: each (name, tag, offset from his feet).
  struct HeroPart {
    const char* name;
    const char* tag;
    Vec2 at;
  };
  static std::vector<GameObject*> GiveHeroColliders(const std::vector<HeroPart>& parts) {
    std::vector<GameObject*> made;
    Transform* heroAt = hero()->transform();
    // These stand in for the hero's own hit boxes, which step aside.
    for (Collider2D* own : hero()->gameObject()->GetComponentsInChildren<Collider2D>(false)) {
      const std::string& tag = own->tag();
      if (tag == "Player" || tag == "PlayerLeg" || tag == "PlayerHead") own->gameObject()->SetActive(false);
    }
    for (const HeroPart& p : parts) {
      GameObject* go = GameObject::Create(p.name, heroAt);
      go->tag = p.tag;
      go->transform()->SetLocalPosition(p.at);
      auto* box = go->AddComponent<BoxCollider2D>();
      box->SetSize({0.3f, 0.3f});
      box->SetTrigger(true);
      made.push_back(go);
    }
    return made;
  }
};

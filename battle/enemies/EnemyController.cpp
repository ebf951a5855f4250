/*
 * Sets a soldier up, starts it as a melee or ranged fighter and ties it to its skeleton. SetupData
 * starts a routine that reads the table numbers, begins the behaviour, then applies difficulty and
 * defence, which scale those numbers and choose the skin. The shield collider and the bars' maxima
 * come in later frames because they read what those steps left behind. Start hooks the skeleton's
 * listeners, OnDestroy removes them, and OnCloned empties whatever a copy must not share with its
 * original.
 */
#include "battle/enemies/EnemyController.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleDisplay.h"
#include "battle/CharacterRagdoll.h"
#include "battle/GameplayController.h"
#include "battle/enemies/BossController.h"
#include "battle/enemies/HeroTargets.h"
#include "battle/enemies/SpawnPoint.h"
#include "battle/enemies/SpawnPointController.h"
#include "data/Constants.h"
#include "data/EnemyLevelStats.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonUtilityBone.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"
#include "services/GamePlayResource.h"
#include "services/PlayArea.h"
#include "state/DataManager.h"
#include "state/SceneSeam.h"

// An assigned Parent wins; otherwise the root is looked up through the spawn point. Movement and
// depth sorting use this object, not the one that carries the controller.
GameObject* EnemyController::Root() const {
  if (GameObject* parent = Parent.Get()) return parent;
  return SpawnPoint::RootOf(*this);
}

::EnemyType EnemyController::Kind() const {
  // Without a skin the soldier counts as a sword fighter, so callers need no null check.
  const ::SkinController* skin = SkinController.Get();
  return skin != nullptr ? skin->EnemyType : ::EnemyType::sword;
}

// The set-up is not finished when this returns: maxhp and maxdef are filled three frames after its
// first step, and a StopAll before then cuts it short.
void EnemyController::SetupData(const ::EnemyData& data) { StartRoutine(ISetUpData(data)); }

namespace {
bool TakesNoShield(EnemyType kind) { return kind == EnemyType::bow || kind == EnemyType::cross || kind == EnemyType::bomb; }
}  // namespace

// One step a frame: stats, behaviour and skin now; the shield collider on the third frame,
// once the skin is on; the bars' denominators on the fourth.
Routine EnemyController::ISetUpData(::EnemyData data) {
  // The routine takes its data by value because it outlives the call that started it, so a
  // reference could dangle after the first wait.
  EnemyData = std::move(data);
  CurrentSpawnPoint = GetComponentInParent<SpawnPoint>(true);
  const std::string& id = EnemyData.id;
  // Any other id keeps the isMelee value the soldier already has.
  if (id == "e1" || id == "e2" || id == "e3" || id == "e2_1" || id == "e2_2") {
    isMelee = true;
  } else if (id == "e4" || id == "e5" || id == "e6") {
    isMelee = false;
  }
  SetUpStats();
  BeginBehaviour();
  const EnemyType kind = Kind();
  if (kind == EnemyType::bow || kind == EnemyType::cross) {
    isRunning = true;
    const Vec2 at = Root()->transform()->position();
    const SpawnPointController* spawner = SpawnPointController::Instance();
    const auto edge = [](const Ref<Transform>& t, float fallback, bool x) {
      const Transform* marker = t.Get();
      return marker == nullptr ? fallback : (x ? marker->position().x : marker->position().y);
    };
    // The range is 5 units to each side, cut by the spawner's markers; a missing marker cuts
    // nothing. At x = 8 with markers at -2 and 10, it runs from 3 to 10.
    MoveMinX = std::max(at.x - 5.f, edge(spawner->MinX, at.x - 5.f, true));
    MoveMaxX = std::min(at.x + 5.f, edge(spawner->MaxX, at.x + 5.f, true));
    MoveMinY = std::max(at.y - 5.f, edge(spawner->MinY, at.y - 5.f, false));
    MoveMaxY = std::min(at.y + 5.f, edge(spawner->MaxY, at.y + 5.f, false));
    // A soldier standing far outside the markers gets crossed limits, which are opened again to 5
    // units below the upper one. At x = 20 with MaxX at 10, the limits come out as 15 and 10 and
    // become 5 and 10.
    if (MoveMaxY <= MoveMinY) MoveMinY = MoveMaxY - 5.f;
    if (MoveMaxX <= MoveMinX) MoveMinX = MoveMaxX - 5.f;
  }
  SetUpDefence();
  SortByDepth();
  co_await NextFrame();
  co_await NextFrame();
  MakeShieldCollider();
  co_await NextFrame();
  maxhp = static_cast<float>(hp);
  // This is 0 for a soldier without pieces, so anything that divides by it needs a test.
  maxdef = static_cast<float>(shieldBlockCount + hatBlockCount + armorBlockCount);
}

void EnemyController::SetUpStats() {
  const DataEnemy2& table = GamePlayResource::Instance()->DataEnemy2;
  const EnemyBase* row = table.FindBase(EnemyData.id);
  if (row == nullptr) {
    // The dataset checks keep this from happening; a soldier still needs numbers to fight with.
    if (table.EnemyBase.empty()) {
      Log::Error(Log::Line("Enemy \"", EnemyData.id, "\" is not in the enemy table, which is empty; template values kept"));
      return;
    }
    // An unknown id fights with the first row's numbers, while EnemyData.id keeps the unknown
    // name.
    row = &table.EnemyBase.front();
    Log::Error(Log::Line("Enemy \"", EnemyData.id, "\" is not in the enemy table; using \"", row->Id, "\""));
  }
  const EnemyLevelStats s = EnemyLevelStats::At(*row, EnemyData.level, IsChapter2);
  hp = s.hp;
  accuracy = s.accuracy;
  firerate = s.firerate;
  speedmove = s.speedmove;
  damage = s.damage;
  gold = s.gold;
  // Only kept here; SetUpDefence multiplies it by hp once the difficulty has been added.
  armorTerm_ = s.armor;
  if (!(firerate > 0.f)) Log::Warning(Log::Line("Enemy \"", row->Id, "\": fire rate ", firerate, "; it never attacks"));
}

void EnemyController::BeginBehaviour() {
  const EnemyType kind = Kind();
  if (kind == EnemyType::flower) {
    if (GameObject* head = FlowerHead.Get()) head->tag = "Enemy";
  }
  if (!isMelee) {
    // A flower is given no shooting schedule here, only the tag on its head.
    if (kind != EnemyType::flower) RestartSchedule();
    return;
  }
  Transform* root = Root()->transform();
  const GameplayController* battle = GameplayController::Instance();
  const Transform* spawnAt = battle->MeleeSpawnPos.Get();
  // Melee soldiers start at the hero's height, since they walk up to him. Without a marker they
  // keep their own x.
  root->SetPosition({spawnAt != nullptr ? spawnAt->position().x : root->position().x, HeroTargets::RootPosition().y});
  // Read after the move above, so the stopping point lies at the hero's height too. It has to be
  // set before the run starts.
  lancePosStop = {Random::Range(0.f, 5.f), root->position().y};
  RestartRunning();
}

// Level and difficulty decide the pieces; the armour term makes their strength.
void EnemyController::SetUpDefence() {
  ::SkinController* skin = SkinController.Get();
  shieldBlockCount = hatBlockCount = armorBlockCount = 0;
  if (skin != nullptr) skin->amorType = static_cast<::SkinController::SkinType>(EnemyData.level);

  const float count = static_cast<float>(DataManager::Instance()->DifficultCount());
  // Each difficulty step adds a tenth of the base value: a count of 5 turns 40 hp into 60 and a
  // fire rate of 0.8 into 1.2. This comes before the pieces, whose strength is worked out from the
  // raised hp.
  hp = hp + Constants::ToInt(count / 10.f * static_cast<float>(hp));
  firerate = firerate + firerate * (count / 10.f);

  // Used at levels 2 and 3 only, where 1 and 2 have branches of their own and any other draw takes
  // the last one.
  const int w = Random::Range(1, 4);
  const EnemyType kind = Kind();
  if (!IsChapter2) {
    // Each piece gets the full strength, not a share of it: 60 hp with an armour term of 2 gives
    // 120 a piece, so a level 4 sword fighter with all three has 360 of defence.
    const int strength = hp * armorTerm_;
    // Bow, cross and bomb soldiers never get a shield here: at level 3 they always wear hat and
    // armour, at level 2 just the hat.
    const bool excluded = TakesNoShield(kind);
    bool withShield = false, withHat = false, withArmor = false;
    switch (EnemyData.level) {
      case 4:
      case 5:
      case 6: withShield = !excluded, withHat = withArmor = true; break;
      case 3:
        if (excluded || w == 2) withHat = withArmor = true;
        else if (w == 1) withShield = withHat = true;
        else withShield = withArmor = true;
        break;
      case 2:
        if (excluded || w == 2) withHat = true;
        else if (w == 1) withShield = true;
        else withArmor = true;
        break;
      default: break;
    }
    if (withShield) {
      shieldBlockCount = strength;
      if (skin != nullptr) skin->shieldType = ::SkinController::SkinType::Skin1;
    }
    if (withHat) {
      hatBlockCount = strength;
      if (skin != nullptr) skin->hatType = ::SkinController::SkinType::Skin1;
    }
    if (withArmor) armorBlockCount = strength;
  }
  if (skin == nullptr) return;
  // The skin is told "none" for a piece that was not given. In chapter 2 the names stay as they
  // were set.
  if (skin->shieldType == ::SkinController::SkinType::None && !IsChapter2) ShieldName = "none";
  if (skin->hatType == ::SkinController::SkinType::None && !IsChapter2) HelmetName = "none";
  skin->GenerateSkin(HelmetName, std::to_string(SkinNumber(skin->amorType)), WeaponName, ShieldName, true,
                     TakesNoShield(kind));
}

void EnemyController::SortByDepth() {
  if (::SkeletonAnimation* sa = SkeletonAnimation.Get())
    sa->sortingOrder = -static_cast<int>(std::lround(Root()->transform()->position().y * 100.f));
}

void EnemyController::MakeShieldCollider() {
  const ::SkinController* skin = SkinController.Get();
  if (skin == nullptr || skin->shieldType == ::SkinController::SkinType::None || TakesNoShield(Kind())) return;
  SkeletonUtilityBone* bone = ShieldSkeletonUtilityBone.Get();
  if (bone == nullptr) {
    Log::Error(Log::Line("Enemy \"", EnemyData.id, "\" wears a shield but has no shield bone; it has no shield collider"));
    return;
  }
  // The box is looked up by the shield's skin name, so this has to wait until GenerateSkin's
  // choice is on the skeleton.
  PolygonCollider2D* collider = bone->AddBoundingBox("shield/" + ShieldName, "shield_box_ragdoll", "shield_box_ragdoll");
  if (collider == nullptr) return;
  shield = collider->transform();
  // The collider's object is new and takes the bone's layer, so that it collides as the rest of
  // the soldier does.
  collider->gameObject()->layer = bone->gameObject()->layer;
  collider->gameObject()->tag = "EnemyShield";
  collider->gameObject()->name = "Shield";
}

// The first frame: the screen box, the animation hooks, the soldier turned to face the hero.
void EnemyController::Start() {
  Vec2 bottomLeft, topRight;
  PlayArea::EdgesOrView(bottomLeft, topRight);
  yTop = topRight.y;
  yBot = bottomLeft.y;
  xTop = topRight.x;
  xBot = bottomLeft.x;
  if (GameObject* blood = Headblood.Get()) blood->SetActive(false);
  ::SkeletonAnimation* sa = SkeletonAnimation.Get();
  if (sa == nullptr || sa->skeleton() == nullptr) {
    Log::Error(Log::Line("Enemy \"", EnemyData.id, "\" has no skeleton; it cannot act"));
    return;
  }
  // The listeners hold a reference that can be tested, not a bare this, so an event that arrives
  // after the soldier is gone does nothing.
  const Ref<EnemyController> me(this);
  completeListener_ = sa->state()->AddCompleteListener([me](TrackEntry& entry) {
    if (EnemyController* self = me.Get()) self->OnCompleteAnim(entry);
  });
  eventListener_ = sa->state()->AddEventListener([me](TrackEntry& entry, const Event& e) {
    if (EnemyController* self = me.Get()) self->HandleAnimationStateEvent(entry, e);
  });
  sa->skeleton()->scaleX = -1;
  bone = sa->skeleton()->FindBone("hip");
}

void EnemyController::OnDestroy() {
  ::SkeletonAnimation* sa = SkeletonAnimation.Get();
  // The skeleton may be gone before the soldier, and then there is no state left to unhook from.
  // An id of 0 means that Start never hooked that listener.
  if (sa == nullptr || !sa->valid()) return;
  if (completeListener_ != 0) sa->state()->RemoveListener(completeListener_);
  if (eventListener_ != 0) sa->state()->RemoveListener(eventListener_);
}

// A copy hooks its own skeleton when it starts; nothing of the original's running state
// is its own.
void EnemyController::OnCloned(const CloneMap& /*map*/) {
  // The copied values would point at the original's bone, listeners and running routines; kept,
  // they could make the copy stop or unhook something it does not own.
  bone = nullptr;
  completeListener_ = eventListener_ = 0;
  CRunningToPlayer = CMeleeAttack = CFlowerStartAttack = CScheduleShootingPlayer = CFireProjectile = {};
  CFreeze = CSkillDamage = {};
  FreezeTw = THPDefCheck = {};
}

void EnemyController::StopAll() {
  isRunning = false;
  StopAllRoutines();
}

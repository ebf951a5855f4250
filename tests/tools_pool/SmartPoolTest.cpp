/*
 * Checks the pool that hands out copies of templates or of live objects, takes them back and parks
 * them for reuse, along with the components that return an effect by themselves. Tests compare raw
 * pointers to tell a reused copy from a new one, and read copy names to follow the numbering. Time
 * passes only through the loop, so the delays are exact to a frame. The last test covers copying
 * itself: references inside the copied hierarchy must move to the copy, and those leading outside
 * must stay.
 */
#include <gtest/gtest.h>

#include "platform/core/RefVisitor.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "tests/support/EngineLoop.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorController.h"
#include "tools/AutoDeActiveAfterDelay.h"
#include "tools/AutoDeactiveParticle.h"
#include "tools/AutoDespawnAfterFinishAnimation.h"
#include "tools/AutoDespawnParticle.h"
#include "tools/ISpawnable.h"
#include "tools/Pool.h"
#include "tools/SmartPool.h"

namespace {
// The count lives on the copy, so a reused object carries on from its earlier spawns.
struct Counter : Component, ISpawnable {
  int spawns = 0;
  void OnSpawn() override { ++spawns; }
};

// Registered on the first call only; later tests reuse the same reference, so the template has to
// outlive each test's engine.
const Template& Spark() {
  static const Template& t = Templates::Register("Effect/Spark", [] {
    GameObject* go = GameObject::Create("Spark");
    go->AddComponent<Counter>();
    return go;
  });
  return t;
}

// Members are initialised in the order written: the loop must come before the pool, because
// Instance() needs the running engine and its scene.
class SmartPoolTest : public ::testing::Test {
 protected:
  EngineLoop loop;
  SmartPool* pool = SmartPool::Instance();
};

TEST_F(SmartPoolTest, CopiesAreNamedByCountWithTwoDigitsBelowTen) {
  std::vector<GameObject*> out;
  // Twelve copies take the numbers across the step from 09 to 10, where the padding zero ends.
  for (int i = 0; i < 12; ++i) out.push_back(pool->Spawn(Spark(), {0, 0}, 0));
  EXPECT_EQ(out[0]->name, "Spark_00");
  EXPECT_EQ(out[9]->name, "Spark_09");
  EXPECT_EQ(out[10]->name, "Spark_10");
  EXPECT_EQ(out[11]->name, "Spark_11");
  std::set<GameObject*> distinct(out.begin(), out.end());
  EXPECT_EQ(distinct.size(), out.size()) << "spawns without a despawn give distinct objects";
}

TEST_F(SmartPoolTest, ADespawnedCopyComesBackUnparentedActiveAndWhereAsked) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* a = pool->Spawn(Spark(), {1, 1}, 0);
  a->transform()->SetParent(parent->transform());
  pool->Despawn(a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->transform()->parent(), pool->transform()) << "parked under the pool";
  pool->Despawn(a);
  EXPECT_EQ(pool->PoolOf(Spark())->idleCount(), 1u) << "despawning twice parks once";
  GameObject* b = pool->Spawn(Spark(), {5, -2}, 30);
  EXPECT_EQ(b, a);
  EXPECT_TRUE(b->activeInHierarchy());
  EXPECT_EQ(b->transform()->parent(), nullptr);
  EXPECT_FLOAT_EQ(b->transform()->position().x, 5);
  EXPECT_FLOAT_EQ(b->transform()->rotation(), 30);
  EXPECT_EQ(b->GetComponent<Counter>()->spawns, 2) << "the spawn hook runs each time";
}

TEST_F(SmartPoolTest, DestroyedParkedCopiesArePassedOver) {
  GameObject* a = pool->Spawn(Spark(), {0, 0}, 0);
  GameObject* b = pool->Spawn(Spark(), {0, 0}, 0);
  pool->Despawn(a);
  pool->Despawn(b);
  // The copy parked last would be handed out first, so destroying b puts a dead entry in the way
  // of a. The frame that follows lets the destruction take effect.
  Object::Destroy(b);  // on top of the stack
  loop.Frame();
  EXPECT_EQ(pool->Spawn(Spark(), {0, 0}, 0), a);
  GameObject* fresh = pool->Spawn(Spark(), {0, 0}, 0);
  // Numbers 00 and 01 went to a and b. Destroying b does not free its number, so the next new copy
  // is 02.
  EXPECT_EQ(fresh->name, "Spark_02");
}

TEST_F(SmartPoolTest, PreloadMakesDistinctIdleCopiesAndUnknownFoldersPreloadNothing) {
  pool->Preload(Spark(), 3);
  EXPECT_EQ(pool->PoolOf(Spark())->idleCount(), 3u);
  EXPECT_EQ(pool->PoolOf(Spark())->nextId(), 3);
  pool->PreloadResource("Effect/Nothing", 2);
  // A preload tops the pool up to the number asked for instead of adding that many, so no fourth
  // copy is made and the next number stays 3.
  pool->PreloadResource("Effect", 1);
  EXPECT_EQ(pool->PoolOf(Spark())->nextId(), 3) << "three idle copies already cover one";
}

TEST_F(SmartPoolTest, AnObjectNoPoolMadeIsOnlyDeactivatedAndTheNextSceneStartsEmpty) {
  GameObject* loose = GameObject::Create("Loose");
  pool->Despawn(loose);
  EXPECT_FALSE(loose->activeSelf());
  EXPECT_EQ(loose->transform()->parent(), nullptr);
  GameObject* a = pool->Spawn(Spark(), {0, 0}, 0);
  // The Ref reads null once its object is destroyed, whereas the raw pointer would dangle after
  // the scene change.
  Ref<GameObject> parked(a);
  pool->Despawn(a);
  SceneManager::LoadSceneNow("Test");
  EXPECT_FALSE(parked) << "parked copies go with the scene";
  // The fixture's pool pointer belongs to the scene just unloaded, so the new scene's pool has to
  // be fetched again.
  SmartPool* next = SmartPool::Instance();
  EXPECT_EQ(next->PoolOf(Spark()), nullptr);
  EXPECT_EQ(next->Spawn(Spark(), {0, 0}, 0)->name, "Spark_00");
}

TEST_F(SmartPoolTest, AutoDeActiveAfterDelayReturnsTheCopyOnScaledTime) {
  static const Template& t = Templates::Register("Effect/Puff", [] {
    GameObject* go = GameObject::Create("Puff");
    go->AddComponent<AutoDeActiveAfterDelay>()->delay = 0.5f;
    return go;
  });
  GameObject* puff = pool->Spawn(t, {0, 0}, 0);
  // The checks at about 0.4 s and 0.6 s lie on either side of the 0.5 s delay.
  loop.Seconds(0.4);
  EXPECT_TRUE(puff->activeSelf());
  loop.Seconds(0.2);
  EXPECT_FALSE(puff->activeSelf());
  // Getting the same object back shows it was parked in its pool, not merely switched off.
  EXPECT_EQ(pool->Spawn(t, {0, 0}, 0), puff);
}
}  // namespace

namespace {
TEST_F(SmartPoolTest, AnimatedEffectGoesBackAfterItsStateAndKeepsThatLength) {
  static const Template& t = Templates::Register("Effect/Flash", [] {
    GameObject* go = GameObject::Create("Flash");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "flash";
    clip->length = 0.75f;
    auto controller = std::make_shared<AnimatorController>();
    // The controller starts in a state without a clip, so finding the animator in "flash" right
    // after the spawn shows that the despawn component started its named state.
    controller->entry = "idle";
    controller->states = {{"idle", nullptr, 1, false, ""}, {"flash", clip, 1, false, ""}};
    go->AddComponent<Animator>()->SetController(controller);
    go->AddComponent<AutoDespawnAfterFinishAnimation>()->animationName = "flash";
    return go;
  });
  GameObject* flash = pool->Spawn(t, {0, 0}, 0);
  auto* despawn = flash->GetComponent<AutoDespawnAfterFinishAnimation>();
  EXPECT_FLOAT_EQ(despawn->delay, 0.75f) << "the delay becomes the state's length";
  EXPECT_TRUE(flash->GetComponent<Animator>()->IsInState("flash"));
  // 0.7 s is still short of the clip's 0.75 s; the further 0.1 s passes it.
  loop.Seconds(0.7);
  EXPECT_TRUE(flash->activeSelf());
  loop.Seconds(0.1);
  EXPECT_FALSE(flash->activeSelf());
}

TEST_F(SmartPoolTest, FinishedParticlesReturnTheirObjectOrOnlyDeactivateIt) {
  // Emission stops after 0.2 s and a particle lives 0.3 s, so the burst is over by about 0.5 s,
  // well inside the one-second waits below.
  auto makeBurst = [](GameObject* go) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.2f;
    ps->rateOverTime = 20;
    ps->startLifetime = ValueRange(0.3f);
    return ps;
  };
  // The helper is captured by value because the registered builder is kept beyond this test's
  // locals.
  static const Template& t = Templates::Register("Effect/Burst", [makeBurst] {
    GameObject* go = GameObject::Create("Burst");
    makeBurst(go);
    go->AddComponent<AutoDespawnParticle>();
    return go;
  });
  GameObject* burst = pool->Spawn(t, {0, 0}, 0);
  loop.Frames(3);
  EXPECT_TRUE(burst->activeSelf());
  loop.Seconds(1.0);
  EXPECT_FALSE(burst->activeSelf());
  EXPECT_EQ(burst->transform()->parent(), pool->transform()) << "back in the pool";

  GameObject* holder = GameObject::Create("Holder");
  GameObject* child = GameObject::Create("Sparks", holder->transform());
  makeBurst(child);
  // With this flag set, it is the holder that gets switched off when the child's particles finish.
  child->AddComponent<AutoDeactiveParticle>()->isGotParrent = true;
  loop.Seconds(1.0);
  EXPECT_FALSE(holder->activeSelf()) << "the parent is switched off";
  EXPECT_EQ(holder->transform()->parent(), nullptr) << "and not pooled";
}

// A soldier that refers to its own parts, to itself and to the castle outside it, in every
// shape a component keeps references in.
struct Aim {
  Ref<Transform> muzzle;
  Ref<GameObject> target;
  // Aim is no Component, so this is an ordinary member function; Soldier reaches these two
  // references by passing its aims to the visitor.
  void VisitRefs(RefVisitor& v) {
    v(muzzle);
    v(target);
  }
};

struct Soldier : Component {
  Ref<Transform> weapon;
  Ref<GameObject> castle;
  Ref<Soldier> self;
  std::vector<Ref<Counter>> parts;
  std::array<Ref<GameObject>, 2> hands;
  std::map<std::string, Ref<Component>> slots;
  Aim aim;
  std::vector<Aim> spareAims;
  Ref<Counter> dropped;  // a component the copy goes without
  // Every reference field has to be passed on here. One left out would stay unseen by the copying,
  // and the copy could go on pointing into the model.
  void VisitRefs(RefVisitor& v) override {
    v(weapon);
    v(castle);
    v(self);
    v(parts);
    v(hands);
    v(slots);
    v(aim);
    v(spareAims);
    v(dropped);
  }
};

// On a child, pointing up at the soldier.
struct Grip : Component {
  Ref<Soldier> owner;
  void VisitRefs(RefVisitor& v) override { v(owner); }
};

TEST_F(SmartPoolTest, ACopiedLiveObjectPointsIntoItselfAndStillAtWhatIsOutside) {
  GameObject* castle = GameObject::Create("Castle");
  GameObject* source = GameObject::Create("Soldier");
  GameObject* weapon = GameObject::Create("Weapon", source->transform());
  GameObject* tip = GameObject::Create("Tip", weapon->transform());
  GameObject* shield = GameObject::Create("Shield", source->transform());
  auto* s = source->AddComponent<Soldier>();
  s->weapon = weapon->transform();
  s->castle = castle;
  s->self = s;
  s->parts = {weapon->AddComponent<Counter>(), shield->AddComponent<Counter>()};
  s->hands = {weapon, shield};
  // The map mixes both cases: "left" lies inside the soldier and must move to the copy, while
  // "keep" is the castle's transform and must stay.
  s->slots = {{"left", shield->GetComponent<Counter>()}, {"keep", castle->transform()}};
  s->aim = {tip->transform(), castle};
  s->spareAims = {{weapon->transform(), shield}};
  s->dropped = source->AddComponent<Counter>();
  // Destruction is deferred, so the reference is still set while the copies are made. It has no
  // counterpart in them, which is the case the null check below covers.
  Object::Destroy(s->dropped.Get());  // still there, but no copy gets it
  weapon->AddComponent<Grip>()->owner = s;
  source->SetActive(false);  // kept as the pool's model

  // Spawn also takes a live object as its model. Two copies are made so that each can be checked
  // against its own parts, not the other's.
  GameObject* a = pool->Spawn(source, {0, 0}, 0);
  GameObject* b = pool->Spawn(source, {0, 0}, 0);
  for (GameObject* copy : {a, b}) {
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, source);
    auto* c = copy->GetComponent<Soldier>();
    ASSERT_NE(c, nullptr);
    // Children keep their names in a copy, so they can be looked up by the model's names.
    Transform* w = copy->transform()->Find("Weapon");
    Transform* sh = copy->transform()->Find("Shield");
    ASSERT_TRUE(w != nullptr && sh != nullptr);
    EXPECT_EQ(c->weapon.Get(), w);
    EXPECT_EQ(c->self.Get(), c);
    EXPECT_EQ(c->castle.Get(), castle) << "a reference outside the copied hierarchy stays";
    ASSERT_EQ(c->parts.size(), 2u);
    EXPECT_EQ(c->parts[0].Get(), w->gameObject()->GetComponent<Counter>());
    EXPECT_EQ(c->parts[1].Get(), sh->gameObject()->GetComponent<Counter>());
    EXPECT_EQ(c->hands[0].Get(), w->gameObject());
    EXPECT_EQ(c->hands[1].Get(), sh->gameObject());
    EXPECT_EQ(c->slots.at("left").Get(), sh->gameObject()->GetComponent<Counter>());
    EXPECT_EQ(c->slots.at("keep").Get(), castle->transform());
    // The tip is a grandchild, so the remapping has to reach below the direct children.
    EXPECT_EQ(c->aim.muzzle.Get(), w->Find("Tip"));
    EXPECT_EQ(c->aim.target.Get(), castle);
    ASSERT_EQ(c->spareAims.size(), 1u);
    EXPECT_EQ(c->spareAims[0].muzzle.Get(), w);
    EXPECT_EQ(c->spareAims[0].target.Get(), sh->gameObject());
    EXPECT_FALSE(c->dropped) << "a part the copy went without reads null, not the model's";
    EXPECT_EQ(w->gameObject()->GetComponent<Grip>()->owner.Get(), c) << "a child points up at its own copy";
  }
  // Remapping may write only to the copies; if it touched the model, later spawns would start from
  // wrong references.
  EXPECT_EQ(s->weapon.Get(), weapon->transform()) << "the model keeps its own";
  EXPECT_EQ(s->self.Get(), s);
}
}  // namespace

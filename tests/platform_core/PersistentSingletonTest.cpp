// The two singletons that survive scene loads: the first one keeps its place, the humble
// one gives way to newer ones; what Instance() creates for the humble one stays out of sight.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/PersistentHumbleSingleton.h"
#include "platform/core/PersistentSingleton.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "tests/support/EngineLoop.h"

namespace {

// Takes its behaviour from the base; loadNumber only records which run of the scene builder made
// an instance.
class Keeper : public PersistentSingleton<Keeper> {
 public:
  int loadNumber = 0;
  // Reads the base's _enabled, which the tests expect to be true on the registered instance and
  // false on a duplicate.
  bool enabledFlag() const { return _enabled; }
};

class Newcomer : public PersistentHumbleSingleton<Newcomer> {
 public:
  int loadNumber = 0;
};

// Counts runs of the "WithBoth" builder, so an instance stamped 1 comes from the first load and
// one stamped 2 from the second. It outlives each fixture, so SetUp has to reset it.
int g_loads = 0;

class PersistentSingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_loads = 0;
    SceneManager::Register("WithBoth", [] {
      ++g_loads;
      // The stamp is written after AddComponent returns, when a second Keeper may already be
      // marked for destruction. That works because destruction is deferred: the pointer stays
      // usable until a frame has run.
      GameObject::Create("Keeper")->AddComponent<Keeper>()->loadNumber = g_loads;
      GameObject::Create("Newcomer")->AddComponent<Newcomer>()->loadNumber = g_loads;
    });
    SceneManager::Register("Empty", [] {});
  }
  EngineLoop loop;
};

TEST_F(PersistentSingletonTest, TheFirstKeeperStaysAndLaterOnesAreDestroyedAcrossLoads) {
  SceneManager::LoadSceneNow("WithBoth");
  Keeper* first = Keeper::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->loadNumber, 1);
  EXPECT_TRUE(first->enabledFlag());
  EXPECT_EQ(first->gameObject()->scene(), SceneManager::PersistentScene());
  // A Ref tests false once its object is destroyed, whereas the raw pointer would dangle if the
  // load went wrong.
  const Ref<Keeper> kept(first);

  // Unlike LoadSceneNow, this load is given frames to take effect, and so is the removal of the
  // duplicate that it brings.
  SceneManager::LoadScene("WithBoth");
  loop.Frame();
  loop.Frame();
  ASSERT_TRUE(kept) << "the first survives the load";
  EXPECT_EQ(Keeper::Instance(), kept.Get());
  EXPECT_EQ(GameObject::FindObjectsOfType<Keeper>(true).size(), 1u) << "the new scene's Keeper was destroyed";
  // Shows that the builder really ran twice; otherwise a single Keeper could also mean that no
  // second one was ever made.
  EXPECT_EQ(g_loads, 2);

  // A copy of the registered one is a duplicate too, and never takes its flag.
  GameObject* copy = GameObject::Instantiate(kept->gameObject());
  Keeper* duplicate = copy->GetComponent<Keeper>();
  // No frame runs between the copy and these checks, so the duplicate must be recognised inside
  // Instantiate itself.
  EXPECT_FALSE(duplicate->enabledFlag());
  EXPECT_TRUE(copy->isPendingDestroy());
}

TEST_F(PersistentSingletonTest, KeeperInstanceCreatesAVisibleOneThatSurvivesLoads) {
  Keeper* made = Keeper::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->enabledFlag());
  EXPECT_EQ(GameObject::FindObjectOfType<Keeper>(), made) << "visible to searches";
  const Ref<Keeper> kept(made);
  // The builder of "Empty" makes nothing, and Instance() creates a Keeper when there is none. A
  // non-null result would therefore prove nothing, which is why it is compared with the Ref.
  SceneManager::LoadScene("Empty");
  loop.Frame();
  loop.Frame();
  EXPECT_EQ(Keeper::Instance(), kept.Get());
}

TEST_F(PersistentSingletonTest, TheNewestHumbleOneWinsAcrossLoads) {
  SceneManager::LoadSceneNow("WithBoth");
  Newcomer* first = Newcomer::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->scene(), SceneManager::PersistentScene());
  const Ref<Newcomer> old(first);
  // Lets time pass so that the Newcomer of the second load starts clearly later than this one.
  loop.Frames(30);

  SceneManager::LoadScene("WithBoth");
  loop.Frame();
  loop.Frame();
  EXPECT_FALSE(old) << "the earlier one is destroyed by the newer";
  Newcomer* second = Newcomer::Instance();
  ASSERT_NE(second, nullptr);
  // The stamp 2 proves that the winner came from the second load, the reverse of Keeper, where the
  // stamp 1 stays.
  EXPECT_EQ(second->loadNumber, 2);
  EXPECT_GT(second->InitializationTime, 0.f);
  EXPECT_EQ(second->gameObject()->scene(), SceneManager::PersistentScene());
  EXPECT_EQ(GameObject::FindObjectsOfType<Newcomer>(true).size(), 1u);

  // An empty scene next: the humble one survives it.
  const Ref<Newcomer> survivor(second);
  SceneManager::LoadScene("Empty");
  loop.Frame();
  loop.Frame();
  EXPECT_EQ(Newcomer::Instance(), survivor.Get());
}

TEST_F(PersistentSingletonTest, OfTwoHumbleOnesWokenInTheSameFrameTheLaterWins) {
  Newcomer* a = GameObject::Create("A")->AddComponent<Newcomer>();
  Newcomer* b = GameObject::Create("B")->AddComponent<Newcomer>();
  // With equal times the clock cannot decide, so the order of creation must: b, added last, wins
  // the tie.
  EXPECT_EQ(a->InitializationTime, b->InitializationTime);
  // The loser is marked while b is being added, with no frame in between, so a can still be read
  // here.
  EXPECT_TRUE(a->gameObject()->isPendingDestroy());
  EXPECT_FALSE(b->gameObject()->isPendingDestroy());
  EXPECT_EQ(Newcomer::Instance(), b) << "the registration of the destroyed one counts as none";
}

TEST_F(PersistentSingletonTest, WhatHumbleInstanceCreatesIsHiddenAndNotCopied) {
  Newcomer* made = Newcomer::Instance();
  ASSERT_NE(made, nullptr);
  GameObject* go = made->gameObject();
  EXPECT_EQ(go->hideFlags, HideFlags::HideAndDontSave);
  EXPECT_EQ(GameObject::Find(go->name), nullptr);
  // Searches miss the hidden instance, so Instance() cannot rely on them: without its own
  // registration each call would make another one.
  EXPECT_EQ(GameObject::FindObjectOfType<Newcomer>(true), nullptr);
  EXPECT_TRUE(GameObject::FindObjectsOfType<Newcomer>(true).empty());
  EXPECT_EQ(Newcomer::Instance(), made) << "the registration finds it";
  int visited = 0;
  // Each match adds 1, so visiting the object twice would fail the check just as missing it would.
  GameObject::ForEach([&](GameObject* each) { visited += each == go; });
  EXPECT_EQ(visited, 1) << "it still runs with everything else";

  // A hidden, unsaved child is left out of a copy of its parent and of searches.
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Secret", parent->transform());
  child->hideFlags = HideFlags::HideAndDontSave;
  GameObject::Create("Plain", parent->transform());
  EXPECT_EQ(GameObject::Find("Secret"), nullptr);
  EXPECT_TRUE(child->IsHidden());
  GameObject* copy = GameObject::Instantiate(parent);
  // "Plain" is the control: one child in the copy shows that children are copied and that only the
  // hidden one was skipped.
  ASSERT_EQ(copy->transform()->children().size(), 1u);
  EXPECT_EQ(copy->transform()->children()[0]->gameObject()->name, "Plain");

  const Ref<Newcomer> kept(made);
  SceneManager::LoadScene("Empty");
  loop.Frame();
  loop.Frame();
  EXPECT_EQ(Newcomer::Instance(), kept.Get()) << "it survives loads";
}

}  // namespace

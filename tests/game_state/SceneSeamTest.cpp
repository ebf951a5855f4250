// A seam finds the component that implements it and keeps it until it is destroyed; what
// one seam found, a new seam of the same interface takes too.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "state/SceneSeam.h"
#include "tests/support/EngineLoop.h"

namespace {
// The interface the seam is asked for. It knows nothing of components, so a seam has to reach it
// through whichever component also implements it.
class Counter {
 public:
  virtual ~Counter() = default;
  virtual int Value() const = 0;
};

// Both a component and the interface. The number given at creation is the only thing that tells
// one instance from another in the checks below.
class CounterScreen : public Component, public Counter {
 public:
  explicit CounterScreen(int value = 0) : value_(value) {}
  int Value() const override { return value_; }

 private:
  int value_;
};
}  // namespace

TEST(SceneSeamTest, SeamsShareTheFoundImplementationUntilItIsDestroyed) {
  EngineLoop loop;
  SceneSeam<Counter> first;
  EXPECT_EQ(first.Get(), nullptr) << "nothing visible while none exists";
  GameObject* screenA = GameObject::Create("A");
  screenA->AddComponent<CounterScreen>(1);
  screenA->SetActive(false);  // inactive ones count
  loop.Frame();
  ASSERT_NE(first.Get(), nullptr);
  EXPECT_EQ(first.Get()->Value(), 1);
  SceneSeam<Counter> second;
  ASSERT_NE(second.Get(), nullptr);
  EXPECT_EQ(second.Get()->Value(), 1);

  GameObject* screenB = GameObject::Create("B");
  screenB->AddComponent<CounterScreen>(2);
  // B already exists when A is destroyed, so after the frame there is a replacement to find.
  Object::Destroy(screenA);
  loop.Frame();
  // Both seams had resolved to A, so one that held on to its old find would not answer 2 here.
  for (SceneSeam<Counter>* seam : {&first, &second}) {
    ASSERT_NE(seam->Get(), nullptr);
    EXPECT_EQ(seam->Get()->Value(), 2) << "the next one is found once the first is gone";
  }
  SceneSeam<Counter> third;
  ASSERT_NE(third.Get(), nullptr);
  EXPECT_EQ(third.Get()->Value(), 2);
  Object::Destroy(screenB);
  loop.Frame();
  // A new seam and one with an earlier find must both come back empty: neither the shared find nor
  // a seam's own may outlive the component.
  EXPECT_EQ(SceneSeam<Counter>().Get(), nullptr);
  EXPECT_EQ(first.Get(), nullptr);
}

TEST(SceneSeamTest, ASeamSetToAStandInKeepsItWhileOthersFindTheScenes) {
  EngineLoop loop;
  GameObject::Create("Screen")->AddComponent<CounterScreen>(1);
  auto* standIn = GameObject::Create("StandIn")->AddComponent<CounterScreen>(9);
  loop.Frame();
  SceneSeam<Counter> pointed;
  pointed.Set(standIn);
  EXPECT_EQ(pointed.Get()->Value(), 9);
  // This seam must answer 1 although another of the same interface was just set to 9: a set target
  // stays with its own seam and is not shared.
  SceneSeam<Counter> other;
  ASSERT_NE(other.Get(), nullptr);
  EXPECT_EQ(other.Get()->Value(), 1);
}

/*
 * Checks scene loading, the frame clock and application events by running simulated frames and
 * reading what the objects left behind. Stamps from a load counter tell apart objects built by
 * different loads, and the shared probe log shows who was destroyed, paused or told to quit.
 * Because that log and the counter outlive a test, they are reset before use.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "tests/platform_core/Probe.h"
#include "tests/support/EngineLoop.h"

namespace {
// Unlike the persistent kinds, it belongs to its scene and goes away with it.
class Manager : public Singleton<Manager> {
 public:
  int loadNumber = 0;
};

int g_loads = 0;

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProbeLog().clear();
    g_loads = 0;
    SceneManager::Register("Main", [] {
      GameObject* go = GameObject::Create("Manager");
      // The counter is raised before it is assigned, so the first load stamps 1 and the reload 2.
      go->AddComponent<Manager>()->loadNumber = ++g_loads;
      GameObject::Create("Prop")->AddComponent<Probe>("prop");
    });
  }
  EngineLoop loop;
};

TEST_F(SceneTest, SingletonIsFoundAfreshAfterAReload) {
  SceneManager::LoadSceneNow("Main");
  Manager* first = Manager::Instance();
  EXPECT_EQ(first->loadNumber, 1);
  Ref<Manager> old(first);
  SceneManager::LoadScene("Main");
  // One frame is enough both to carry out the requested load and to destroy the old scene's
  // objects.
  loop.Frame();
  EXPECT_FALSE(old) << "the old scene's singleton is gone";
  ASSERT_NE(Manager::Instance(), nullptr);
  // The stamp 2 shows that Instance() dropped its old registration and found the reloaded Manager;
  // one it had created itself would carry 0.
  EXPECT_EQ(Manager::Instance()->loadNumber, 2);
  EXPECT_EQ(GameObject::FindObjectsOfType<Manager>().size(), 1u);
}

TEST_F(SceneTest, SingletonCreatesOneWhenNoneExistsAndTheLastCreatedWins) {
  Manager* made = Manager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Manager::Instance(), made);
  // Registering a newer instance replaces the one that Instance() had made.
  Manager* second = GameObject::Create("Second")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), second);
}

TEST_F(SceneTest, AsyncLoadProgressesOverFramesAndKeepsSurvivors) {
  GameObject* keeper = GameObject::Create("Keeper");
  keeper->AddComponent<Probe>("keeper");
  GameObject::DontDestroyOnLoad(keeper);
  GameObject::Create("Old")->AddComponent<Probe>("old");
  auto op = SceneManager::LoadSceneAsync("Main");
  bool completed = false;
  // Captures a local by reference, so the operation must finish before the test returns.
  op->completed = [&] { completed = true; };
  std::vector<float> progress;
  while (!op->isDone()) {
    loop.Frame();
    progress.push_back(op->progress());
    // Bounds the loop: a load that never finishes fails here instead of hanging the run.
    ASSERT_LT(progress.size(), 100u);
  }
  EXPECT_GE(progress.size(), 3u) << "several frames of progress";
  // Equal neighbours count as sorted, so progress may stand still for a frame but must not fall.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_TRUE(completed);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Main");
  EXPECT_NE(GameObject::Find("Keeper"), nullptr);
  EXPECT_EQ(GameObject::Find("Old"), nullptr);
  EXPECT_NE(std::find(ProbeLog().begin(), ProbeLog().end(), "old:OnDestroy"), ProbeLog().end());
  EXPECT_EQ(std::find(ProbeLog().begin(), ProbeLog().end(), "keeper:OnDestroy"), ProbeLog().end());
}

TEST_F(SceneTest, HeldActivationWaitsAtNinetyPercent) {
  auto op = SceneManager::LoadSceneAsync("Main");
  // Set before the first frame, so the load cannot activate before it is held.
  op->allowSceneActivation = false;
  loop.Frames(20);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  op->allowSceneActivation = true;
  // The loading is already done, so a single frame is enough to activate.
  loop.Frame();
  EXPECT_TRUE(op->isDone());
}

TEST(FrameLoopTest, FixedStepsFollowScaledTimeAndStopAtZero) {
  EngineLoop loop;
  Probe* p = GameObject::Create("p")->AddComponent<Probe>();
  loop.Frame();
  loop.Seconds(1.0);
  // 1.0 s divided by 0.02 s gives 50 steps; the tolerance of one allows for a remainder carried
  // between frames.
  EXPECT_NEAR(p->fixedUpdates, 50, 1) << "0.02 s steps";
  Time::SetTimeScale(0);
  const int before = p->fixedUpdates;
  const int updatesBefore = p->updates;
  loop.Seconds(1.0);
  EXPECT_EQ(p->fixedUpdates, before);
  EXPECT_GT(p->updates, updatesBefore) << "frames go on at time scale 0";
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_GT(Time::unscaledDeltaTime(), 0.0f);
  Time::SetTimeScale(1);
  // A long gap gives one capped frame.
  loop.Frame(5.0);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::maximumDeltaTime);
  // 1 + 1 + 5 s have been simulated, so about 7 s are expected; the bound leaves a little for
  // rounding and for nothing else.
  EXPECT_GE(Time::realtimeSinceStartup(), 6.99) << "real time itself is not capped";
}

TEST(LifecycleTest, BackgroundAndForegroundReachLiveComponentsOnce) {
  EngineLoop loop;
  ProbeLog().clear();
  GameObject::Create("a")->AddComponent<Probe>("a");
  GameObject* off = GameObject::Create("off");
  off->AddComponent<Probe>("off");
  off->SetActive(false);
  // Drops the entries from creation and deactivation, so the checks below see only application
  // events.
  ProbeLog().clear();
  Engine::EnterForeground();
  EXPECT_TRUE(ProbeLog().empty()) << "coming back without having gone does nothing";
  Engine::EnterBackground();
  Engine::EnterBackground();
  Engine::EnterForeground();
  // The second EnterBackground adds no entry, and the inactive "off" gets neither event.
  EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"a:Pause", "a:Resume"}));
  ProbeLog().clear();
  Engine::DispatchQuit();
  EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"a:Quit"}));
}
}  // namespace

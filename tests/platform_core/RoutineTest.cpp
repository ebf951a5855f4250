/*
 * Drives coroutines started on a component and compares the order or number of their log entries
 * with the time that the loop has simulated. A routine runs inside the StartRoutine call up to its
 * first wait; after that, it moves on only when frames are run. The scheduler's count shows
 * whether stopped, failed or finished routines are really gone.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"
#include "tests/support/EngineLoop.h"

namespace {
// Owns the routines and holds their log, so routines reach it through a plain pointer that must
// stay valid while they run.
struct Runner : Component {
  std::vector<std::string> log;
};

// Never returns, so it ends only by being stopped. The name is taken by value because the
// coroutine frame must own it: a reference to the caller's temporary would dangle after the first
// wait.
Routine Ticker(Runner* r, std::string name, double seconds, bool real) {
  for (;;) {
    if (real) {
      co_await WaitRealtime(seconds);
    } else {
      co_await WaitSeconds(seconds);
    }
    r->log.push_back(name);
  }
}

class RoutineTest : public ::testing::Test {
 protected:
  EngineLoop loop;
  // Declared after loop, so it is initialised once the loop exists.
  Runner* runner = GameObject::Create("runner")->AddComponent<Runner>();
  int Count(const std::string& name) { return static_cast<int>(std::count(runner->log.begin(), runner->log.end(), name)); }
};

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWait) {
  auto body = [](Runner* r) -> Routine {
    r->log.push_back("before");
    co_await NextFrame();
    r->log.push_back("after");
  };
  runner->StartRoutine(body(runner));
  // Checked before any frame, so "before" can only have been logged within StartRoutine.
  EXPECT_EQ(runner->log, (std::vector<std::string>{"before"}));
  loop.Frame();
  EXPECT_EQ(runner->log, (std::vector<std::string>{"before", "after"}));
}

TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroRealWaitsGoOn) {
  loop.Frame();
  runner->StartRoutine(Ticker(runner, "scaled", 1, false));
  runner->StartRoutine(Ticker(runner, "real", 1, true));
  // The ticks fall at about 1, 2 and 3 s. The extra 0.1 s absorbs the frame rounding that each new
  // wait adds.
  loop.Seconds(3.1);
  EXPECT_EQ(Count("scaled"), 3);
  EXPECT_EQ(Count("real"), 3);
  Time::SetTimeScale(0);
  loop.Seconds(4.5);
  EXPECT_EQ(Count("scaled"), 3) << "scaled time stands still";
  // Real time is now at 7.6 s, which makes seven ticks, while the scaled clock still stands at 3.1
  // s and reaches its fourth only after the next second.
  EXPECT_EQ(Count("real"), 7);
  Time::SetTimeScale(1);
  loop.Seconds(1);
  EXPECT_EQ(Count("scaled"), 4);
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutines) {
  runner->StartRoutine(Ticker(runner, "t", 0.1, false));
  loop.Seconds(0.35);
  const int before = Count("t");
  EXPECT_GE(before, 3);
  runner->gameObject()->SetActive(false);
  // Deactivation removes the routine at once, without waiting for a frame.
  EXPECT_EQ(RoutineScheduler::Count(), 0u);
  runner->gameObject()->SetActive(true);
  loop.Seconds(1);
  EXPECT_EQ(Count("t"), before) << "reactivation does not resume a stopped routine";
  EXPECT_FALSE(runner->StartRoutine(Routine()).id) << "an empty routine starts nothing";

  runner->StartRoutine(Ticker(runner, "u", 0.1, false));
  Object::Destroy(runner->gameObject());
  // Destroy is deferred, so a frame is run before the count is checked.
  loop.Frame();
  EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectStartsNothing) {
  runner->gameObject()->SetActive(false);
  RoutineHandle h = runner->StartRoutine(Ticker(runner, "t", 0.1, false));
  // The refused start is reported by a handle that tests false, not by an exception.
  EXPECT_FALSE(h);
  EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, StopRoutineAndStoppingItselfMidRun) {
  RoutineHandle h = runner->StartRoutine(Ticker(runner, "t", 0.1, false));
  runner->StopRoutine(h);
  // Ten ticks would fit into this second if the stop had failed.
  loop.Seconds(1);
  EXPECT_EQ(Count("t"), 0);
  auto selfStop = [](Runner* r) -> Routine {
    r->log.push_back("one");
    // The coroutine is executing at this point and its frame cannot be destroyed under it, so the
    // stop takes hold at the next co_await.
    r->StopAllRoutines();
    r->log.push_back("runs to its next wait");
    co_await NextFrame();
    r->log.push_back("never");
  };
  runner->StartRoutine(selfStop(runner));
  loop.Frames(3);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"one", "runs to its next wait"}));
}

TEST_F(RoutineTest, NestedRoutinesAndWaitingOnAnother) {
  auto child = [](Runner* r) -> Routine {
    r->log.push_back("child start");
    co_await WaitSeconds(0.5);
    r->log.push_back("child end");
  };
  auto parent = [child](Runner* r) -> Routine {
    // The child starts as part of the parent's own first run, which is why "child start" is logged
    // before any frame. The parent reads child from its closure, so the local lambda must outlive
    // that read.
    co_await child(r);
    r->log.push_back("parent after child");
  };
  runner->StartRoutine(parent(runner));
  EXPECT_EQ(runner->log.back(), "child start");
  loop.Seconds(0.6);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"child start", "child end", "parent after child"}));

  runner->log.clear();
  RoutineHandle other = runner->StartRoutine(child(runner));
  auto waiter = [](Runner* r, RoutineHandle h) -> Routine {
    // Waiting on a handle follows a routine that was started separately, instead of starting a
    // nested one.
    co_await h;
    r->log.push_back("saw it end");
  };
  runner->StartRoutine(waiter(runner, other));
  loop.Seconds(0.7);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"child start", "child end", "saw it end"}));
}

TEST_F(RoutineTest, ConditionWaitsAndAnExceptionOnlyEndsItsRoutine) {
  bool flag = false;
  auto waitFlag = [](Runner* r, bool* f) -> Routine {
    // The condition is polled through a pointer to the test's local flag, so the routine must end
    // before the test returns.
    co_await WaitUntil([f] { return *f; });
    r->log.push_back("flag");
  };
  auto thrower = [](Runner*) -> Routine {
    co_await NextFrame();
    throw std::runtime_error("boom");
  };
  runner->StartRoutine(waitFlag(runner, &flag));
  runner->StartRoutine(thrower(runner));
  // The exception is thrown within these frames, and the other routine must still be waiting
  // afterwards.
  loop.Frames(5);
  EXPECT_TRUE(runner->log.empty());
  flag = true;
  loop.Frame();
  EXPECT_EQ(runner->log, (std::vector<std::string>{"flag"}));
  EXPECT_EQ(RoutineScheduler::Count(), 0u);
}
}  // namespace

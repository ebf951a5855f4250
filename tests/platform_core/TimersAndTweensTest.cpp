/*
 * Checks delayed calls and tweens against the two clocks, scaled and unscaled, and against the
 * lifetime of their owners. Work is scheduled first and nothing in it happens until frames are
 * run. Callbacks write into locals of the test, so whatever is still pending when a test ends must
 * not run later. Checks on the pending or active counts show that finished and dropped work leaves
 * nothing behind.
 */
#include <gtest/gtest.h>

#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Tweens.h"
#include "tests/support/EngineLoop.h"

namespace {
class TimersTest : public ::testing::Test {
 protected:
  EngineLoop loop;
  GameObject* owner = GameObject::Create("owner");
};

TEST_F(TimersTest, DelayedCallsFollowTheirClockAndDieWithTheirOwner) {
  std::vector<std::string> log;
  // No mode is given, and the call still runs at time scale 0: the default clock is the unscaled
  // one.
  DelayedCalls::After(owner, 1.0, [&] { log.push_back("unscaled"); });
  DelayedCalls::After(owner, 1.0, [&] { log.push_back("scaled"); }, TimeMode::Scaled);
  GameObject* doomed = GameObject::Create("doomed");
  DelayedCalls::After(doomed, 0.5, [&] { log.push_back("dropped"); });
  // A null owner is allowed; with no object to end the call, the id is the way to drop it.
  DelayedCalls::After(nullptr, 0.5, [&] { log.push_back("ownerless"); }, TimeMode::Unscaled, "tagged");
  DelayedCalls::KillById("tagged");
  Object::Destroy(doomed);
  Time::SetTimeScale(0);
  // 1.2 s is past both 0.5 s delays, so a dropped call that had survived would show up in the log.
  loop.Seconds(1.2);
  EXPECT_EQ(log, (std::vector<std::string>{"unscaled"})) << "unscaled calls go on at time scale 0";
  Time::SetTimeScale(1);
  // The scaled call has its whole 1.0 s still to wait, because its clock did not move during the
  // previous 1.2 s.
  loop.Seconds(1.1);
  EXPECT_EQ(log, (std::vector<std::string>{"unscaled", "scaled"}));
  EXPECT_EQ(DelayedCalls::PendingCount(), 0u);
}

TEST_F(TimersTest, ARealTimeCallThatFellDueWhileAwayRunsOnTheFirstFrameBack) {
  int runs = 0;
  DelayedCalls::After(owner, 5.0, [&] { ++runs; });
  // Adding 10 instead of 1 lets the total tell which call ran: 1 is the real-time one alone, 11 is
  // both once.
  DelayedCalls::After(owner, 5.0, [&] { runs += 10; }, TimeMode::Scaled);
  loop.Frame();
  loop.Frame(60.0);  // a minute away: the frame's own delta is capped
  EXPECT_EQ(runs, 1) << "the real-time call is due; the scaled one waits for scaled time";
  loop.Seconds(5.0);
  EXPECT_EQ(runs, 11);
}

TEST_F(TimersTest, KillingByHandleAndByOwnerDropsOnlyThoseCalls) {
  std::vector<std::string> log;
  GameObject* other = GameObject::Create("other");
  const DelayedCallHandle a = DelayedCalls::After(owner, 0.5, [&] { log.push_back("a"); });
  DelayedCalls::After(owner, 0.5, [&] { log.push_back("b"); });
  DelayedCalls::After(other, 0.5, [&] { log.push_back("c"); });
  DelayedCalls::After(other, 0.5, [&] { log.push_back("d"); });
  EXPECT_TRUE(DelayedCalls::IsPending(a));
  DelayedCalls::Kill(a);
  EXPECT_FALSE(DelayedCalls::IsPending(a));
  // Counts just c and d; a was killed by its handle, and b belongs to another owner.
  EXPECT_EQ(DelayedCalls::KillByOwner(other), 2);
  float x = 0, y = 0;
  Tween tx = Tweens::To(owner, [&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f);
  Tweens::To(other, [&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f);
  loop.Seconds(0.2);
  tx.Kill();
  EXPECT_FALSE(tx.IsActive());
  EXPECT_EQ(Tweens::KillByOwner(other), 1);
  // Taken after 0.2 s of a 1 s tween, so both values are on their way, and any later write would
  // change them.
  const float xAtKill = x, yAtKill = y;
  loop.Seconds(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"b"}));
  EXPECT_FLOAT_EQ(x, xAtKill) << "a killed tween stays where it was";
  EXPECT_FLOAT_EQ(y, yAtKill);
  // Rules out that x stayed the same merely because it had already reached its end.
  EXPECT_LT(x, 1.0f);
}

TEST_F(TimersTest, AZeroDelayRunsNextFrameAndCallsMayScheduleMore) {
  int runs = 0;
  // The lambda refers to again by reference in order to reschedule itself, so the variable must
  // outlive every call made through it.
  std::function<void()> again = [&] {
    if (++runs < 3) DelayedCalls::After(owner, 0, again);
  };
  DelayedCalls::After(owner, 0, again);
  EXPECT_EQ(runs, 0);
  loop.Frame();
  // The call scheduled during this frame waits for the next one. If it ran in the same frame, runs
  // would already be 3 and a chain without a limit would never let the frame end.
  EXPECT_EQ(runs, 1);
  loop.Frames(5);
  EXPECT_EQ(runs, 3);
}

TEST_F(TimersTest, TweensReachTheirEndValueAndCompleteOnce) {
  owner->transform()->SetPosition({0, 0});
  int completed = 0;
  Tweens::Move(owner->transform(), {10, 5}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  loop.Seconds(0.5);
  // Linear easing is halfway at 0.5 s, so x is 5. At 10 units a second, the tolerance of 0.3
  // allows 0.03 s of frame rounding.
  EXPECT_NEAR(owner->transform()->position().x, 5, 0.3);
  loop.Seconds(0.6);
  // Past the end the value must be exactly the target, not the last interpolated step.
  EXPECT_FLOAT_EQ(owner->transform()->position().x, 10);
  EXPECT_FLOAT_EQ(owner->transform()->position().y, 5);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TimersTest, SequencesRunInOrderWithCallbacksAndDieWithTheirOwner) {
  std::vector<std::string> log;
  float value = 0;
  Sequence seq = Tweens::NewSequence(owner);
  seq.Append(Tweens::To(owner, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { log.push_back("middle"); })
      .AppendInterval(0.5f)
      .Append(Tweens::To(owner, [&] { return value; }, [&](float v) { value = v; }, 3.0f, 0.5f))
      .OnComplete([&] { log.push_back("done"); });
  // 0.5 for the first tween, 0.5 for the interval and 0.5 for the second tween; the callback takes
  // no time.
  EXPECT_NEAR(seq.Duration(), 1.5f, 1e-5);
  // Just past the first tween: the callback has fired and the interval is running, so value rests
  // at 1.
  loop.Seconds(0.55);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"middle"}));
  loop.Seconds(1.0);
  EXPECT_FLOAT_EQ(value, 3.0f) << "the second step starts from where the first ended";
  EXPECT_EQ(log, (std::vector<std::string>{"middle", "done"}));

  // Killed unfinished with its owner.
  GameObject* other = GameObject::Create("other");
  float v2 = 0;
  Tweens::To(other, [&] { return v2; }, [&](float v) { v2 = v; }, 1.0f, 1.0f);
  Tweens::Scale(other->transform(), 2.0f, 1.0f).SetUpdate(TimeMode::Scaled);
  loop.Seconds(0.2);
  Object::Destroy(other);
  // Long enough for the tween to finish if it had outlived its owner; v2 staying below 0.9 shows
  // that it did not.
  loop.Seconds(1.0);
  EXPECT_LT(v2, 0.9f);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TimersTest, ScaledTweensPauseAtTimeScaleZeroAndKillByIdCompletes) {
  float a = 0, b = 0;
  Tweens::To(owner, [&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).SetUpdate(TimeMode::Scaled);
  Tweens::To(owner, [&] { return b; }, [&](float v) { b = v; }, 1.0f, 10.0f).SetId("slow");
  Time::SetTimeScale(0);
  // Two of the ten seconds pass for "slow", so b is above 0 but unfinished when it is killed.
  loop.Seconds(2);
  EXPECT_FLOAT_EQ(a, 0.0f);
  EXPECT_GT(b, 0.0f);
  EXPECT_EQ(Tweens::KillById("slow", true), 1);
  EXPECT_FLOAT_EQ(b, 1.0f) << "kill with complete jumps to the end";
  Time::SetTimeScale(1);
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so it relies on consecutive values with Linear first and InOutBounce
  // last; a curve placed outside that range would not be tested.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(e), 0), 0) << e;
    EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(e), 1), 1) << e;
  }
  EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.25f), 0.25f);
  // OutQuad is 1 - (1 - t)^2, so t = 0.5 gives 1 - 0.25 = 0.75.
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
}
}  // namespace

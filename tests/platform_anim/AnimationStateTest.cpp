// Tracks: events once per pass of playback, completions, replacement, queues, mixing and
// time scales.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "tests/platform_anim/DollData.h"

namespace {
// Records every report as "anim:event" or "anim:complete".
struct Recorder {
  std::vector<std::string> log;
  explicit Recorder(AnimationState& state) {
    state.AddEventListener([this](TrackEntry& e, const Event& ev) { log.push_back(e.animationName() + ":" + ev.name()); });
    state.AddCompleteListener([this](TrackEntry& e) { log.push_back(e.animationName() + ":complete"); });
  }
  int Count(const std::string& what) const { return static_cast<int>(std::count(log.begin(), log.end(), what)); }
};

class AnimationStateTest : public ::testing::Test {
 protected:
  std::shared_ptr<SkeletonData> data = MakeDoll();
  Skeleton skeleton{data};
  AnimationState state{data};
  Recorder rec{state};
};
}  // namespace

TEST_F(AnimationStateTest, EventsFireOncePerPassWhateverTheFrameSteps) {
  struct Case {
    const char* label;
    float step;
    int steps;     // 3.1 seconds of a 1 s loop in total
  } cases[] = {{"60 fps", 1.0f / 60, 186}, {"fine", 0.001f, 3100}, {"0.31 s", 0.31f, 10}, {"1.55 s", 1.55f, 2},
               {"one big step", 3.1f, 1}};
  for (const Case& c : cases) {
    AnimationState s(data);
    Recorder r(s);
    s.SetAnimation(0, "idle", true);
    for (int i = 0; i < c.steps; ++i) s.Update(c.step);
    // Passes start at 0, 1, 2 and 3 s: "start" at each, "tick" at 0.25, 1.25, 2.25.
    EXPECT_EQ(r.Count("idle:start"), 4) << c.label;
    EXPECT_EQ(r.Count("idle:tick"), 3) << c.label;
    EXPECT_EQ(r.Count("idle:complete"), 3) << c.label;
  }
}

TEST_F(AnimationStateTest, ReportsKeepPlaybackOrderAcrossTheLoopBoundary) {
  state.SetAnimation(0, "idle", true);
  state.Update(0.9f);
  rec.log.clear();
  state.Update(0.4f);  // 0.9 -> 1.3: the end of pass 1, then pass 2's start and tick
  EXPECT_EQ(rec.log, (std::vector<std::string>{"idle:complete", "idle:start", "idle:tick"}));
}

TEST_F(AnimationStateTest, EventPayloadComesFromTheKeyOrTheEventsDefault) {
  std::vector<int> ints;
  state.AddEventListener([&](TrackEntry&, const Event& ev) { ints.push_back(ev.intValue); });
  state.SetAnimation(0, "idle", false);
  state.Update(0.3f);
  state.SetAnimation(0, "end", false);
  state.Update(1);
  EXPECT_EQ(ints, (std::vector<int>{0, 3, 9}));
}

TEST_F(AnimationStateTest, ListenersByEventNameHearOnlyThatEventAndCanBeRemoved) {
  int ticks = 0;
  const int id = state.AddEventListener("tick", [&](TrackEntry&, const Event& ev) {
    EXPECT_EQ(ev.name(), "tick");
    ++ticks;
  });
  state.SetAnimation(0, "idle", true);
  state.Update(2.1f);
  EXPECT_EQ(ticks, 2);
  state.RemoveListener(id);
  state.Update(1);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(rec.Count("idle:tick"), 3);
}

TEST_F(AnimationStateTest, OneShotCompletesOnceAndEventAtItsEndFiresBeforeTheCompletion) {
  state.SetAnimation(0, "end", false);
  for (int i = 0; i < 100; ++i) state.Update(0.05f);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"end:tick", "end:complete"}));
  EXPECT_TRUE(state.GetCurrent(0)->isComplete());
}

TEST_F(AnimationStateTest, ReplacedBeforeItsEndNothingMoreIsReported) {
  state.SetAnimation(0, "atk", false);
  state.Update(0.1f);                     // before its event at 0.2
  state.SetAnimation(0, "idle", true);    // replaced
  state.Update(1.2f);
  EXPECT_EQ(rec.Count("atk:onatk"), 0);
  EXPECT_EQ(rec.Count("atk:complete"), 0);
  EXPECT_EQ(rec.Count("idle:complete"), 1);
}

TEST_F(AnimationStateTest, ReplacingFromACompletionListenerStopsTheOldEntrysLaterReports) {
  // "hurt"-like flow: the completion of a loop pass sets another animation; the same big
  // step must not report the replaced loop's later passes.
  state.AddCompleteListener([&](TrackEntry& e) {
    if (e.animationName() == "idle") state.SetAnimation(0, "atk", false);
  });
  state.SetAnimation(0, "idle", true);
  state.Update(2.5f);
  EXPECT_EQ(rec.Count("idle:complete"), 1);
  EXPECT_EQ(rec.Count("idle:tick"), 1);
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "atk");
}

TEST_F(AnimationStateTest, ClearTracksStopsReportsAndKeepsThePose) {
  state.SetAnimation(0, "atk", false);
  state.Update(0.25f);
  state.Apply(skeleton);
  const float rotation = skeleton.FindBone("arm")->rotation;
  state.ClearTracks();
  state.Update(1);
  EXPECT_FALSE(state.Apply(skeleton));
  EXPECT_EQ(skeleton.FindBone("arm")->rotation, rotation);
  EXPECT_EQ(rec.Count("atk:complete"), 0);
}

TEST_F(AnimationStateTest, QueuedAnimationStartsAtThePreviousEndOrAfterItsDelay) {
  state.SetAnimation(0, "atk", false);           // 0.5 s
  state.AddAnimation(0, "idle", true, 0);         // at atk's end
  state.Update(0.4f);
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "atk");
  state.Update(0.2f);
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "idle");
  EXPECT_NEAR(state.GetCurrent(0)->trackTime(), 0.1f, 1e-5f);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"atk:onatk", "atk:complete", "idle:start"}));

  // A positive delay counts from the previous entry's start; starting before its end means
  // it was cut short, so no completion.
  AnimationState s(data);
  Recorder r(s);
  s.SetAnimation(0, "atk", false);
  s.AddAnimation(0, "end", false, 0.1f);
  s.Update(0.15f);
  EXPECT_EQ(s.GetCurrent(0)->animationName(), "end");
  EXPECT_EQ(r.Count("atk:complete"), 0);
  EXPECT_EQ(r.Count("atk:onatk"), 0);
}

TEST_F(AnimationStateTest, AddAnimationOnAnEmptyTrackWaitsItsDelay) {
  state.AddAnimation(0, "idle", true, 0.5f);
  state.Update(0.4f);
  EXPECT_FALSE(state.Apply(skeleton));
  EXPECT_TRUE(rec.log.empty());
  state.Update(0.2f);
  EXPECT_TRUE(state.Apply(skeleton));
  EXPECT_NEAR(state.GetCurrent(0)->trackTime(), 0.1f, 1e-5f);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"idle:start"}));
}

TEST_F(AnimationStateTest, TimeScaleZeroFreezesAndScalesMultiply) {
  state.SetAnimation(0, "atk", false);
  state.timeScale = 0;
  state.Update(10);
  EXPECT_EQ(state.GetCurrent(0)->trackTime(), 0);
  EXPECT_TRUE(rec.log.empty());
  state.timeScale = 2;
  state.GetCurrent(0)->timeScale = 0.5f;
  state.Update(0.1f);
  EXPECT_NEAR(state.GetCurrent(0)->trackTime(), 0.1f, 1e-6f);
}

TEST_F(AnimationStateTest, MixBlendsFromTheOldAnimationOverTheMixTime) {
  // idle -> atk mixes over 0.2 s (the file's pair); atk keys the arm, idle the hip.
  state.SetAnimation(0, "idle", true);
  state.Update(0.5f);  // hip at +10
  state.Apply(skeleton);
  EXPECT_NEAR(skeleton.FindBone("hip")->rotation, 100, 1e-3f);
  TrackEntry* atk = state.SetAnimation(0, "atk", false);
  EXPECT_FLOAT_EQ(atk->mixDuration, 0.2f);
  state.Update(0.1f);  // half-way through the mix
  skeleton.SetBonesToSetupPose();
  state.Apply(skeleton);
  // The arm goes half-way to atk's value at 0.1 s (-90 + 18); the hip, which only idle
  // keys, is half-way back from idle's value (at 0.6 s) to the set-up pose.
  const float idleAt06 = 10 - 10 * (0.2f * 0.2f * (3 - 0.4f));
  EXPECT_NEAR(skeleton.FindBone("arm")->rotation, -90 + 18 * 0.5f, 1e-3f);
  EXPECT_NEAR(skeleton.FindBone("hip")->rotation, 90 + idleAt06 * 0.5f, 1e-3f);
  state.Update(0.15f);  // the mix time is reached: this pose is all atk
  state.Apply(skeleton);
  EXPECT_NEAR(skeleton.FindBone("arm")->rotation, -90 + 90 * 0.25f / 0.5f, 1e-3f);
  EXPECT_NEAR(skeleton.FindBone("hip")->rotation, 90, 1e-3f);
  state.Update(0);
  EXPECT_EQ(state.GetCurrent(0)->mixingFrom(), nullptr);
}

TEST_F(AnimationStateTest, HigherTracksLayOverTrackZero) {
  state.SetAnimation(0, "idle", true);
  state.SetAnimation(1, "atk", false);
  state.Update(0.5f);
  state.Apply(skeleton);
  EXPECT_NEAR(skeleton.FindBone("hip")->rotation, 100, 1e-3f);
  EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 0, 1e-3f);
  state.ClearTrack(1);
  EXPECT_EQ(state.GetCurrent(1), nullptr);
  EXPECT_NE(state.GetCurrent(0), nullptr);
}

TEST_F(AnimationStateTest, UnknownAnimationIsLoggedAndChangesNothing) {
  state.SetAnimation(0, "idle", true);
  EXPECT_EQ(state.SetAnimation(0, "dance", true), nullptr);
  EXPECT_EQ(state.AddAnimation(0, "dance", true, 0), nullptr);
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "idle");
}

/*
 * Drives an Animator on a small canvas through the engine loop and checks the pose, state,
 * triggers and events it produces. The fixture installs a popup controller, and some tests replace
 * it with one built around their own clip. Time moves only when a test runs the loop, so each
 * expected value follows from the seconds passed, with a tolerance where a pose is read in
 * mid-clip.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/platform_ui/UiTestSupport.h"
#include "tests/support/EngineLoop.h"

namespace {

// Builds a clip with one track that goes from one value at time 0 to another at the end. An empty
// path animates the animator's own object, otherwise the named child.
std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, AnimProperty property, float from, float to,
                                    std::string path = {}) {
  auto c = std::make_shared<AnimationClip>();
  c->name = name;
  c->length = length;
  ClipTrack t;
  t.path = std::move(path);
  t.property = property;
  ClipKey a, b;
  a.time = 0;
  b.time = length;
  // All four components get the same value, whichever of them the property uses. A position track
  // to 100 therefore ends at (100, 100).
  for (int i = 0; i < 4; ++i) a.value[i] = from, b.value[i] = to;
  t.keys = {a, b};
  c->tracks.push_back(t);
  return c;
}

// A popup: "Popup" scales in (0.5 s), "Idle" waits, "Down" (trigger) plays "PopdownSystems"
// (0.333 s) fading the panel out.
std::shared_ptr<AnimatorController> Popup() {
  // A state lists its name, clip, speed, whether it loops, and the state that follows it. An empty
  // last entry means that it stays there when done.
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->entry = "Popup";
  ctrl->states.push_back({"Popup", Clip("in", 0.5f, AnimProperty::Scale, 0.5f, 1), 1, false, "Idle"});
  ctrl->states.push_back({"Idle", nullptr, 1, false, ""});
  ctrl->states.push_back({"PopdownSystems", Clip("out", 0.333f, AnimProperty::Alpha, 1, 0, "Panel"), 1, false, ""});
  ctrl->states.push_back({"Pulse", Clip("pulse", 0.5f, AnimProperty::Rotation, 0, 90), 2, true, ""});
  // The star lets the trigger act from whichever state is current.
  ctrl->transitions.push_back({"*", "PopdownSystems", "Down"});
  return ctrl;
}

class Animators : public ::testing::Test {
 protected:
  void SetUp() override {
    Canvas* canvas = uitest::MakeCanvas();
    screen = uitest::MakeRect("Screen", canvas->transform(), {}, {800, 600});
    panel = uitest::MakeRect("Panel", screen, {}, {400, 300});
    group = panel->gameObject()->AddComponent<CanvasGroup>();
    anim = screen->gameObject()->AddComponent<Animator>();
    anim->SetController(Popup());
  }
  // The time scale is global, so a test that pauses the game must not leave it paused for the next
  // one.
  void TearDown() override { Time::SetTimeScale(1); }
  EngineLoop loop;
  RectTransform* screen = nullptr;
  RectTransform* panel = nullptr;
  CanvasGroup* group = nullptr;
  Animator* anim = nullptr;
};

TEST_F(Animators, StartsInTheEntryStateAndFollowsOnToTheNext) {
  EXPECT_EQ(anim->currentStateName(), "Popup");
  EXPECT_FLOAT_EQ(screen->localScale().x, 0.5f);  // the first pose is shown at once
  // Half of the 0.5 s clip, so the scale is halfway between 0.5 and 1, give or take a frame.
  loop.Seconds(0.25);
  EXPECT_NEAR(screen->localScale().x, 0.75f, 0.02f);
  // 0.55 s in all, past the end of the clip, so the follow-on state has taken over and the last
  // pose stays.
  loop.Seconds(0.3);
  EXPECT_EQ(anim->currentStateName(), "Idle");
  EXPECT_FLOAT_EQ(screen->localScale().x, 1);
}

// Reads the length straight after Play, without running a frame in between. A state without a clip
// has length 0, and an unknown name is refused and leaves the current state alone.
TEST_F(Animators, TheStateLengthIsReadableRightAfterAPlayRequest) {
  EXPECT_TRUE(anim->Play("PopdownSystems"));
  EXPECT_FLOAT_EQ(anim->currentStateLength(), 0.333f);
  EXPECT_TRUE(anim->Play("Pulse"));
  EXPECT_FLOAT_EQ(anim->currentStateLength(), 0.25f);  // played at twice the speed
  EXPECT_TRUE(anim->Play("Idle"));
  EXPECT_FLOAT_EQ(anim->currentStateLength(), 0);
  EXPECT_FALSE(anim->Play("Nope"));
  EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(Animators, TriggersAndStatesRunOnUnscaledTimeWhileTheGameIsPaused) {
  anim->updateMode = Animator::UpdateMode::UnscaledTime;
  Time::SetTimeScale(0);
  loop.Seconds(0.6);
  EXPECT_EQ(anim->currentStateName(), "Idle");
  anim->SetTrigger("Down");
  loop.Frame();
  EXPECT_EQ(anim->currentStateName(), "PopdownSystems");
  // Taking the transition uses the trigger up.
  EXPECT_FALSE(anim->IsTriggerSet("Down"));
  // Slightly longer than the 0.333 s clip. No state follows, so the animator stays here, finished,
  // with the panel faded out.
  loop.Seconds(0.34);
  EXPECT_TRUE(anim->isCurrentStateFinished());
  EXPECT_FLOAT_EQ(group->alpha, 0);
}

// The counterpart of the test above: with the update mode left as it is, a time scale of 0 holds
// the first pose.
TEST_F(Animators, ScaledAnimatorsStopWithTheTimeScale) {
  Time::SetTimeScale(0);
  loop.Seconds(1);
  EXPECT_EQ(anim->currentStateName(), "Popup");
  EXPECT_FLOAT_EQ(screen->localScale().x, 0.5f);
}

// No transition names this trigger, so it stays set over several frames until it is reset.
TEST_F(Animators, ATriggerWithoutATransitionWaits) {
  anim->SetTrigger("Other");
  loop.Frames(3);
  EXPECT_TRUE(anim->IsTriggerSet("Other"));
  anim->ResetTrigger("Other");
  EXPECT_FALSE(anim->IsTriggerSet("Other"));
}

// Switches the object off in the middle of another state. On return it begins again at the entry
// state with its time at 0, rather than resuming.
TEST_F(Animators, ReactivationRestartsTheEntryState) {
  loop.Seconds(0.6);
  anim->Play("PopdownSystems");
  screen->gameObject()->SetActive(false);
  screen->gameObject()->SetActive(true);
  EXPECT_EQ(anim->currentStateName(), "Popup");
  EXPECT_FLOAT_EQ(anim->currentStateTime(), 0);
}

TEST_F(Animators, EventsFireOncePerPass) {
  auto clip = Clip("fx", 0.5f, AnimProperty::Rotation, 0, 10);
  // One event at the very start of the clip and one inside it.
  clip->events = {{0, "start"}, {0.2f, "onfx"}};
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->entry = "Once";
  ctrl->states.push_back({"Once", clip, 1, false, ""});
  ctrl->states.push_back({"Loop", clip, 1, true, ""});
  int starts = 0, fx = 0;
  std::vector<std::string> heard;
  // The handlers are in place before the controller is set, because the first event sits at time
  // 0.
  anim->SetEventHandler("start", [&] { ++starts; });
  anim->SetEventHandler("onfx", [&] { ++fx; });
  anim->onEvent = [&](const std::string& e) { heard.push_back(e); };
  anim->SetController(ctrl);
  // Four times the clip's length: a state that doesn't loop must not fire again after its end.
  loop.Seconds(2);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(fx, 1);
  // onEvent hears the same events as the named handlers, in clip order.
  EXPECT_EQ(heard, (std::vector<std::string>{"start", "onfx"}));

  starts = fx = 0;
  anim->Play("Loop");
  loop.Seconds(1.1);  // passes 0.2, 0.7 and starts 0, 0.5, 1.0
  EXPECT_EQ(fx, 2);
  EXPECT_EQ(starts, 3);
}

// The handler at 0.1 s leaves the state whose clip is being played. The event at 0.2 s belongs to
// that clip and must not fire any more, though the loop runs on to 0.5 s.
TEST_F(Animators, AHandlerMayChangeTheState) {
  auto clip = Clip("fx", 1, AnimProperty::Rotation, 0, 10);
  clip->events = {{0.1f, "go"}, {0.2f, "late"}};
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->entry = "A";
  ctrl->states.push_back({"A", clip, 1, false, ""});
  ctrl->states.push_back({"B", nullptr, 1, false, ""});
  int late = 0;
  anim->SetEventHandler("go", [&] { anim->Play("B"); });
  anim->SetEventHandler("late", [&] { ++late; });
  anim->SetController(ctrl);
  loop.Seconds(0.5);
  EXPECT_EQ(anim->currentStateName(), "B");
  EXPECT_EQ(late, 0);
}

// The path is looked up from the animator's object, so the panel below it moves.
TEST_F(Animators, ClipsAnimateChildrenByPath) {
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->entry = "Slide";
  ctrl->states.push_back({"Slide", Clip("slide", 1, AnimProperty::Position, 0, 100, "Panel"), 1, false, ""});
  anim->SetController(ctrl);
  loop.Seconds(0.5);
  EXPECT_NEAR(panel->anchoredPosition().x, 50, 2);
  loop.Seconds(1);
  // Exact this time: the clip is over and its last key is held.
  EXPECT_EQ(panel->anchoredPosition(), Vec2(100, 100));
}

}  // namespace

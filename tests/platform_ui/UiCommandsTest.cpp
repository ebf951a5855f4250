/*
 * Runs the script commands click, print, dump and drag against a small menu inside a booted game,
 * and checks both what the widgets receive and what the commands answer. The fixture loads the
 * menu, puts a counting receiver on the play button and lets a frame pass before each test.
 * Commands go through the harness, which hands back a step with its output or error text. Expected
 * failures pass true as the second argument and compare the exact message.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Time.h"
#include "platform/ui/DragRegion.h"
#include "platform/ui/IPointerClickReceiver.h"
#include "platform/ui/IPointerDownReceiver.h"
#include "platform/ui/IPointerUpReceiver.h"
#include "platform/ui/ISuspendable.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/UiCommands.h"
#include "tests/support/GameHarness.h"

namespace {

// What the game's buttons do with taps, reduced to counting.
class CountingButton : public Component,
                       public IPointerDownReceiver,
                       public IPointerUpReceiver,
                       public IPointerClickReceiver,
                       public ISuspendable {
 public:
  void OnPointerDown(const PointerInfo&) override { downFrame = Time::frameCount(); }
  void OnPointerUp(const PointerInfo&) override { upFrame = Time::frameCount(); }
  void OnPointerClick(const PointerInfo&) override {
    // The tap still arrives when suspended; ignoring it is up to the receiver.
    if (!suspended) ++clicks;
  }
  bool IsSuspended() const override { return suspended; }
  bool suspended = false;
  int clicks = 0;
  // -1 means no such event yet, which no real frame number can be mistaken for.
  long long downFrame = -1, upFrame = -1;
};

// Popup stretches over the canvas and comes after the play button, so once active it covers the
// button. btnHidden is not inactive itself, only its parent is.
const char* kMenu = R"(
<layout>
  <canvas name="MainMenuUI" mode="camera" layer="Overlay" order="100">
    <drag name="Aim"/>
    <button name="btnPlay" text="PLAY" anchor="bottom" pos="0 60" size="360 120"/>
    <image name="Bar" anchor="top-left" pos="20 -20" size="400 40" fill="0.5" fillMethod="horizontal"/>
    <panel name="Popup" anchor="stretch" active="false"/>
    <group name="Hidden" active="false"><button name="btnHidden"/></group>
  </canvas>
</layout>)";

class Commands : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.booted()) << game.bootError();
    root = LayoutLoader::LoadText("menu", kMenu);
    // Fatal, since the lookups below start from the root.
    ASSERT_NE(root, nullptr);
    // The receiver goes on the button's own object, next to what the layout built there.
    play = LayoutLoader::Find(root, "btnPlay")->AddComponent<CountingButton>();
    aim = LayoutLoader::Find(root, "Aim")->GetComponent<DragRegion>();
    game.Frames(1);
  }
  GameHarness game;
  GameObject* root = nullptr;
  CountingButton* play = nullptr;
  DragRegion* aim = nullptr;
};

TEST_F(Commands, ClickIsARealTapOverTwoFrames) {
  game.Run("click MainMenuUI/btnPlay");
  EXPECT_EQ(play->clicks, 1);
  // Press and release fall on consecutive frames, as a finger would give them, not both within
  // one.
  EXPECT_EQ(play->upFrame, play->downFrame + 1);
}

TEST_F(Commands, ASuspendedButtonIgnoresTheTapAndSaysSo) {
  play->suspended = true;
  game.Run("click MainMenuUI/btnPlay");
  EXPECT_EQ(play->clicks, 0);
  const ScriptStep s = game.Run("print MainMenuUI/btnPlay");
  // Also fatal: the output is optional and is dereferenced on the next line.
  ASSERT_TRUE(s.output);
  const auto j = nlohmann::json::parse(*s.output);
  EXPECT_EQ(j["path"], "MainMenuUI/btnPlay");
  EXPECT_EQ(j["text"], "PLAY");  // the label below the button
  EXPECT_EQ(j["active"], true);
  // Suspended and interactable are separate answers: a suspended button still counts as
  // interactable.
  EXPECT_EQ(j["interactable"], true);
  EXPECT_EQ(j["suspended"], true);
  // The plate's sprite when the art is there, none otherwise.
  EXPECT_TRUE(j["sprite"].is_null() || j["sprite"] == "button_green") << *s.output;
  EXPECT_EQ(j["fill"], 1.0);
}

TEST_F(Commands, ACoveredWidgetDoesNotGetTheTap) {
  LayoutLoader::Find(root, "Popup")->SetActive(true);
  // Covering is not an error. The tap is carried out at the button's place and lands on the popup,
  // so not even a press reaches the button.
  const ScriptStep s = game.Run("click MainMenuUI/btnPlay");
  EXPECT_EQ(s.error, "");
  EXPECT_EQ(play->clicks, 0);
  EXPECT_EQ(play->downFrame, -1);
}

TEST_F(Commands, MissingAndInactiveWidgetsAreErrors) {
  EXPECT_EQ(game.Run("click MainMenuUI/btnNope", true).error, "click: no widget 'MainMenuUI/btnNope'");
  // A path need not start at the screen's root, and the message repeats it just as it was typed.
  EXPECT_EQ(game.Run("click Hidden/btnHidden", true).error, "click: widget 'Hidden/btnHidden' is inactive");
  EXPECT_EQ(game.Run("click", true).error, "click wants a widget path");
  EXPECT_EQ(game.Run("print Nope", true).error, "print: no widget 'Nope'");
}

TEST_F(Commands, ManyPathsAreFoundAsEachAloneOverOneWalk) {
  // A second object named like the screen, inactive and first in the scene: the active match wins.
  GameObject* inactiveTwin = GameObject::Create("Twin");
  inactiveTwin->SetActive(false);
  GameObject* activeTwin = GameObject::Create("Twin");
  GameObject::Create("Leaf", inactiveTwin->transform());
  GameObject* activeLeaf = GameObject::Create("Leaf", activeTwin->transform());
  GameObject* onlyInactive = GameObject::Create("Leaf2", inactiveTwin->transform());
  // Leaf under the active twin beats the one found first, while Leaf2 exists only under the
  // inactive twin and is still returned. An empty path and a slash at either end find nothing.
  const struct {
    std::string path;
    GameObject* expected;
  } cases[] = {
      {"MainMenuUI/btnPlay", play->gameObject()},
      {"btnPlay", play->gameObject()},
      {"Hidden/btnHidden", root->transform()->Find("Hidden/btnHidden")->gameObject()},
      {"Twin/Leaf", activeLeaf},
      {"Twin", activeTwin},
      {"Twin/Leaf2", onlyInactive},
      {"MainMenuUI/btnNope", nullptr},
      {"", nullptr},
      {"/MainMenuUI", nullptr},
      {"MainMenuUI/", nullptr},
  };
  std::vector<std::string> paths;
  for (const auto& c : cases) paths.push_back(c.path);
  const std::vector<GameObject*> found = UiCommands::FindByPaths(paths);
  ASSERT_EQ(found.size(), paths.size());
  for (size_t i = 0; i < paths.size(); ++i) {
    EXPECT_EQ(found[i], cases[i].expected) << paths[i];
    // The batch lookup must keep the order of its input and agree with the single lookup for each
    // path, including the null results.
    EXPECT_EQ(UiCommands::FindByPath(paths[i]), cases[i].expected) << paths[i];
  }
}

TEST_F(Commands, PrintDescribesAWidget) {
  const ScriptStep s = game.Run("print MainMenuUI/Bar");
  ASSERT_TRUE(s.output);
  // The whole text is compared, so the order of the keys and the nulls for a missing label and
  // sprite are part of what is promised.
  EXPECT_EQ(*s.output,
            R"({"path":"MainMenuUI/Bar","text":null,"active":true,"interactable":false,"suspended":false,)"
            R"("sprite":null,"fill":0.5})");
  const ScriptStep hidden = game.Run("print MainMenuUI/Hidden/btnHidden");
  ASSERT_TRUE(hidden.output);
  // An inactive parent is enough to make the button report both as false.
  EXPECT_NE(hidden.output->find(R"("active":false,"interactable":false)"), std::string::npos) << *hidden.output;
}

TEST_F(Commands, DumpListsTheActiveScreens) {
  const ScriptStep s = game.Run("dump");
  ASSERT_TRUE(s.output);
  // The loading screen is up too at this point; this test's screen is listed after it.
  EXPECT_NE(s.output->find("MainMenuUI/Aim\nMainMenuUI/btnPlay\nMainMenuUI/Bar"), std::string::npos) << *s.output;
  // Aim, btnPlay and Bar appear in layout order, while whatever is inactive is left out.
  EXPECT_EQ(s.output->find("MainMenuUI/Popup"), std::string::npos) << "inactive screens are not listed";
  EXPECT_EQ(game.Run("dump now", true).error, "dump takes no arguments");
}

TEST_F(Commands, AHiddenScreenIsNeitherListedNorFound) {
  // The root stays active here; the flag alone must take it and everything below it out of both
  // the listing and the lookup.
  root->hideFlags = HideFlags::Hide;
  game.Frames(1);
  const ScriptStep s = game.Run("dump");
  ASSERT_TRUE(s.output);
  EXPECT_EQ(s.output->find("MainMenuUI"), std::string::npos) << *s.output;
  EXPECT_EQ(game.Run("print MainMenuUI/Bar", true).error, "print: no widget 'MainMenuUI/Bar'");
}

TEST_F(Commands, DragPressesMovesHoldsAndReleases) {
  std::vector<Vec2> presses, releases;
  int drags = 0;
  long long pressFrame = 0, releaseFrame = 0;
  // The callbacks write to locals of this test by reference, so they are only valid while its body
  // runs.
  aim->onPress = [&](const PointerInfo& p) {
    presses.push_back(p.position);
    pressFrame = Time::frameCount();
  };
  aim->onDrag = [&](const PointerInfo&) { ++drags; };
  aim->onRelease = [&](const PointerInfo& p) {
    releases.push_back(p.position);
    releaseFrame = Time::frameCount();
  };
  game.Run("drag 400 300 250 360 0.5");
  ASSERT_EQ(presses.size(), 1u);
  ASSERT_EQ(releases.size(), 1u);
  EXPECT_EQ(presses[0], Vec2(400, 300));
  EXPECT_EQ(releases[0], Vec2(250, 360));
  // At 60 frames a second the half second of holding is 30 frames, so the release comes 40 frames
  // after the press.
  EXPECT_EQ(releaseFrame - pressFrame, 10 + 30);  // 10 frames of moving, 0.5 s of holding
  EXPECT_GE(drags, 9);
  EXPECT_FALSE(aim->isPressed());
}

TEST_F(Commands, DragChecksItsArguments) {
  // Each call breaks one rule: too few values, a word in place of a number, a negative hold, and
  // an x of 3000 on a screen 1280 wide.
  EXPECT_EQ(game.Run("drag 1 2 3", true).error, "drag wants X1 Y1 X2 Y2 HOLD");
  EXPECT_EQ(game.Run("drag 1 2 3 x 0", true).error, "drag: 'x' is not a number");
  EXPECT_EQ(game.Run("drag 1 2 3 4 -1", true).error, "drag: the hold must be 0 to 3600 seconds");
  EXPECT_EQ(game.Run("drag 1 2 3000 4 0", true).error, "drag: points must lie on the 1280x720 screen");
}

}  // namespace

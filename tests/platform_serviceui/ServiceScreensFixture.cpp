/*
 * Boots the game to its main scene, lays two small test screens over it and gathers what the ad
 * networks report. SetUp must succeed before a test uses the buttons or events. Most helpers drive
 * the game through harness commands or by stepping frames, while Saw and Finished only search the
 * events gathered so far.
 */
#include "tests/platform_serviceui/ServiceScreensFixture.h"

#include <cstdlib>
#include <filesystem>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/ui/LayoutLoader.h"

namespace {
// A menu and a popup in the game's own look: slate, cream, plates with ink outlines.
const char* kGameScreen = R"(
<layout>
  <canvas name="MainMenuUI" mode="overlay" reference="1920 1080" match="0.5" layer="UI" order="10">
    <panel name="Background" anchor="stretch" color="panelDark" radius="0"/>
    <text name="TxtTitle" anchor="top" pos="0 -60" size="1400 140" fontSize="110" bold="true" color="gold"
          outline="ink 8" wrap="false">STICK SIEGE</text>
    <button name="btnShop" pos="-420 0" size="360 120" text="SHOP" style="blue"/>
    <button name="btnPlay" anchor="bottom" pos="0 20" size="420 110" text="PLAY" style="green"/>
  </canvas>
</layout>)";

// The popup has to leave btnShop uncovered, since a test taps that button while both screens are
// up.
const char* kGamePopup = R"(
<layout>
  <canvas name="RewardPopup" mode="overlay" reference="1920 1080" match="0.5" layer="Overlay" order="5000">
    <panel name="Window" pos="380 40" size="620 440" color="panel">
      <panel name="Inset" anchor="stretch" inset="20 90 20 20" color="cream" radius="20"/>
      <text name="TxtTitle" anchor="top" pos="0 -14" size="560 70" fontSize="48" bold="true" outline="ink 4">REWARD</text>
    </panel>
    <button name="btnClaim" pos="380 -80" size="320 110" text="CLAIM" style="yellow"/>
  </canvas>
</layout>)";

// Returns null for a missing root or path and leaves it to the caller's assertions to report it.
TapCounter* CounterOn(GameObject* root, const std::string& path) {
  GameObject* go = root != nullptr ? LayoutLoader::Find(root, path) : nullptr;
  return go != nullptr ? go->AddComponent<TapCounter>() : nullptr;
}
}  // namespace

void ServiceScreens::SetUp() {
  ASSERT_TRUE(game.booted()) << game.bootError();
  AdNetworks& ads = Services::Get().Ads();
  ads.Primary().Initialize();
  ads.Secondary().Initialize();
  // The game's screens live in the main scene; the loading screen hands over to it first.
  for (int i = 0; i < 1800 && SceneManager::GetActiveScene()->name() != "Gameplay"; ++i) game.Frames(1);
  // The wait above gives up after 1800 frames, so a game that never reaches the scene fails here
  // instead of hanging.
  ASSERT_EQ(SceneManager::GetActiveScene()->name(), "Gameplay");
  // The main scene's ads facade listens to both networks as it starts; these tests take the
  // reports over from it.
  ads.Primary().SetListener([this](const AdEvent& e) { events.push_back(e); });
  ads.Secondary().SetListener([this](const AdEvent& e) { events.push_back(e); });
  // Tests search the whole list, so it has to start empty.
  events.clear();
  BuildGameScreen();
  game.Frames(1);
}

// Puts a fresh counter on each button, so taps start at zero again after a rebuild. It returns
// void because the ASSERT macros need that; a failed one leaves only this method, not the test
// that called it.
void ServiceScreens::BuildGameScreen() {
  GameObject* menu = LayoutLoader::LoadText("test_menu", kGameScreen);
  GameObject* popup = LayoutLoader::LoadText("test_popup", kGamePopup);
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(popup, nullptr);
  menuButton = CounterOn(menu, "btnShop");
  bottomButton = CounterOn(menu, "btnPlay");
  popupButton = CounterOn(popup, "btnClaim");
  ASSERT_NE(menuButton, nullptr);
  ASSERT_NE(bottomButton, nullptr);
  ASSERT_NE(popupButton, nullptr);
}

nlohmann::json ServiceScreens::Print(const std::string& path) {
  const ScriptStep s = game.Run("print " + path);
  // An unknown path gives an empty object. TextOf and Active then throw on the missing key, so a
  // false from Active means that the object exists and is inactive.
  if (!s.output) return nlohmann::json::object();
  return nlohmann::json::parse(*s.output);
}

void ServiceScreens::LoadPrimary(AdFormat format) {
  AdNetwork& primary = Services::Get().Ads().Primary();
  primary.Load(format);
  // Steps frames until the load is done, at most 600, so a load that never finishes becomes a
  // failure.
  for (int i = 0; i < 600 && !primary.IsReady(format); ++i) game.Frames(1);
  ASSERT_TRUE(primary.IsReady(format));
}

bool ServiceScreens::Saw(AdEvent::Type type) const {
  for (const AdEvent& e : events)
    if (e.type == type) return true;
  return false;
}

// The finish value is compared only on Finished events, so other events can't match by the value
// they happen to hold.
bool ServiceScreens::Finished(AdEvent::Finish how) const {
  for (const AdEvent& e : events)
    if (e.type == AdEvent::Type::Finished && e.finish == how) return true;
  return false;
}

std::string ServiceScreens::Screenshot(const std::string& name) {
  const char* base = std::getenv("STICK_TEST_TMP");
  const std::filesystem::path dir = std::filesystem::path(base != nullptr && *base != '\0' ? base : "/tmp") / "serviceui-screens";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / (name + ".png")).string();
  // A leftover from an earlier run must not pass for the new picture.
  std::filesystem::remove(path);
  game.Run("screenshot " + path);
  return path;
}

#pragma once
// The real game booted headless, with a small screen of the game's own under the service
// screens: a menu on the interface layer and a popup on the overlay layer (the highest
// anything of the game uses), each with a button that counts its taps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/AdEvent.h"
#include "platform/ui/IPointerClickReceiver.h"
#include "tests/support/GameHarness.h"

class GameObject;

// What a game button does with a tap, reduced to counting.
class TapCounter : public Component, public IPointerClickReceiver {
 public:
  void OnPointerClick(const PointerInfo&) override { ++taps; }
  int taps = 0;

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};

class ServiceScreens : public ::testing::Test {
 protected:
  void SetUp() override;

  // `print PATH` as JSON.
  nlohmann::json Print(const std::string& path);
  std::string TextOf(const std::string& path) { return Print(path)["text"].get<std::string>(); }
  bool Active(const std::string& path) { return Print(path)["active"].get<bool>(); }

  // Loads a format on the primary network and waits until it is ready.
  void LoadPrimary(AdFormat format);
  bool Saw(AdEvent::Type type) const;
  bool Finished(AdEvent::Finish how) const;

  // Builds the game's screen (again: after a scene load it is gone with the scene).
  void BuildGameScreen();

  // Writes a screenshot of the next frame under the build's scratch folder and returns its path.
  std::string Screenshot(const std::string& name);

  GameHarness game;
  std::vector<AdEvent> events;
  Ref<TapCounter> menuButton;    // MainMenuUI/btnShop, left of the middle
  Ref<TapCounter> bottomButton;  // MainMenuUI/btnPlay, along the bottom edge
  Ref<TapCounter> popupButton;   // RewardPopup/btnClaim, on the overlay layer
};

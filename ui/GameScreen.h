#pragma once
// The base of the game's screens: the screen base with the game's button (every bound
// button is a UIButton, bound once with SetUpEvent) and the common rule of the screens that
// cover the whole screen: while one is open the hub's canvas scaler matches the height, and
// when the last one closes over the menu, the menu plays "MainMenuPopup". Screens that
// override OnOpen, OnClose or OnClosed call these.
#include <functional>

#include "platform/ui/ScreenController.h"

class GameScreen : public ScreenController {
 public:
  void OnOpen() override;
  void OnClose() override;

 protected:
  void ConnectButton(GameObject& button, std::function<void()> action) override;
  void OnClosed() override;

  // Set by screens that take the whole screen.
  bool fullScreen = false;
};

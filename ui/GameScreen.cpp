/*
 * Tells the hub when a full-screen screen opens, starts to close and has closed, and makes each
 * connected button a UIButton. Other screens keep just the base behaviour.
 */
#include "ui/GameScreen.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"

void GameScreen::OnOpen() {
  ScreenController::OnOpen();
  if (fullScreen) {
    if (UIController* hub = UIController::Existing()) hub->FullScreenOpened(*this);
  }
}

void GameScreen::OnClose() {
  // Asked before the base closes the screen, so closing one that is not open reports nothing.
  if (fullScreen && IsOpen()) {
    if (UIController* hub = UIController::Existing()) hub->FullScreenClosing(*this);
  }
  ScreenController::OnClose();
}

void GameScreen::OnClosed() {
  if (fullScreen) {
    if (UIController* hub = UIController::Existing()) hub->FullScreenClosed(*this);
  }
}

void GameScreen::ConnectButton(GameObject& button, std::function<void()> action) {
  UIButton::On(button)->SetUpEvent(std::move(action));
}

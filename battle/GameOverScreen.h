#pragma once
// The result panel. Implemented by GameOverUIController.
class GameOverScreen {
 public:
  virtual ~GameOverScreen() = default;
  // gameover false: the checkpoint was won.
  virtual void SetupEvent(bool gameover) = 0;
};

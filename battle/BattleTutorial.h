#pragma once
// The first battle's tutorial. Implemented by TutorialUIController, which restores the time
// scale when it is done.
class BattleTutorial {
 public:
  virtual ~BattleTutorial() = default;
  virtual void Show() = 0;
};

#pragma once
// Progress of an asynchronous scene load. progress climbs over a few frames to 0.9, then the
// scene is switched at the end of a frame and progress reads 1 with isDone set.
#include <functional>

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // While false the load stops at 0.9 and waits (the loader may hold the switch).
  bool allowSceneActivation = true;
  // Runs once the new scene is built.
  std::function<void()> completed;

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
};

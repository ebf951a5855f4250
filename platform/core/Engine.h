#pragma once
// The frame loop and the application lifecycle as the game sees them. The app's main loop
// (window or headless runner) calls RunFrame once per frame with the clock's time.
#include <functional>
#include <string>

#include "platform/core/FramePhase.h"

class Engine {
 public:
  static void Init();
  // Destroys every object, routine, call and tween; the registry keeps its generations so
  // old handles stay null.
  static void Shutdown();

  static void AddSystem(FramePhase phase, const std::string& name, std::function<void()> fn, int order = 0);
  static void RemoveSystem(const std::string& name);

  // One frame. realNow is the run clock (Clock::SinceStart); the frame's delta is the time
  // since the previous frame, capped at Time::maximumDeltaTime.
  static void RunFrame(double realNow);
  static bool InFrame();

  // Going to the background: OnApplicationPause(true) to every live component; the caller
  // stops calling RunFrame. Coming back without having gone does nothing.
  static void EnterBackground();
  static void EnterForeground();
  static bool InBackground();
  // Called with true on going to the background and false on coming back (audio pauses).
  static void AddBackgroundListener(const std::string& name, std::function<void(bool)> fn);
  // OnApplicationQuit to every component of an active object, then nothing more runs.
  static void DispatchQuit();

  // Whether the Render phase runs this frame (headless runs skip it unless asked).
  static void SetRenderEnabled(bool enabled);
  static bool RenderEnabled();
  // Asks for one frame to be rendered even when rendering is off (screenshots).
  static void RequestRenderOnce();

 private:
  static void RunPhase(FramePhase phase);
};

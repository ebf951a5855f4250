#pragma once
// Frame time as the game reads it. The frame loop is the only writer.
//   deltaTime / time              scaled: stop while timeScale is 0
//   unscaledDeltaTime / unscaledTime   capped frame deltas, ignore timeScale
//   realtimeSinceStartup          the clock itself (uncapped); real-time waits use it
// In headless runs all of these follow the virtual clock.
class Time {
 public:
  static constexpr float fixedDeltaTime = 0.02f;
  static constexpr float maximumDeltaTime = 1.0f / 3.0f;

  static float deltaTime() { return deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static double time() { return time_; }
  static double unscaledTime() { return unscaledTime_; }
  static double realtimeSinceStartup() { return realtime_; }
  static double fixedTime() { return fixedTime_; }
  static long long frameCount() { return frameCount_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  static bool inFixedStep() { return inFixedStep_; }

  // Frame loop only.
  static void BeginFrame(double realtimeNow, float unscaledDelta) {
    realtime_ = realtimeNow;
    unscaledDeltaTime_ = unscaledDelta;
    unscaledTime_ += unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
  }
  static void SetRealtime(double realtimeNow) { realtime_ = realtimeNow; }
  static void BeginFixedStep() {
    inFixedStep_ = true;
    fixedTime_ += fixedDeltaTime;
  }
  static void EndFixedStep() { inFixedStep_ = false; }
  static void Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0;
    time_ = unscaledTime_ = realtime_ = fixedTime_ = 0;
    frameCount_ = 0;
    timeScale_ = 1;
    inFixedStep_ = false;
  }

 private:
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline double realtime_ = 0;
  static inline double fixedTime_ = 0;
  static inline long long frameCount_ = 0;
  static inline float timeScale_ = 1;
  static inline bool inFixedStep_ = false;
};

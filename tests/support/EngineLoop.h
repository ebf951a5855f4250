#pragma once
// A bare engine on virtual time with one empty scene, for testing engine rooms without the
// game. Each frame moves the clock 1/60 s unless told otherwise.
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/sys/Clock.h"

class EngineLoop {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  EngineLoop() {
    Clock::UseVirtual(1767225600000);  // 2026-01-01T00:00:00Z
    Engine::Init();
    Engine::SetRenderEnabled(false);
    SceneManager::Register("Test", [] {});
    SceneManager::LoadSceneNow("Test");
  }
  ~EngineLoop() { Engine::Shutdown(); }
  EngineLoop(const EngineLoop&) = delete;
  EngineLoop& operator=(const EngineLoop&) = delete;

  void Frame(double dt = kFrame) {
    if (!first_) Clock::Advance(dt);
    first_ = false;
    Engine::RunFrame(Clock::SinceStart());
  }
  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  // Frames of 1/60 s until `seconds` of clock time have passed.
  void Seconds(double seconds) {
    const double end = Clock::SinceStart() + seconds - 1e-9;
    while (Clock::SinceStart() < end) Frame();
  }

 private:
  bool first_ = true;
};

// Per-frame cost of the engine core's lists: components with an empty Update, routines
// waiting, pending delayed calls. Prints median and 95th percentile per frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/core/DelayedCalls.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/sys/Clock.h"

namespace {
struct Empty : Component {
  void Update() override {}
};

// A billion seconds outlasts the ten or so simulated seconds of a case, so every routine is still
// waiting in each timed frame.
Routine LongWait() { co_await WaitSeconds(1e9); }

template <class Setup>
void Measure(const char* label, double budgetMs, Setup setup) {
  Clock::UseVirtual(0);
  Engine::Init();
  Engine::SetRenderEnabled(false);
  SceneManager::Register("Bench", [] {});
  SceneManager::LoadSceneNow("Bench");
  setup();
  double t = 0;
  // One frame at time zero runs untimed, keeping first-frame work on the new objects out of the
  // samples.
  Engine::RunFrame(t);
  std::vector<double> ms;
  for (int i = 0; i < 600; ++i) {
    t += 1.0 / 60.0;
    // Moves the virtual clock by the same step as t, so the two agree; steady_clock below still
    // measures real time.
    Clock::Advance(1.0 / 60.0);
    const auto a = std::chrono::steady_clock::now();
    Engine::RunFrame(t);
    const auto b = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(b - a).count());
  }
  std::sort(ms.begin(), ms.end());
  // With 600 sorted samples the median is index 300 and the 95th percentile index 570. The budget
  // is only printed: exceeding it changes no exit code.
  std::printf("%-40s median %.3f ms  p95 %.3f ms  (target <= %.1f ms)\n", label, ms[ms.size() / 2],
              ms[ms.size() * 95 / 100], budgetMs);
  Engine::Shutdown();
}
}  // namespace

int main() {
  Measure("10,000 components, empty Update", 0.3, [] {
    for (int i = 0; i < 10000; ++i) GameObject::Create("c")->AddComponent<Empty>();
  });
  Measure("10,000 routines waiting", 0.3, [] {
    GameObject* go = GameObject::Create("r");
    auto* c = go->AddComponent<Empty>();
    // One component owns all the routines, so only a single empty Update adds to their cost.
    for (int i = 0; i < 10000; ++i) c->StartRoutine(LongWait());
  });
  Measure("10,000 pending delayed calls", 0.2, [] {
    GameObject* go = GameObject::Create("d");
    for (int i = 0; i < 10000; ++i) DelayedCalls::After(go, 1e9, [] {});
  });
  return 0;
}

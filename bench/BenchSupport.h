#pragma once
// What the benchmarks share: the bare engine on virtual time with one empty scene (physics
// started), and the figures they print.
#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/sys/Clock.h"

namespace bench {
inline void StartEngine() {
  Clock::UseVirtual(1767225600000);
  Engine::Init();
  Engine::SetRenderEnabled(false);
  SceneManager::Register("Bench", [] {});
  SceneManager::LoadSceneNow("Bench");
  PhysicsSystem::Init();
}

// The value below which a fraction p of them lie (nearest rank); 0 for none.
inline double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  return v[i];
}

inline double Mean(const std::vector<double>& v) {
  return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}
}  // namespace bench

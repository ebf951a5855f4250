#pragma once
// What the benchmarks share: the bare engine on virtual time with one empty scene (physics
// started), and the figures they print.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <string>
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

// How many times the benchmarks that repeat themselves run each case; each figure is then
// the least of its runs' (see KeepLeast).
constexpr int kRuns = 3;

// Keeps in `into`, value by value, the least of it and `other` (two runs that did the same
// work, step for step). Both must be as long.
inline void KeepLeast(std::vector<double>& into, const std::vector<double>& other) {
  for (size_t i = 0; i < into.size() && i < other.size(); ++i) into[i] = std::min(into[i], other[i]);
}

// Runs `work` in a process of its own, forked from this one before anything is made (so each
// run starts as cold as the first), and hands back the text it made. False when the child
// failed (its exit code was not 0).
inline bool InOwnProcess(const std::function<int(std::string&)>& work, std::string& text) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (pid == 0) {
    close(fds[0]);
    std::string made;
    const int code = work(made);
    for (size_t sent = 0; sent < made.size();) {
      const ssize_t n = write(fds[1], made.data() + sent, made.size() - sent);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    close(fds[1]);
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(code);
  }
  close(fds[1]);
  text.clear();
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace bench

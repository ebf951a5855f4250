/*
 * Keeps a mutex-guarded count that Begin raises and End lowers, waking waiters to check it for
 * zero.
 */
#include "platform/core/InFlightIo.h"

#include <condition_variable>
#include <mutex>

namespace {
std::mutex g_mutex;
std::condition_variable g_idle;
int g_count = 0;
}  // namespace

void InFlightIo::Begin() {
  std::lock_guard lock(g_mutex);
  ++g_count;
}

void InFlightIo::End() {
  {
    std::lock_guard lock(g_mutex);
    if (g_count > 0) --g_count;
  }
  // Notified after the lock is released, so a woken waiter does not block on it.
  g_idle.notify_all();
}

int InFlightIo::Count() {
  std::lock_guard lock(g_mutex);
  return g_count;
}

bool InFlightIo::WaitUntilIdle(std::chrono::milliseconds timeout) {
  std::unique_lock lock(g_mutex);
  return g_idle.wait_for(lock, timeout, [] { return g_count == 0; });
}

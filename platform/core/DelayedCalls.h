#pragma once
// Calls that run once after a delay: on real time unless asked for scaled time. Each call has an
// owner chosen by the caller and is dropped, unrun, once the owner is destroyed.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/TimeMode.h"

class Object;

struct DelayedCallHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class DelayedCalls {
 public:
  // A call is never run in the frame it was made, even with a delay of 0.
  static DelayedCallHandle After(const Object* owner, double seconds, std::function<void()> fn,
                                 TimeMode mode = TimeMode::Unscaled, std::string id = {});
  static void Kill(DelayedCallHandle handle);
  static int KillById(std::string_view id);
  static int KillByOwner(const Object* owner);
  static bool IsPending(DelayedCallHandle handle);
  static size_t PendingCount();
  // Frame loop: runs what is due.
  static void Update();
  static void Clear();
};

#pragma once
// One started routine as the scheduler keeps it: its frames, where it waits and until when.
#include <coroutine>
#include <cstdint>

#include "platform/core/Routine.h"

class Component;

class RoutineTask {
 public:
  uint64_t id = 0;
  Component* owner = nullptr;  // cleared when the owner stops the task
  Routine root;
  std::coroutine_handle<> resumePoint;  // innermost suspended frame
  RoutineWait wait;
  double wakeAt = 0;
  long long waitFrame = 0;  // frame in which the wait began
  bool running = false;
  bool finished = false;
};

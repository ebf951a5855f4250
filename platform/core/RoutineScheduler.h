#pragma once
// Runs every started routine: resumes the ones whose wait is over, once per frame, after
// Update. Routines belong to a component and die with its object's activity.
#include <memory>
#include <vector>

#include "platform/core/ObjectId.h"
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

class RoutineScheduler {
 public:
  static RoutineHandle Start(Component* owner, Routine routine);
  static void Stop(RoutineHandle handle);
  static void StopAllOf(Component* owner);
  static bool IsRunning(RoutineHandle handle);
  // Frame loop: resume what is due.
  static void ResumeDue();
  static size_t Count();
  // Engine shutdown.
  static void Clear();

  // Used by awaitables while a routine is being resumed.
  static RoutineTask* Current();
  static void RegisterWait(std::coroutine_handle<> h, const RoutineWait& wait);

 private:
  static void Resume(RoutineTask* task, std::coroutine_handle<> h);
  static void Detach(RoutineTask* task);
  static void Finish(RoutineTask* task);
  static void StopTask(RoutineTask* task);
};

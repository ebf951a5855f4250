#pragma once
// Runs every started routine: resumes the ones whose wait is over, once per frame, after
// Update. Routines belong to a component and die with its object's activity.
#include <memory>
#include <vector>

#include "platform/core/ObjectId.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineTask.h"

class Component;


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

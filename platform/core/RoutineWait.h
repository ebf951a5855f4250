/*
 * Describes a wait as plain data: the factory functions fill in a kind and its operand, and
 * co_await hands the result to RoutineScheduler::RegisterWait, which copies it into the current
 * task for ResumeDue to test.
 */
#pragma once
// What a routine waits for: the awaitables of routines (see Routine.h).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/RoutineHandle.h"

enum class RoutineWaitKind { NextFrame, ScaledSeconds, RealSeconds, Condition, OtherRoutine };

// Shared by every awaitable: registers the wait with the routine being resumed.
struct RoutineWait {
  RoutineWaitKind kind = RoutineWaitKind::NextFrame;
  double seconds = 0;
  std::function<bool()> condition;
  uint64_t otherRoutine = 0;

  // Suspends even when the condition already holds, so the scheduler alone decides when to go on.
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() const noexcept {}
};

inline RoutineWait NextFrame() { return {RoutineWaitKind::NextFrame, 0, {}, 0}; }
inline RoutineWait WaitSeconds(double seconds) { return {RoutineWaitKind::ScaledSeconds, seconds, {}, 0}; }
inline RoutineWait WaitRealtime(double seconds) { return {RoutineWaitKind::RealSeconds, seconds, {}, 0}; }
inline RoutineWait WaitUntil(std::function<bool()> pred) {
  return {RoutineWaitKind::Condition, 0, std::move(pred), 0};
}
inline RoutineWait WaitWhile(std::function<bool()> pred) {
  // Stored negated, so ResumeDue needs one rule for both: a condition is due when it returns true.
  return {RoutineWaitKind::Condition, 0, [p = std::move(pred)] { return !p(); }, 0};
}
inline RoutineWait operator co_await(RoutineHandle h) { return {RoutineWaitKind::OtherRoutine, 0, {}, h.id}; }

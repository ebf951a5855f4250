#pragma once
// Timed routines as C++20 coroutines:
//
//   Routine IUpdateTimer() {
//     for (;;) { Tick(); co_await WaitRealtime(1); }
//   }
//   StartRoutine(IUpdateTimer());
//
// A Routine is lazy until started. Inside one, co_await any of:
//   NextFrame()            resume on the next frame
//   WaitSeconds(s)         scaled time (stops while the time scale is 0)
//   WaitRealtime(s)        real time (goes on at time scale 0)
//   WaitUntil(pred) / WaitWhile(pred)
//   another Routine        run it inside this one, resume when it ends
//   a RoutineHandle        wait for a routine started elsewhere to end
// Every wait resumes on a later frame than the one it began in.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/RoutineHandle.h"
#include "platform/core/RoutineWait.h"

class RoutineTask;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };

  // Awaiting a Routine runs it as a child of the awaiting routine.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume() noexcept {}
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{handle_}; }

  bool IsValid() const { return static_cast<bool>(handle_); }
  bool IsDone() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_{};
};

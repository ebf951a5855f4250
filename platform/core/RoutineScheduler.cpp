/*
 * Drives coroutines from one list of tasks. Start runs a routine at once, up to its first wait.
 * Resume publishes the task as current, so an awaitable reached inside it can record through
 * RegisterWait which frame to continue and when. ResumeDue then continues the due tasks, once per
 * frame. Ending or stopping a task leads to Finish, which destroys its coroutine but only marks
 * the entry; the entry stays in the list and in byId until ResumeDue compacts them or Clear
 * empties them.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/Time.h"
#include "platform/sys/Log.h"

namespace {
struct SchedulerState {
  std::vector<std::unique_ptr<RoutineTask>> tasks;
  std::unordered_map<uint64_t, RoutineTask*> byId;
  uint64_t nextId = 1;
  RoutineTask* current = nullptr;
  bool waitRegistered = false;
  size_t finishedCount = 0;
  int resumeDepth = 0;  // compaction waits until no pass is walking the list
};

SchedulerState& S() {
  static SchedulerState s;
  return s;
}
}  // namespace

// A child that ends passes control straight to the routine awaiting it. A root has no
// continuation, so control falls back to the h.resume() call in Resume.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  if (auto c = h.promise().continuation) return c;
  return std::noop_coroutine();
}

// The child runs within the same Resume call, so its waits land on the parent's task, with the
// child's frame as the resume point.
std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(std::coroutine_handle<> parent) noexcept {
  child.promise().continuation = parent;
  return child;
}

// The exception ends here and the coroutine goes on to its final suspend, so a parent awaiting a
// failed child resumes as if it had ended normally.
void Routine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(Log::Line("A routine stopped on an exception: ", e.what()));
  } catch (...) {
    Log::Error("A routine stopped on an exception");
  }
}

void RoutineWait::await_suspend(std::coroutine_handle<> h) { RoutineScheduler::RegisterWait(h, *this); }

RoutineTask* RoutineScheduler::Current() { return S().current; }

void RoutineScheduler::RegisterWait(std::coroutine_handle<> h, const RoutineWait& wait) {
  RoutineTask* task = S().current;
  if (task == nullptr) {
    Log::Error("A routine wait was awaited outside a started routine");
    return;
  }
  task->resumePoint = h;
  task->wait = wait;
  // ResumeDue skips a task whose waitFrame is the current frame, so even WaitSeconds(0) lasts
  // until a later one.
  task->waitFrame = Time::frameCount();
  switch (wait.kind) {
    case RoutineWaitKind::ScaledSeconds: task->wakeAt = Time::time() + wait.seconds; break;
    case RoutineWaitKind::RealSeconds: task->wakeAt = Time::realtimeSinceStartup() + wait.seconds; break;
    default: task->wakeAt = 0; break;
  }
  S().waitRegistered = true;
}

// A null owner also tells Resume that the task was stopped while it ran.
void RoutineScheduler::Detach(RoutineTask* task) {
  Component* owner = task->owner;
  if (owner == nullptr) return;
  auto& list = owner->routines_;
  list.erase(std::remove(list.begin(), list.end(), task), list.end());
  task->owner = nullptr;
}

void RoutineScheduler::Finish(RoutineTask* task) {
  Detach(task);
  // Set before the frame dies below, so a destructor that stops this task again returns early in
  // StopTask and the count rises once.
  if (!task->finished) {
    task->finished = true;
    ++S().finishedCount;
  }
  task->resumePoint = {};
  // Destroying the frame runs its locals' destructors; they may start or stop routines.
  Routine dead = std::move(task->root);
}

void RoutineScheduler::Resume(RoutineTask* task, std::coroutine_handle<> h) {
  SchedulerState& s = S();
  // A running routine may Start another, nesting this call. Without restoring both values, the
  // outer routine's next wait would register on the wrong task.
  RoutineTask* previous = s.current;
  const bool previousRegistered = s.waitRegistered;
  s.current = task;
  s.waitRegistered = false;
  task->running = true;
  h.resume();
  task->running = false;
  const bool registered = s.waitRegistered;
  s.current = previous;
  s.waitRegistered = previousRegistered;
  if (task->root.IsDone() || task->owner == nullptr) {
    Finish(task);  // ended, or stopped while it ran
    return;
  }
  if (!registered) {
    // Awaited something that is not one of ours: look again next frame.
    task->resumePoint = h;
    task->wait = NextFrame();
    task->waitFrame = Time::frameCount();
  }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.IsValid() || owner == nullptr) return {};
  SchedulerState& s = S();
  auto task = std::make_unique<RoutineTask>();
  task->id = s.nextId++;
  task->owner = owner;
  task->root = std::move(routine);
  RoutineTask* raw = task.get();
  s.tasks.push_back(std::move(task));
  s.byId[raw->id] = raw;
  owner->routines_.push_back(raw);
  const RoutineHandle handle{raw->id};
  ++s.resumeDepth;  // the list may grow while this routine runs; keep pointers stable
  Resume(raw, raw->root.handle());
  --s.resumeDepth;
  return handle;
}

void RoutineScheduler::StopTask(RoutineTask* task) {
  if (task->finished) return;
  // A coroutine that is executing must not be destroyed, so Finish is left to Resume, once control
  // is back there.
  if (task->running) {
    // Stopping itself (or an enclosing routine): it ends at its next wait.
    Detach(task);
    return;
  }
  Finish(task);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  auto it = S().byId.find(handle.id);
  if (it != S().byId.end()) StopTask(it->second);
}

void RoutineScheduler::StopAllOf(Component* owner) {
  if (owner == nullptr) return;
  // A copy, because stopping a task erases it from owner->routines_ during the loop.
  std::vector<RoutineTask*> list = owner->routines_;
  for (RoutineTask* task : list) StopTask(task);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) {
  auto it = S().byId.find(handle.id);
  // A finished task can still be in byId until compaction, so being found is not enough.
  return it != S().byId.end() && !it->second->finished;
}

void RoutineScheduler::ResumeDue() {
  SchedulerState& s = S();
  const long long frame = Time::frameCount();
  const double now = Time::time();
  const double real = Time::realtimeSinceStartup();
  ++s.resumeDepth;
  const size_t n = s.tasks.size();  // routines started during the pass already ran
  for (size_t i = 0; i < n; ++i) {
    // Starting a routine may reallocate the vector, but the task itself stays put behind its
    // unique_ptr.
    RoutineTask* task = s.tasks[i].get();
    if (task->finished || task->running || task->waitFrame >= frame) continue;
    bool due = false;
    switch (task->wait.kind) {
      case RoutineWaitKind::NextFrame: due = true; break;
      case RoutineWaitKind::ScaledSeconds: due = now >= task->wakeAt; break;
      case RoutineWaitKind::RealSeconds: due = real >= task->wakeAt; break;
      case RoutineWaitKind::Condition: due = !task->wait.condition || task->wait.condition(); break;
      // An id that is unknown or already finished counts as ended, so such a wait is over on the
      // next pass.
      case RoutineWaitKind::OtherRoutine: due = !IsRunning(RoutineHandle{task->wait.otherRoutine}); break;
    }
    // The condition may have stopped this very task.
    if (due && !task->finished) Resume(task, task->resumePoint);
  }
  --s.resumeDepth;
  if (s.resumeDepth == 0 && s.finishedCount > 0) {
    auto& tasks = s.tasks;
    // Keeps the order: with A, finished B and C, A stays at 0, C moves to 1 and resize(2) drops
    // the rest.
    size_t w = 0;
    for (size_t r = 0; r < tasks.size(); ++r) {
      if (tasks[r]->finished) {
        s.byId.erase(tasks[r]->id);
      } else {
        tasks[w++] = std::move(tasks[r]);
      }
    }
    tasks.resize(w);
    s.finishedCount = 0;
  }
}

size_t RoutineScheduler::Count() { return S().tasks.size() - S().finishedCount; }

void RoutineScheduler::Clear() {
  SchedulerState& s = S();
  for (auto& task : s.tasks) {
    // Finish takes the task out of its owner's routines_ before the entry is freed below.
    if (!task->finished) Finish(task.get());
  }
  s.tasks.clear();
  s.byId.clear();
  s.finishedCount = 0;
}

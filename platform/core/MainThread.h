#pragma once
// Hands work from any thread to the frame loop. The simulated services (ads, push,
// purchases) report through here, so game code only ever runs on the main thread.
#include <functional>

class MainThread {
 public:
  // Queues fn to run at the start of the next frame (or this one, if the loop has not
  // yet drained the queue). Safe from any thread.
  static void Post(std::function<void()> fn);
  // Runs everything queued so far, in posting order. Called by the frame loop only.
  static void RunPending();
  // Drops queued work without running it (engine shutdown).
  static void Clear();
  static bool IsMainThread();
  // The thread that calls this becomes the main thread (done once by the engine).
  static void BindToCurrentThread();
};

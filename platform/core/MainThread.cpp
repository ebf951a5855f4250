#include "platform/core/MainThread.h"

#include <mutex>
#include <thread>
#include <vector>

namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
std::thread::id g_mainId = std::this_thread::get_id();
}  // namespace

void MainThread::Post(std::function<void()> fn) {
  std::lock_guard lock(g_mutex);
  g_queue.push_back(std::move(fn));
}

void MainThread::RunPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(g_mutex);
    batch.swap(g_queue);
  }
  // Work posted while this batch runs waits for the next frame, so a report can never
  // run in the same frame as the call that caused it more than once over.
  for (auto& fn : batch) fn();
}

void MainThread::Clear() {
  std::lock_guard lock(g_mutex);
  g_queue.clear();
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == g_mainId; }

void MainThread::BindToCurrentThread() { g_mainId = std::this_thread::get_id(); }

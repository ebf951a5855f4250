/*
 * Serves configuration values by key and refreshes them on one worker thread, started by the first
 * check or fetch. Fetch queues a task; RunFetch chooses between refusal, cached values and a
 * request, and Interpret turns the response into an Outcome. The worker then waits for PumpFrame
 * to release that outcome, and Finish records it and calls the waiting completions. New values
 * reach GetValue only through Activate. mutex_ guards the queue, values, status and hold fields,
 * and is let go before completions run, so a completion may itself call Fetch or Activate.
 */
#include "platform/services/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/InFlightIo.h"
#include "platform/io/JsonNesting.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Log.h"
#include "platform/sys/TextFormat.h"

namespace {
// Deeper answers are refused before parsing (JsonNesting says why).
constexpr size_t kMaxNesting = 128;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool SchemeAllowed(std::string_view url) {
  return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "file://");
}

std::string InstantText(int64_t millis) { return Clock::ToLocal(millis).ToIso8601(Clock::LocalOffsetMinutes(millis)); }

// Interpret asks only about roots that are not objects, so the default is left for the number
// types.
const char* JsonKind(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: return "a text";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::null: return "null";
    default: return "a number";
  }
}
}  // namespace

RemoteConfig::RemoteConfig(ServiceSettings::RemoteConfigValues settings)
    : settings_(std::move(settings)), url_(settings_.url) {}

// The worker uses this object's members, so it must have ended before they are destroyed. After an
// earlier Shutdown there is nothing left to join.
RemoteConfig::~RemoteConfig() { Shutdown(); }

void RemoteConfig::SetUrl(std::string url) {
  std::lock_guard lock(mutex_);
  url_ = std::move(url);
}

std::string RemoteConfig::Url() const {
  std::lock_guard lock(mutex_);
  return url_;
}

void RemoteConfig::SetDefaults(std::map<std::string, std::string> defaults) {
  std::lock_guard lock(mutex_);
  defaults_ = std::move(defaults);
}

RemoteConfig::FetchInfo RemoteConfig::Info() const {
  std::lock_guard lock(mutex_);
  return info_;
}

bool RemoteConfig::Activate() {
  std::lock_guard lock(mutex_);
  if (!fetchedNotActive_ || !fetched_) return false;
  // Replaces the whole active set instead of merging: a key missing from the new values falls back
  // to its default. The cleared flag makes further calls return false until Finish stores another
  // set.
  active_ = *fetched_;
  fetchedNotActive_ = false;
  return true;
}

std::string RemoteConfig::GetValue(const std::string& key) const {
  std::lock_guard lock(mutex_);
  // An active value that is an empty text still wins over the default.
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return {};
}

void RemoteConfig::EnsureWorkerLocked() {
  // The caller must hold mutex_, or two callers could each find no worker and start one.
  if (!worker_.joinable()) worker_ = std::thread(&RemoteConfig::WorkerLoop, this);
}

void RemoteConfig::CheckAndFixDependencies(DependencyCompletion done) {
  std::lock_guard lock(mutex_);
  // Once stopping, a check is dropped without calling its completion, whereas Fetch reports
  // Cancelled.
  if (stopping_) return;
  Task task;
  task.kind = Task::Kind::Check;
  task.check = std::move(done);
  InFlightIo::Begin();  // ended by the worker once the completion has returned
  queue_.push_back(std::move(task));
  EnsureWorkerLocked();
  wake_.notify_all();
}

void RemoteConfig::Fetch(double cacheExpirySeconds, FetchCompletion done) {
  std::unique_lock lock(mutex_);
  if (stopping_) {
    // The completion runs on this thread and may call back into this object; mutex_ is not
    // recursive, so it is released first.
    lock.unlock();
    Log::Warning("Remote configuration: fetch asked for after shutdown; cancelled");
    if (done) done(TaskState::Cancelled);
    return;
  }
  // Added before the pending test so that a joining caller is answered by the fetch under way; its
  // own cacheExpirySeconds then has no effect.
  if (done) waiters_.push_back(std::move(done));
  if (fetchPending_) return;  // ends together with the fetch under way
  fetchPending_ = true;
  info_.status = LastFetchStatus::Pending;
  Task task;
  task.kind = Task::Kind::Fetch;
  // Address and start times are fixed here, so a later SetUrl does not alter a queued fetch. A NaN
  // or infinite expiry becomes 0, which turns the cache test off.
  task.url = url_;
  task.cacheExpirySeconds = std::isfinite(cacheExpirySeconds) ? cacheExpirySeconds : 0;
  task.startSeconds = Clock::SinceStart();
  task.startMillis = Clock::NowMillis();
  InFlightIo::Begin();  // covers the work up to the answer (or, without I/O, the completion)
  queue_.push_back(std::move(task));
  EnsureWorkerLocked();
  wake_.notify_all();
}

void RemoteConfig::PumpFrame() {
  std::lock_guard lock(mutex_);
  if (!held_ || released_) return;
  const double now = Clock::SinceStart();
  // Both tests matter. With a start of 5.0 and no latency, a pump at 5.0 releases nothing and the
  // next one at 5.016 does; with a latency of 0.5 the release waits for 5.5.
  if (now <= heldStartSeconds_ || now + 1e-9 < heldDueSeconds_) return;
  released_ = true;
  // The instant is taken on the main thread, so the recorded fetch time does not depend on how
  // fast the worker ran.
  releaseMillis_ = Clock::NowMillis();
  InFlightIo::Begin();  // the completion is in flight until it has returned
  wake_.notify_all();
}

void RemoteConfig::Shutdown() {
  {
    // The flag is set before the cancel so that no new task gets in and a waiting worker wakes.
    // The lock must be gone before the join, since the worker needs mutex_ to finish.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    wake_.notify_all();
  }
  http_.Cancel();
  if (worker_.joinable()) {
    if (worker_.get_id() == std::this_thread::get_id()) {
      Log::Error("Remote configuration: shutdown asked for from its own worker; the worker is left to finish");
      worker_.detach();
      return;
    }
    worker_.join();
  }
}

void RemoteConfig::WorkerLoop() {
  for (;;) {
    Task task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      // Stopping alone does not end the loop: queued tasks are still taken, so their fetches end
      // as cancelled and their in-flight marks are closed.
      if (queue_.empty()) return;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    if (task.kind == Task::Kind::Check)
      RunCheck(task);
    else
      RunFetch(task);
  }
}

void RemoteConfig::RunCheck(Task& task) {
  bool stopping;
  {
    std::lock_guard lock(mutex_);
    stopping = stopping_;
  }
  if (!stopping) {
    const std::string missing = HttpGet::MissingPrerequisite();
    DependencyStatus status = DependencyStatus::Available;
    if (!missing.empty()) {
      Log::Error(Log::Line("Remote configuration: ", missing));
      status = DependencyStatus::UnavailableMissing;
    }
    if (task.check) task.check(status);
  }
  // Also reached when the check was skipped, to match the Begin made when it was queued.
  InFlightIo::End();
}

RemoteConfig::Outcome RemoteConfig::Interpret(const HttpGet::Response& response) const {
  // An Outcome starts as Faulted with reason Error, so the branches below that set only a message
  // report an ordinary failure.
  Outcome out;
  using Result = HttpGet::Response::Outcome;
  if (response.outcome == Result::Cancelled) {
    out.state = TaskState::Cancelled;
    out.reason = FetchFailureReason::Other;
    out.message = "the fetch was cancelled";
    return out;
  }
  if (response.outcome == Result::Failed) {
    out.message = "the request failed: " + response.error;
    return out;
  }
  // A retryAfter of "120" waits 120 s and "100000" is cut to 86400; a negative number, or text
  // that does not parse, gives the throttleSeconds from the settings.
  if (response.status == 429) {
    int64_t wait = 0;
    out.reason = FetchFailureReason::Throttled;
    // Bounded, so one odd header cannot shut the service off for the rest of the run.
    out.throttleSeconds = TextFormat::ParseInt(response.retryAfter, wait) && wait >= 0
                              ? static_cast<double>(std::min<int64_t>(wait, 86400))
                              : settings_.throttleSeconds;
    out.message = Log::Line("the server asks to wait ", TextFormat::Double(out.throttleSeconds), " s");
    return out;
  }
  // Status 0 passes, since libcurl reports no HTTP status for file: addresses.
  if (response.status != 0 && (response.status < 200 || response.status > 299)) {
    out.message = Log::Line("the server answered HTTP ", response.status);
    return out;
  }
  if (JsonNesting::Depth(response.body) > kMaxNesting) {
    out.message = "the answer is nested too deeply";
    return out;
  }
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(response.body);
  } catch (const nlohmann::json::exception& e) {
    out.message = Log::Line("the answer is not valid JSON (", e.what(), ")");
    return out;
  }
  if (!root.is_object()) {
    out.message = Log::Line("the answer is JSON but ", JsonKind(root), ", not an object of key to text");
    return out;
  }
  std::map<std::string, std::string> values;
  // For example, {"a":"x","b":[1, 2]} stores x under a and [1,2] under b. The replace handler
  // makes dump substitute invalid UTF-8 instead of throwing.
  for (const auto& item : root.items())
    values[item.key()] = item.value().is_string()
                             ? item.value().get<std::string>()
                             : item.value().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  out.state = TaskState::Completed;
  out.reason = FetchFailureReason::None;
  out.values = std::move(values);
  return out;
}

void RemoteConfig::RunFetch(Task& task) {
  Outcome out;
  bool needNetwork = false;
  double dueSeconds = task.startSeconds;  // answers without a request skip the latency
  {
    std::lock_guard lock(mutex_);
    if (stopping_) {
      out.state = TaskState::Cancelled;
      out.reason = FetchFailureReason::Other;
      out.message = "the fetch was cancelled";
    } else if (task.url.empty()) {
      out.message = "no remote configuration URL is set";
    } else if (!SchemeAllowed(task.url)) {
      out.message = "only http, https and file addresses are fetched";
    } else if (info_.throttledEndMillis > task.startMillis) {
      // Tested before the cache, so a fetch during a throttle fails even when the cached values
      // are still fresh.
      out.reason = FetchFailureReason::Throttled;
      out.message = "throttled until " + InstantText(info_.throttledEndMillis);
    } else if (task.cacheExpirySeconds > 0 && info_.fetchTimeMillis > 0 &&
               static_cast<double>(task.startMillis - info_.fetchTimeMillis) < task.cacheExpirySeconds * 1000.0) {
      // With an expiry of 60 and a last fetch at 1000000 ms, a start at 1059999 is answered from
      // the cache and one at 1060000 needs a request.
      out.state = TaskState::Completed;
      out.reason = FetchFailureReason::None;
      out.fromCache = true;
    } else {
      needNetwork = true;
    }
  }
  if (needNetwork) {
    // The request runs without mutex_, so other threads can still read values meanwhile. The
    // timeout is kept between 1 and 120 s: a setting of 0.2 gives 1000 ms.
    const long timeoutMillis =
        static_cast<long>(std::lround(std::clamp(settings_.timeoutSeconds, 1.0, 120.0) * 1000.0));
    out = Interpret(http_.Get(task.url, timeoutMillis, kMaxAnswerBytes));
    dueSeconds = task.startSeconds + settings_.latencySeconds;
  }
  // A cancelled fetch is not held for the pump, so the join in Shutdown does not depend on another
  // frame.
  if (out.state == TaskState::Cancelled) {
    Finish(out, task.startMillis);
    InFlightIo::End();
    return;
  }

  // Hold the outcome for the pump. It is stored before the in-flight mark ends, so the loop,
  // which waits for that mark before it moves the clock, always finds it stored on the next
  // frame; the pump releases nothing before the clock has moved past the request's start.
  std::unique_lock lock(mutex_);
  held_ = true;
  released_ = false;
  heldStartSeconds_ = task.startSeconds;
  heldDueSeconds_ = dueSeconds;
  lock.unlock();
  InFlightIo::End();
  lock.lock();
  // The pump may already have released the outcome while the lock was open; the condition is
  // tested before sleeping, so that wake-up is not lost.
  wake_.wait(lock, [&] { return released_ || stopping_; });
  // If release and shutdown both happened, the release wins and the real outcome is delivered.
  const bool released = released_;
  const int64_t at = released ? releaseMillis_ : task.startMillis;
  held_ = false;
  released_ = false;
  lock.unlock();
  if (!released) {
    out = Outcome{};
    out.state = TaskState::Cancelled;
    out.reason = FetchFailureReason::Other;
    out.message = "the fetch was cancelled";
  }
  Finish(out, at);
  // Closes the mark begun by PumpFrame; an outcome that was not released never got one.
  if (released) InFlightIo::End();
}

void RemoteConfig::Finish(const Outcome& outcome, int64_t atMillis) {
  std::vector<FetchCompletion> completions;
  size_t valueCount = 0;
  {
    std::lock_guard lock(mutex_);
    if (outcome.state == TaskState::Completed) {
      info_.status = LastFetchStatus::Success;
      info_.failureReason = FetchFailureReason::None;
      info_.failureMessage.clear();
      // A cached answer carries no values, so the fetch time stays as it was and cached values do
      // not renew their own age.
      if (outcome.values) {
        fetched_ = *outcome.values;
        fetchedNotActive_ = true;
        info_.fetchTimeMillis = atMillis;
        valueCount = outcome.values->size();
      }
    } else {
      info_.status = LastFetchStatus::Failure;
      info_.failureReason = outcome.reason;
      info_.failureMessage = outcome.message;
      // Only a 429 answer sets throttleSeconds; a fetch refused locally leaves it at 0 and so does
      // not prolong the throttle. An answer at 10000 ms asking for 30 s blocks until 40000.
      if (outcome.reason == FetchFailureReason::Throttled && outcome.throttleSeconds > 0)
        info_.throttledEndMillis = atMillis + static_cast<int64_t>(std::llround(outcome.throttleSeconds * 1000.0));
    }
    // Cleared under the same lock that takes the waiters, so a concurrent Fetch either joins this
    // group or starts a new fetch; no completion is left behind.
    fetchPending_ = false;
    completions.swap(waiters_);
  }
  if (outcome.state == TaskState::Completed)
    Log::Info(outcome.fromCache ? std::string("Remote configuration: cached values are still fresh")
                                : Log::Line("Remote configuration: fetched ", valueCount, " values"));
  else
    Log::Warning("Remote configuration: fetch failed: " + outcome.message);
  for (auto& done : completions) done(outcome.state);
}

const char* RemoteConfig::Name(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enumeration.
  return "Unknown";
}

const char* RemoteConfig::Name(LastFetchStatus status) {
  switch (status) {
    case LastFetchStatus::None: return "None";
    case LastFetchStatus::Success: return "Success";
    case LastFetchStatus::Failure: return "Failure";
    case LastFetchStatus::Pending: return "Pending";
  }
  return "Unknown";
}

#pragma once
// Remote configuration: registered defaults, a prerequisite check, fetches of a JSON object
// of key -> text (http, https, file) on a worker thread, the last fetch's status, activation
// and the text of a key.
//
// Threads: the check's and the fetch's completions run on the service's worker thread;
// everything else may be called from any thread. The run stays repeatable: worker I/O is
// marked in flight (the headless loop waits for it before it moves the clock), and every
// fetch's outcome is then held until PumpFrame, on the main thread, sees the run clock
// past the request's start and at request time + latency (latency only for answers that
// needed a request); the release is marked in flight until the completion has returned.
// So a fetch asked for in frame N completes, at the earliest, between frames N+1 and N+2.
//
// Values: a string member gives its text; any other member (number, object, ...) gives its
// compact JSON text, so a dataset may be written inline as an object.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/HttpGet.h"
#include "platform/services/ServiceSettings.h"

class RemoteConfig {
 public:
  enum class DependencyStatus { Available, UnavailableMissing, UnavailableOther };
  enum class LastFetchStatus { None, Success, Failure, Pending };
  enum class FetchFailureReason { None, Throttled, Error, Other };
  // How a fetch's task ended, as its completion sees it.
  enum class TaskState { Completed, Faulted, Cancelled };

  struct FetchInfo {
    LastFetchStatus status = LastFetchStatus::None;
    FetchFailureReason failureReason = FetchFailureReason::None;
    std::string failureMessage;      // a clear reason when the last fetch failed
    int64_t fetchTimeMillis = 0;     // the last successful fetch (Clock::NowMillis), 0 before one
    int64_t throttledEndMillis = 0;  // no fetch is sent before this instant
  };

  using DependencyCompletion = std::function<void(DependencyStatus)>;
  using FetchCompletion = std::function<void(TaskState)>;

  static constexpr size_t kMaxAnswerBytes = 8u << 20;

  explicit RemoteConfig(ServiceSettings::RemoteConfigValues settings);
  ~RemoteConfig();
  RemoteConfig(const RemoteConfig&) = delete;
  RemoteConfig& operator=(const RemoteConfig&) = delete;

  // The address fetched from (--remote-config); replaces the settings' one.
  void SetUrl(std::string url);
  std::string Url() const;

  void SetDefaults(std::map<std::string, std::string> defaults);

  // Sets libcurl up and checks what https needs; the completion gets the status.
  void CheckAndFixDependencies(DependencyCompletion done);

  // Fetches unless the last successful fetch is younger than cacheExpirySeconds. A fetch
  // asked for while one is pending ends with it. Without a URL it fails at once.
  void Fetch(double cacheExpirySeconds, FetchCompletion done);

  FetchInfo Info() const;
  // Makes the last fetched values the active ones; false when there was nothing new.
  bool Activate();
  // The active fetched value, else the default, else an empty text.
  std::string GetValue(const std::string& key) const;

  // Main thread, once per frame: releases a held answer when its time has come.
  void PumpFrame();
  // At quit: cancels the request under way, ends queued fetches as cancelled, joins the
  // worker. Later fetches end at once as cancelled, on the calling thread.
  void Shutdown();

  static const char* Name(DependencyStatus status);
  static const char* Name(LastFetchStatus status);

 private:
  struct Task {
    enum class Kind { Check, Fetch } kind = Kind::Fetch;
    DependencyCompletion check;
    std::string url;
    double cacheExpirySeconds = 0;
    double startSeconds = 0;
    int64_t startMillis = 0;
  };
  struct Outcome {
    TaskState state = TaskState::Faulted;
    FetchFailureReason reason = FetchFailureReason::Error;
    std::string message;
    std::optional<std::map<std::string, std::string>> values;  // set by a fetch that got values
    bool fromCache = false;
    double throttleSeconds = 0;  // a throttling answer: how long to wait
  };

  void EnsureWorkerLocked();
  void WorkerLoop();
  void RunCheck(Task& task);
  void RunFetch(Task& task);
  Outcome Interpret(const HttpGet::Response& response) const;
  void Finish(const Outcome& outcome, int64_t atMillis);

  ServiceSettings::RemoteConfigValues settings_;
  HttpGet http_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> queue_;
  std::thread worker_;
  bool stopping_ = false;

  std::string url_;
  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> active_;
  std::optional<std::map<std::string, std::string>> fetched_;
  bool fetchedNotActive_ = false;
  FetchInfo info_;

  bool fetchPending_ = false;
  std::vector<FetchCompletion> waiters_;
  // The answer held for the pump.
  bool held_ = false;
  bool released_ = false;
  double heldStartSeconds_ = 0;
  double heldDueSeconds_ = 0;
  int64_t releaseMillis_ = 0;
};

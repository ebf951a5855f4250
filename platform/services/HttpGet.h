#pragma once
// One blocking GET for a worker thread, bounded in time and size, that another thread can
// cancel at any moment: http and https over libcurl (with certificate checks), and local
// file: addresses, read only when they name a regular file.
#include <atomic>
#include <cstddef>
#include <string>

class HttpGet {
 public:
  struct Response {
    enum class Outcome { Answered, Failed, Cancelled };
    Outcome outcome = Outcome::Failed;
    long status = 0;          // HTTP status; 0 for file:
    std::string body;
    std::string error;        // why it failed
    std::string retryAfter;   // the Retry-After header, when sent
  };

  HttpGet();
  ~HttpGet();
  HttpGet(const HttpGet&) = delete;
  HttpGet& operator=(const HttpGet&) = delete;

  // Runs on the calling thread until the answer, a failure, the timeout or a cancel.
  Response Get(const std::string& url, long timeoutMillis, size_t maxBytes);
  // From any thread: the request under way (and every later one) stops at once.
  void Cancel();
  bool IsCancelled() const { return cancelled_.load(); }

  // Makes sure libcurl is set up once for the process (safe to call again).
  static void GlobalInit();
  // What this libcurl lacks for the services (a protocol, TLS, a certificate store);
  // empty when nothing is missing.
  static std::string MissingPrerequisite();

 private:
  Response GetFile(const std::string& url, long timeoutMillis, size_t maxBytes);

  void* multi_ = nullptr;  // CURLM*, kept for the object's life so Cancel can wake it
  std::atomic<bool> cancelled_{false};
};

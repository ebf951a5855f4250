/*
 * Fetches one address at a time on the calling thread and hands the outcome back as a Response.
 * Get sends file: addresses to GetFile, which reads on a detached thread, and drives the others
 * through the libcurl multi handle, which the constructor makes and the destructor frees. Cancel
 * sets the shared cancelled_ flag and wakes the multi handle's poll; the request loop, the
 * progress callback and the file wait all look at that flag. Nothing here clears it, so a
 * cancelled object answers later requests with Cancelled. The object must outlive any Get or
 * Cancel still running on it.
 */
#include "platform/services/HttpGet.h"

#include <curl/curl.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/services/RegularFile.h"

namespace {
struct Transfer {
  std::string body;
  size_t maxBytes = 0;
  bool tooLarge = false;
  const std::atomic<bool>* cancelled = nullptr;
};

// Returning fewer bytes than offered makes libcurl fail the transfer, and tooLarge lets Get tell
// that failure from another write error. The check comes before the append, so body never grows
// past maxBytes: with a limit of 10 and 8 bytes held, a chunk of 2 fits and a chunk of 3 ends the
// transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (t->body.size() + bytes > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // makes libcurl stop with a write error
  }
  t->body.append(data, bytes);
  return bytes;
}

// Runs inside curl_multi_perform, so a cancel is noticed even while data keeps arriving. The
// transfer then ends with CURLE_ABORTED_BY_CALLBACK, which Get turns into Cancelled.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* t = static_cast<const Transfer*>(user);
  return t->cancelled->load() ? 1 : 0;  // non-zero aborts the transfer
}

// Only text is lowered, so prefix must be given in lower case. The cast is needed because tolower
// is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// Gives -1 for a character that is no hex digit, so callers must test the result before computing
// with it.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The local path of a file: address ("file:///path" or "file://localhost/path",
// percent-encoded); empty with a reason for anything else.
std::string LocalPathOf(std::string_view url, std::string& reason) {
  // The caller has already matched the scheme in any letter case, so cutting by length is enough.
  std::string_view rest = url.substr(std::strlen("file://"));
  const size_t slash = rest.find('/');
  const std::string_view host = rest.substr(0, slash);
  const bool local = host.empty() || (host.size() == std::strlen("localhost") && StartsWithNoCase(host, "localhost"));
  if (slash == std::string_view::npos || !local) {
    reason = "only local files are read (file:///path)";
    return {};
  }
  std::string path;
  for (size_t i = slash; i < rest.size(); ++i) {
    char c = rest[i];
    // "%41" becomes 4 * 16 + 1 = 65, the letter A. A percent sign without two hex digits after it
    // stays in the path as it is.
    if (c == '%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 && HexValue(rest[i + 2]) >= 0) {
      c = static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
      i += 2;
    }
    // A zero byte, raw or written as %00, would cut the path short wherever it is used as a C
    // string.
    if (c == '\0') {
      reason = "the address names no file";
      return {};
    }
    path.push_back(c);
  }
  return path;
}

// One read of a local file on a thread of its own, so that a file system that stops
// answering can cost the caller its time limit but never more: the reader owns everything
// it touches and is left to finish alone.
struct FileRead {
  // Guards the fields below, which the reader thread fills and GetFile reads.
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  RegularFile::Result result = RegularFile::Result::Failed;
  int error = 0;
  std::string body;
};
}  // namespace

void HttpGet::GlobalInit() {
  // curl_global_init must not race with itself, and objects may be built on several threads.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string HttpGet::MissingPrerequisite() {
  GlobalInit();
  const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
  if (info == nullptr) return "libcurl gives no version information";
  for (const char* wanted : {"http", "https"}) {
    bool found = false;
    for (const char* const* p = info->protocols; p != nullptr && *p != nullptr; ++p)
      if (std::string_view(*p) == wanted) found = true;
    if (!found) return std::string("libcurl has no ") + wanted + " support";
  }
  if ((info->features & CURL_VERSION_SSL) == 0) return "libcurl has no TLS support";
  // Certificate checks need a store; libcurl knows where its default one should be.
  CURL* easy = curl_easy_init();
  if (easy == nullptr) return "libcurl could not be set up";
  // Both stay null if libcurl does not report them, which then counts as having no store. The
  // strings belong to the handle, so they must be examined before curl_easy_cleanup.
  char* caFile = nullptr;
  char* caPath = nullptr;
  curl_easy_getinfo(easy, CURLINFO_CAINFO, &caFile);
  curl_easy_getinfo(easy, CURLINFO_CAPATH, &caPath);
  // With an error code, a path that cannot be examined counts as absent instead of throwing.
  std::error_code ec;
  const bool haveStore = (caFile != nullptr && std::filesystem::exists(caFile, ec)) ||
                         (caPath != nullptr && std::filesystem::is_directory(caPath, ec));
  curl_easy_cleanup(easy);
  if (!haveStore) return "no certificate store was found for https";
  return {};
}

HttpGet::HttpGet() {
  GlobalInit();
  multi_ = curl_multi_init();
}

HttpGet::~HttpGet() {
  if (multi_ != nullptr) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpGet::Cancel() {
  // The flag must be set before the wakeup, so that the woken loop in Get finds it true.
  cancelled_.store(true);
  // Safe from any thread; a poll that has not started yet returns at once too.
  if (multi_ != nullptr) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

HttpGet::Response HttpGet::Get(const std::string& url, long timeoutMillis, size_t maxBytes) {
  Response response;
  if (cancelled_.load()) {
    response.outcome = Response::Outcome::Cancelled;
    response.error = "cancelled";
    return response;
  }
  if (StartsWithNoCase(url, "file://")) return GetFile(url, timeoutMillis, maxBytes);
  CURLM* multi = static_cast<CURLM*>(multi_);
  CURL* easy = curl_easy_init();
  if (multi == nullptr || easy == nullptr) {
    if (easy != nullptr) curl_easy_cleanup(easy);
    response.error = "libcurl could not be set up";
    return response;
  }

  // libcurl keeps pointers to this and to errorBuffer, so both must live until the easy handle is
  // cleaned up at the end.
  Transfer transfer;
  transfer.maxBytes = maxBytes;
  transfer.cancelled = &cancelled_;
  char errorBuffer[CURL_ERROR_SIZE] = {0};

  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  // Local files are read by GetFile, never by libcurl (which would wait on a pipe forever).
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect may never lead to a local file.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // Covers the whole transfer, redirects included; libcurl takes 0 as no limit.
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMillis);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMillis);
  // Keeps libcurl from using signals for its timeouts, which does not work with requests on
  // several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "StickSiege/1.0");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  // The progress callback is off by default; without this line OnProgress would not be called.
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);

  CURLcode result = CURLE_OK;
  bool finished = false;
  if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
    response.error = "libcurl refused the request";
    curl_easy_cleanup(easy);
    return response;
  }
  // Each round does the work that is possible without blocking, then sleeps until there is
  // activity. When no transfer is running, the result waits in the message queue. Leaving the loop
  // any other way keeps finished false.
  for (;;) {
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) break;
    if (running == 0) {
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) {
          result = msg->data.result;
          finished = true;
        }
      }
      break;
    }
    if (cancelled_.load()) break;
    // Bounded wait; Cancel() wakes it early.
    if (curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) break;
    if (cancelled_.load()) break;
  }

  // A cancel counts only if it cut the transfer short. If the answer was complete before the flag
  // was noticed, the real result is reported.
  if (cancelled_.load() && (!finished || result == CURLE_ABORTED_BY_CALLBACK)) {
    response.outcome = Response::Outcome::Cancelled;
    response.error = "cancelled";
  } else if (!finished) {
    response.error = "libcurl stopped unexpectedly";
  } else if (result != CURLE_OK) {
    // Checked first, because libcurl itself would speak only of a write error.
    if (transfer.tooLarge)
      response.error = "the answer is larger than " + std::to_string(maxBytes) + " bytes";
    else
      response.error = errorBuffer[0] != '\0' ? std::string(errorBuffer) : std::string(curl_easy_strerror(result));
  } else {
    // Any HTTP status counts as an answer, 404 and 503 included, so callers must look at status.
    response.outcome = Response::Outcome::Answered;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(transfer.body);
    // Request -1 means the last one, so after redirects the header comes from the final answer.
    // The value belongs to the easy handle and is copied before cleanup.
    curl_header* header = nullptr;
    if (curl_easy_header(easy, "Retry-After", 0, CURLH_HEADER, -1, &header) == CURLHE_OK && header != nullptr &&
        header->value != nullptr)
      response.retryAfter = header->value;
  }
  // The handle must leave the multi handle before it is freed; the multi handle is then ready for
  // the next Get.
  curl_multi_remove_handle(multi, easy);
  curl_easy_cleanup(easy);
  return response;
}

HttpGet::Response HttpGet::GetFile(const std::string& url, long timeoutMillis, size_t maxBytes) {
  Response response;
  const std::string path = LocalPathOf(url, response.error);
  if (path.empty()) return response;

  // Shared by this call and the reader thread; whichever lets go last frees it, so giving up early
  // leaves the reader nothing dangling.
  auto read = std::make_shared<FileRead>();
  // std::thread throws system_error when no thread can be started.
  try {
    std::thread([read, path, maxBytes] {
      // Reads into locals without the lock, since a stalled read holding the mutex would also
      // block the waiting caller.
      std::string body;
      int error = 0;
      const RegularFile::Result result = RegularFile::Read(path, maxBytes, RegularFile::Links::Follow, body, error);
      std::lock_guard lock(read->mutex);
      read->result = result;
      read->error = error;
      read->body = std::move(body);
      read->done = true;
      read->finished.notify_all();
    }).detach();
  } catch (const std::system_error& e) {
    response.error = std::string("cannot start the file reader: ") + e.what();
    return response;
  }

  // Waits in short steps so that a cancel is seen at once.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMillis);
  std::unique_lock lock(read->mutex);
  // Cancel wakes libcurl's poll but not this condition variable, so the flag has to be looked at
  // every 20 ms. The wait releases the mutex, which lets the reader store its result.
  while (!read->done && !cancelled_.load() && std::chrono::steady_clock::now() < deadline)
    read->finished.wait_for(lock, std::chrono::milliseconds(20), [&] { return read->done; });
  // As in Get, a read that finished wins over a cancel that came late.
  if (!read->done) {
    if (cancelled_.load()) {
      response.outcome = Response::Outcome::Cancelled;
      response.error = "cancelled";
    } else {
      response.error = "reading " + path + " took longer than " + std::to_string(timeoutMillis) + " ms";
    }
    return response;
  }
  switch (read->result) {
    case RegularFile::Result::Ok:
      response.outcome = Response::Outcome::Answered;
      response.body = std::move(read->body);
      break;
    case RegularFile::Result::NotRegular: response.error = path + " is not a regular file"; break;
    case RegularFile::Result::TooLarge:
      response.error = "the answer is larger than " + std::to_string(maxBytes) + " bytes";
      break;
    case RegularFile::Result::Failed: response.error = "cannot read " + path + ": " + std::strerror(read->error); break;
  }
  return response;
}

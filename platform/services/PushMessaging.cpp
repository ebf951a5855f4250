/*
 * Makes a registration token from the run's random stream and turns inbox files into posted
 * messages. Start sets the inbox path, the token and the first poll time; PumpFrame does nothing
 * until Start has run and a message handler is set. PollInbox lists and sorts the names, then
 * reads and removes each file before posting its message. reported_ keeps an entry that stays in
 * the inbox from being logged again at every poll.
 */
#include "platform/services/PushMessaging.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/MainThread.h"
#include "platform/services/RegularFile.h"
#include "platform/sys/Clock.h"
#include "platform/sys/DataFolder.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"

namespace {
constexpr uint64_t kTokenSalt = 0x7075736854ull;

bool Ignored(const std::string& name) {
  // The length test must come first, as size() - 4 would wrap round for shorter names; "a.tmp" is
  // compared from index 1.
  return name.empty() || name.front() == '.' || (name.size() >= 4 && name.compare(name.size() - 4, 4, ".tmp") == 0);
}
}  // namespace

PushMessaging::PushMessaging(ServiceSettings::PushValues settings) : settings_(settings) {}

// Before Start inbox_ is empty, so the path is worked out afresh.
std::string PushMessaging::InboxPath() const { return inbox_.empty() ? DataFolder::File("inbox") : inbox_; }

void PushMessaging::Start() {
  if (started_) return;
  started_ = true;
  inbox_ = DataFolder::File("inbox");
  std::error_code ec;
  std::filesystem::create_directories(inbox_, ec);
  if (ec) Log::Warning(Log::Line("Push: cannot create the inbox ", inbox_, ": ", ec.message()));
  RandomStream stream = Random::MakeStream(kTokenSalt);
  // Two 64-bit draws of 16 hex digits each make a 32-digit token; the 17th place is for the
  // terminating null.
  char hex[17];
  for (int i = 0; i < 2; ++i) {
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(stream.Next()));
    token_ += hex;
  }
  // The token itself is never logged: it identifies the device to the push service.
  Log::Info("Push: registration token ready");
  nextPollSeconds_ = Clock::SinceStart();
  PostToken();
}

void PushMessaging::SetTokenHandler(TokenHandler handler) {
  tokenHandler_ = std::move(handler);
  PostToken();
}

void PushMessaging::SetMessageHandler(MessageHandler handler) { messageHandler_ = std::move(handler); }

void PushMessaging::PostToken() {
  // Start and SetTokenHandler both call this, so the token goes out from whichever comes second.
  if (token_.empty() || !tokenHandler_) return;
  MainThread::Post([handler = tokenHandler_, token = token_] { handler(token); });
}

void PushMessaging::PumpFrame() {
  if (!started_ || !messageHandler_) return;
  const double now = Clock::SinceStart();
  if (now + 1e-9 < nextPollSeconds_) return;
  // Counting from now gives one poll after a long frame, not a burst to catch up; a negative
  // interval becomes 0, which polls every frame.
  nextPollSeconds_ = now + std::max(settings_.pollSeconds, 0.0);
  PollInbox();
}

void PushMessaging::PollInbox() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status inboxStatus = fs::symlink_status(inbox_, ec);
  if (ec || !fs::is_directory(inboxStatus)) return;  // a linked inbox is not followed either

  // The names are collected first because files are removed below, and a directory iterator need
  // not reflect changes made while it runs.
  std::vector<std::string> names;
  for (fs::directory_iterator it(inbox_, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());

  for (const std::string& name : names) {
    if (Ignored(name)) continue;
    const std::string path = inbox_ + "/" + name;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec) continue;
    std::string data;
    int error = 0;
    using Result = RegularFile::Result;
    const Result result = fs::is_regular_file(status)
                              ? RegularFile::Read(path, kMaxMessageBytes, RegularFile::Links::Refuse, data, error)
                              : Result::NotRegular;
    if (result == Result::NotRegular) {
      if (reported_.insert(name).second)
        Log::Warning(Log::Line("Push: inbox entry ", name, " is not a plain file; left alone"));
      continue;
    }
    if (result == Result::Failed) {
      if (reported_.insert(name).second) Log::Warning(Log::Line("Push: cannot read inbox entry ", name));
      continue;
    }
    // Oversized files reach this point too: they are removed and then dropped, while refused or
    // unreadable entries stay.
    fs::remove(path, ec);
    if (ec) {
      // Delivering a message that cannot be removed would repeat it every poll.
      if (reported_.insert(name).second)
        Log::Warning(Log::Line("Push: cannot remove inbox entry ", name, ": ", ec.message()));
      continue;
    }
    if (result == Result::TooLarge) {
      Log::Warning(Log::Line("Push: message ", name, " is larger than ", kMaxMessageBytes, " bytes; dropped"));
      continue;
    }
    Log::Info(Log::Line("Push: message ", name, " received"));
    PushMessage message{name, "inbox", std::move(data)};
    MainThread::Post([handler = messageHandler_, message = std::move(message)] { handler(message); });
  }
}

#pragma once
// Push messaging: a registration token at start and received messages. A message is a
// file dropped into inbox/ in the data folder: the pump looks there every pollSeconds of
// the run clock, takes each regular file's raw text (in name order), removes the file and
// reports the message on the main thread. Names starting with '.' or ending in ".tmp" are
// left alone (write elsewhere, then rename in). Links, folders and oversized files are
// never read; nothing outside the inbox is touched.
#include <functional>
#include <set>
#include <string>

#include "platform/services/PushMessage.h"
#include "platform/services/ServiceSettings.h"

class PushMessaging {
 public:
  using TokenHandler = std::function<void(const std::string& token)>;
  using MessageHandler = std::function<void(const PushMessage& message)>;

  static constexpr size_t kMaxMessageBytes = 64 * 1024;

  explicit PushMessaging(ServiceSettings::PushValues settings);

  // Makes the token (from the run's seed) and the inbox folder.
  void Start();
  // A handler set after the token was made still receives it, on a later frame.
  void SetTokenHandler(TokenHandler handler);
  // Messages stay in the inbox until a handler is set.
  void SetMessageHandler(MessageHandler handler);

  // Main thread, once per frame.
  void PumpFrame();

  std::string InboxPath() const;
  bool Started() const { return started_; }

 private:
  void PostToken();
  void PollInbox();

  ServiceSettings::PushValues settings_;
  TokenHandler tokenHandler_;
  MessageHandler messageHandler_;
  std::string token_;
  std::string inbox_;
  bool started_ = false;
  double nextPollSeconds_ = 0;
  std::set<std::string> reported_;  // entries already logged as refused
};

#pragma once
// A received push message.
#include <string>

struct PushMessage {
  std::string messageId;  // the inbox file's name
  std::string from;       // where it came from ("inbox")
  std::string data;       // the raw payload text
};

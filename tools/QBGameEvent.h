#pragma once
// A named game event.
#include <string>
#include <utility>

struct QBGameEvent {
  std::string EventName;
  explicit QBGameEvent(std::string name) : EventName(std::move(name)) {}
};

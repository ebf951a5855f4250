#pragma once
// The channel local notifications are sent on.
#include <string>

struct NotificationChannel {
  enum class Importance { Low, Default, High };
  std::string id;
  std::string name;
  Importance importance = Importance::Default;
  std::string description;
};

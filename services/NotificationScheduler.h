#pragma once
// The local notifications the store schedules when the game goes to the background.
// Implemented by the notification controller.
#include <string>

#include "platform/sys/DateTime.h"

class NotificationScheduler {
 public:
  virtual ~NotificationScheduler() = default;
  virtual void CancelDisplayed() = 0;
  virtual void CancelAllNotification() = 0;
  // fireTime: local date-time.
  virtual void SendNotification(const std::string& title, const std::string& text, const DateTime& fireTime) = 0;
};

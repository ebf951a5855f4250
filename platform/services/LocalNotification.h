#pragma once
// One scheduled (or shown) local notification.
#include <string>

#include "platform/sys/DateTime.h"

struct LocalNotification {
  int id = 0;  // given by the scheduler
  std::string channelId;
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  DateTime fireTime;  // local date-time
};

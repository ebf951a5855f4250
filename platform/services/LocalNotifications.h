#pragma once
// Local notifications on one channel: schedule at a local date-time, cancel those shown,
// cancel all. The channel, the schedule and the shown ones are kept in notifications.json
// in the data folder, rewritten on every change, so they survive a restart; a damaged file
// is logged and the scheduler starts empty. While the game runs, the pump shows (logs)
// each notification whose time has come.
#include <optional>
#include <string>
#include <vector>

#include "platform/services/LocalNotification.h"
#include "platform/services/NotificationChannel.h"

class LocalNotifications {
 public:
  // Reads notifications.json from the current data folder.
  void Load();

  void RegisterChannel(const NotificationChannel& channel);
  const std::optional<NotificationChannel>& Channel() const { return channel_; }

  // Schedules on the registered channel (an empty channelId means that one); returns the
  // notification's id, or -1 when there is no such channel.
  int Schedule(LocalNotification notification);
  void CancelDisplayed();
  void CancelAll();

  // Main thread, once per frame: shows what has fallen due (Clock::NowMillis).
  void PumpFrame();

  const std::vector<LocalNotification>& Scheduled() const { return scheduled_; }
  const std::vector<LocalNotification>& Displayed() const { return displayed_; }

  static std::string FilePath();

 private:
  void Save() const;

  std::string path_;
  std::optional<NotificationChannel> channel_;
  std::vector<LocalNotification> scheduled_;
  std::vector<LocalNotification> displayed_;
  int nextId_ = 1;
};

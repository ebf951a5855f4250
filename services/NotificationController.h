#pragma once
// Talks to the device's local notification scheduler and to the push-messaging service. On
// its first frame it listens for push reports (the token is not used; a message's raw data
// is written to the log, control characters escaped) and registers the game's one channel.
// The player store decides what to schedule when the game goes to the background.
#include <string>

#include "platform/core/Singleton.h"
#include "services/NotificationScheduler.h"

class NotificationController : public Singleton<NotificationController>, public NotificationScheduler {
 public:
  static constexpr const char* kChannelId = "channel_id";
  static constexpr const char* kChannelName = "Default Channel";
  static constexpr const char* kChannelDescription = "Generic notifications";
  static constexpr const char* kSmallIcon = "icon_small";
  static constexpr const char* kLargeIcon = "icon_large";

  void Start() override;
  void OnDestroy() override;

  void CancelDisplayed() override;
  void CancelAllNotification() override;
  void SendNotification(const std::string& title, const std::string& text, const DateTime& fireTime) override;
};

#include "services/NotificationController.h"

#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/Log.h"

void NotificationController::Start() {
  PushMessaging& push = Services::Get().Push();
  push.SetTokenHandler([](const std::string&) {});
  // The raw data as it came; the log escapes what could forge a line or drive a terminal.
  push.SetMessageHandler([](const PushMessage& message) { Log::Info(message.data); });
  NotificationChannel channel;
  channel.id = kChannelId;
  channel.name = kChannelName;
  channel.importance = NotificationChannel::Importance::High;
  channel.description = kChannelDescription;
  Services::Get().Notifications().RegisterChannel(channel);
}

void NotificationController::OnDestroy() {
  // The handlers die with the scene; the next scene's controller subscribes again.
  if (!Services::Running()) return;
  PushMessaging& push = Services::Get().Push();
  push.SetTokenHandler(nullptr);
  push.SetMessageHandler(nullptr);
}

void NotificationController::CancelDisplayed() {
  LocalNotifications& notifications = Services::Get().Notifications();
  // No frame runs while the game is away, so what fell due meanwhile is shown only now; a
  // device would have shown it during the absence, and coming back removes it.
  notifications.PumpFrame();
  notifications.CancelDisplayed();
}

void NotificationController::CancelAllNotification() { Services::Get().Notifications().CancelAll(); }

void NotificationController::SendNotification(const std::string& title, const std::string& text,
                                              const DateTime& fireTime) {
  LocalNotification notification;
  notification.channelId = kChannelId;
  notification.title = title;
  notification.text = text;
  notification.smallIcon = kSmallIcon;
  notification.largeIcon = kLargeIcon;
  notification.fireTime = fireTime;
  Services::Get().Notifications().Schedule(notification);
}

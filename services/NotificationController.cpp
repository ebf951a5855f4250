#include "services/NotificationController.h"

#include <cstdio>

#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/Log.h"

namespace {
// A message comes from outside: its line breaks and other control characters are written
// escaped, so a message cannot forge log lines or drive a terminal; the rest stays as sent.
std::string ForLog(const std::string& data) {
  std::string out;
  out.reserve(data.size());
  for (const char ch : data) {
    const auto byte = static_cast<unsigned char>(ch);
    switch (ch) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default:
        if ((byte < 0x20 && ch != '\t') || byte == 0x7F) {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02x", byte);
          out += hex;
        } else {
          out.push_back(ch);
        }
    }
  }
  return out;
}
}  // namespace

void NotificationController::Start() {
  PushMessaging& push = Services::Get().Push();
  push.SetTokenHandler([](const std::string&) {});
  push.SetMessageHandler([](const PushMessage& message) { Log::Info(ForLog(message.data)); });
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

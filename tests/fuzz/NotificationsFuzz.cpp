// notifications.json as the game finds it in the data folder: read at start, then what fell
// due is shown, the game's channel registered, one notification scheduled and the shown
// ones cancelled, each step rewriting the file. Promises: whatever the file held, the file
// written afterwards reads back as exactly what the scheduler kept (when the disk took it),
// and the new notification's id is one no kept notification has.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/LocalNotifications.h"
#include "platform/sys/Clock.h"
#include "platform/sys/DataFolder.h"
#include "platform/sys/DateTime.h"
#include "platform/sys/Log.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

bool Same(const LocalNotification& a, const LocalNotification& b) {
  return a.id == b.id && a.channelId == b.channelId && a.title == b.title && a.text == b.text &&
         a.smallIcon == b.smallIcon && a.largeIcon == b.largeIcon && a.fireTime == b.fireTime;
}

bool Same(const std::vector<LocalNotification>& a, const std::vector<LocalNotification>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!Same(a[i], b[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietWorld();
  if (!DataFolder::Set(fuzz::ScratchFolder("notifications"))) fuzz::Fail("no data folder");
  Log::StartCapture();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const DateTime now{2026, 3, 10, 10, 0, 0, 0};
  Clock::UseVirtual(Clock::FromLocal(now));
  if (!fuzz::WriteFile(LocalNotifications::FilePath(), fuzz::Text(data, size))) return 0;
  Log::TakeCaptured();

  LocalNotifications scheduler;
  scheduler.Load();
  scheduler.PumpFrame();
  scheduler.RegisterChannel({"stick_siege", "Stick Siege", NotificationChannel::Importance::High, "Reminders"});
  LocalNotification reminder;
  reminder.title = "Come back";
  reminder.text = "Your chest is ready";
  reminder.fireTime = DateTime{2026, 3, 11, 10, 0, 0, 0};
  const int id = scheduler.Schedule(reminder);
  if (id < 1) fuzz::Fail("scheduling on the registered channel failed");
  for (const LocalNotification& kept : scheduler.Scheduled()) {
    if (kept.id == id && &kept != &scheduler.Scheduled().back()) fuzz::Fail("the new notification's id is taken");
  }
  for (const LocalNotification& shown : scheduler.Displayed()) {
    if (shown.id == id) fuzz::Fail("the new notification's id is taken by a shown one");
  }
  scheduler.CancelDisplayed();
  // A save the disk would not take is logged and leaves the last file; nothing to read back.
  if (Log::CapturedContains("Cannot write") || Log::CapturedContains("Cannot replace")) return 0;

  LocalNotifications reread;
  reread.Load();
  if (!reread.Channel() || reread.Channel()->id != "stick_siege") fuzz::Fail("the channel did not survive a restart");
  if (!Same(reread.Scheduled(), scheduler.Scheduled())) fuzz::Fail("the schedule read back differs from the one kept");
  if (!Same(reread.Displayed(), scheduler.Displayed())) fuzz::Fail("the shown list read back differs from the one kept");
  return 0;
}

// The one-second loop, time away, the new day and the notifications scheduled on going to
// the background.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "data/Constants.h"
#include "platform/core/Component.h"
#include "platform/core/Time.h"
#include "platform/services/AdFormat.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"
#include "platform/sys/SaturatingMath.h"
#include "platform/sys/TextFormat.h"
#include "state/DataManager.h"

namespace {

constexpr int kDay = 86400;
constexpr int kTwoDays = 172800;
// Claimed and unclaimed days of the gem pass together are held to this number.
constexpr int kPassDays = 7;
// Timed regain stops here; both the timer and the time away check it.
constexpr int kStaminaCap = 100;

// "00:" and the seconds part as two digits (built piece by piece: GCC 12's Release
// warnings misread a literal + temporary string).
std::string StaminaCountdownText(int seconds) {
  // Only the part within the minute is shown: 65 gives "00:05" and 60 gives "00:00".
  const int part = seconds % 60;
  std::string text = "00:";
  if (part < 10) text.push_back('0');
  text.append(std::to_string(part));
  return text;
}

}  // namespace

// ---------------------------------------------------------------- time texts

std::string DataManager::NowText() {
  // The clock is read once, so the local fields and the offset written beside them belong to the
  // same instant.
  const int64_t now = Clock::NowMillis();
  return Clock::ToLocal(now).ToIso8601(Clock::LocalOffsetMinutes(now));
}

// Returns the real seconds since a saved text, between 0 and kMaxOfflineSeconds. An empty or
// unreadable text counts as no time away.
double DataManager::SecondsSince(const std::string& savedLocalTime) {
  if (savedLocalTime.empty()) return 0;
  std::optional<int> offset;
  const std::optional<DateTime> fields = DateTime::ParseIso8601(savedLocalTime, &offset);
  if (!fields) {
    Log::Warning("LastOffline '" + savedLocalTime + "' is not a date; no time away is counted");
    return 0;
  }
  // Between instants: a zone change or a clock set back never makes time away negative.
  const int64_t then = offset ? fields->ToEpochMillisAsUtc() - static_cast<int64_t>(*offset) * 60000 : Clock::FromLocal(*fields);
  const double seconds = static_cast<double>(Clock::NowMillis() - then) / 1000.0;
  if (seconds > kMaxOfflineSeconds) {
    Log::Warning("LastOffline '" + savedLocalTime + "' lies too far back; the time away is capped");
    return kMaxOfflineSeconds;
  }
  return std::max(0.0, seconds);
}

// ---------------------------------------------------------------- the loop

void DataManager::StartTimerLoop(bool afterReturn) {
  // A loop still running is stopped first; two at once would take two seconds off each countdown
  // per second.
  StopTimerLoop();
  timerLoop_ = StartRoutine(afterReturn ? IResumeTimer() : IUpdateTimer());
}

void DataManager::StopTimerLoop() {
  // Clearing the handle afterwards makes a second call harmless.
  if (timerLoop_) StopRoutine(timerLoop_);
  timerLoop_ = {};
}

Routine DataManager::IUpdateTimer() {
  // Each step is due one real second after the previous one was due (not after it ran), so
  // the countdowns keep pace with the clock however long the frames are. A long stall (the
  // process stopped without a background event) is not replayed step by step: one step
  // runs and the count starts again from now, as a fresh wait of one second would.
  double due = Time::realtimeSinceStartup() + 1;
  for (;;) {
    // An overdue step waits 0. If the step due at 11.0 runs at 11.3, the next is due at 12.0 and
    // waits only 0.7. Lags up to kTimerStallSeconds are caught up this way, one step after
    // another.
    co_await WaitRealtime(std::max(0.0, due - Time::realtimeSinceStartup()));
    UpdateTimer();
    due += 1;
    if (Time::realtimeSinceStartup() - due > kTimerStallSeconds) due = Time::realtimeSinceStartup() + 1;
  }
}

Routine DataManager::IResumeTimer() {
  // Back from the background the frame clock still reads the moment of leaving; the first
  // second is counted from the first frame back.
  co_await NextFrame();
  co_await IUpdateTimer();
}

// One second of game time. The menu view may be absent, so the countdowns run without it and only
// the display calls are guarded.
void DataManager::UpdateTimer() {
  MenuStateView* view = menu.Get();

  if (SilverChestTime() > 0) SilverChestTime(SilverChestTime() - 1);
  if (GoldenChestTime() > 0) GoldenChestTime(GoldenChestTime() - 1);
  if (FreeGoldTime() > 0) FreeGoldTime(FreeGoldTime() - 1);
  if (FreePieceTime() > 0) FreePieceTime(FreePieceTime() - 1);

  const bool freeMaterialShown = view != nullptr && view->IsFreeMaterialButtonShown();
  // With the countdown over, an available ad turns the button on; this is tried each second until
  // the view reports it shown. With no ad ready, the whole wait starts again. Without a view, a
  // ready ad changes nothing and the next step asks again.
  if (FreePieceTime() <= 0 && !freeMaterialShown && !FirstTime) {
    if (IsRewardedAdReady()) {
      if (view != nullptr) view->PlayFreeMaterialOn();
    } else {
      FreePieceTime(Constants::FREE_PIECE_TIME);
    }
  }

  // The test includes 0, so the step after 0 lands on -1, the value for not counting.
  if (PiggyBankData.TimeToRestart >= 0) --PiggyBankData.TimeToRestart;

  // Tests for a different day, not a later one, so a clock moved back to another day also starts a
  // new day.
  if (LastOnlineDay != Clock::LocalNow().DayOfYear()) NewDay();

  const bool tooltipShown = view != nullptr && view->IsShopTooltipShown();
  if ((SilverChestTime() <= 0 || GoldenChestTime() <= 0) && !tooltipShown && view != nullptr) view->CheckTooltipShop();

  if (Gem7DayTimeGetFree > 0 && Gem7DayBuy) --Gem7DayTimeGetFree;
  // Reaching 0 adds one unclaimed day and restarts the count in the same step. The total is
  // limited to the days left: with 5 claimed and 2 waiting, min(3, 7 - 5) stays 2.
  if (Gem7DayTimeGetFree == 0 && Gem7DayBuy) {
    Gem7DayNotClaimCount =
        std::min(SaturatingMath::Add(Gem7DayNotClaimCount, 1), SaturatingMath::Sub(kPassDays, Gem7DayClaimedCount));
    Gem7DayTimeGetFree = kDay;
  }

  if (StarterPackTime > 0) {
    --StarterPackTime;
    // The sale flag flips exactly when the count passes from 1 to 0, so sale and no sale
    // alternate, each lasting a full period.
    if (StarterPackTime == 0) {
      StarterPackSale = !StarterPackSale;
      StarterPackTime = Constants::STARTER_PACK_SALE_TIME;
    }
  }

  if (ShowAdTime > 0) --ShowAdTime;
  if (LuckySpinTime > 0) --LuckySpinTime;

  if (StaminaTime > 0) {
    --StaminaTime;
    const std::string text = StaminaCountdownText(StaminaTime);
    for (CurrencyView* v : SceneSeam<CurrencyView>::All()) v->ShowStaminaTimeText(text);
  }
  // Also a countdown stored at 0: it ends here, or stamina would never come back.
  if (StaminaTime == 0) {
    // The -1 (idle) is written before Stamina() is called, so nothing that call may leave in
    // StaminaTime is overwritten here.
    StaminaTime = -1;
    if (Stamina_ < kStaminaCap) Stamina(Stamina_ + 1);
  }

  // Retries toasts that found no queue when their quest finished.
  DeliverQuestToasts();
}

// ---------------------------------------------------------------- time away

void DataManager::CalcOfflineTime(double seconds) {
  Log::Info("CalcOfflineTime " + TextFormat::Double(seconds));
  // Time away is never negative (a clock set back) and never overflows the counters.
  if (!(seconds > 0)) seconds = 0;
  seconds = std::min(seconds, kMaxOfflineSeconds);
  const int t = static_cast<int>(seconds);

  // The values passed may be negative, as 100 left and 250 away give -150; the timer's checks
  // therefore use <= 0 and not == 0.
  SilverChestTime(SaturatingMath::Sub(SilverChestTime(), t));
  GoldenChestTime(SaturatingMath::Sub(GoldenChestTime(), t));
  FreeGoldTime(SaturatingMath::Sub(FreeGoldTime(), t));
  FreePieceTime(SaturatingMath::Sub(FreePieceTime(), t));

  PiggyBankData.TimeToRestart = SaturatingMath::Sub(PiggyBankData.TimeToRestart, t);
  // A bank that was not counting goes below -1 by the subtraction and is brought back to -1 here.
  if (PiggyBankData.TimeToRestart < 0) PiggyBankData.TimeToRestart = -1;

  if (Gem7DayBuy) {
    const int r = SaturatingMath::Sub(Gem7DayTimeGetFree, t);
    Gem7DayTimeGetFree = r;
    if (r <= 0) {
      const int64_t n = -static_cast<int64_t>(r);
      const int64_t b = static_cast<int64_t>(static_cast<double>(n) / kDay);
      // b is the number of whole days past the end of the countdown, and the 1 is the day that the
      // countdown itself completed. With 3600 left and 100000 away, n is 96400 and b is 1, so two
      // days are added, within what the pass still has left. The 64-bit sums cannot overflow.
      const int64_t days = std::min<int64_t>(static_cast<int64_t>(Gem7DayNotClaimCount) + b + 1,
                                             static_cast<int64_t>(kPassDays) - Gem7DayClaimedCount);
      Gem7DayNotClaimCount = static_cast<int>(std::clamp<int64_t>(days, INT32_MIN, INT32_MAX));
      Gem7DayTimeGetFree = static_cast<int>(b * kDay - n + kTwoDays);
    }
  }

  StarterPackTime = SaturatingMath::Sub(StarterPackTime, t);
  // One flip and a full new period, however far the absence ran past the end.
  if (StarterPackTime <= 0) {
    StarterPackSale = !StarterPackSale;
    StarterPackTime = Constants::STARTER_PACK_SALE_TIME;
  }

  if (Stamina_ < kStaminaCap) {
    // One point per full minute: 95 points and 600 seconds give 105, cut to 100. A balance already
    // at or above the cap is left alone by the outer test.
    const int64_t regained = static_cast<int64_t>(seconds / 60);
    Stamina(static_cast<int>(std::min<int64_t>(kStaminaCap, Stamina_ + regained)));
  }
}

// ---------------------------------------------------------------- new day

void DataManager::NewDay() {
  RemakeSpecialPackageIDs();
  GenerateListQuests();
  // Must be updated here, or UpdateTimer would start a new day every second and redraw the quests
  // each time.
  LastOnlineDay = Clock::LocalNow().DayOfYear();
  EarnedDailyReward = false;
  if (MenuStateView* view = menu.Get()) view->ShowDailyRewardBadge();
  ListBMShow = DrawMarketSections();
  ListLSItem = DrawLuckySpinItems();
}

// ---------------------------------------------------------------- notifications

void DataManager::HandleNotification() {
  NotificationScheduler* scheduler = notifications.Get();
  if (scheduler == nullptr) return;
  // Cancelling first keeps repeated calls from piling up duplicate notices.
  scheduler->CancelAllNotification();

  const DateTime now = Clock::LocalNow();
  DateTime first = now.Date();
  // Picks the next slot, 12:00 or 20:30 local time; the day added below then moves it on, so the
  // first notice is more than 24 hours away. At 10:00 it is tomorrow 12:00, a = 93600 seconds; at
  // 21:00 it is 12:00 two days on.
  if (now.hour < 12) {
    first = first.AddSeconds(12 * 3600);
  } else if (now.hour < 20 || (now.hour == 20 && now.minute < 30)) {
    first = first.AddSeconds(20 * 3600 + 30 * 60);
  } else {
    first = first.AddDays(1).AddSeconds(12 * 3600);
  }
  first = first.AddDays(1);
  const double a = static_cast<double>(first.ToEpochMillisAsUtc() - now.ToEpochMillisAsUtc()) / 1000.0;
  const int golden = GoldenChestTime();
  const int silver = SilverChestTime();

  // About half the time the first notice is about quests. Otherwise it names a chest whose
  // countdown will have ended by then, gold before silver, and falls back to quests if neither
  // has.
  int firstType = 2;
  if (Random::Range(0.f, 1.f) > 0.5f) {
    if (a >= golden) firstType = 0;
    else if (a >= silver) firstType = 1;
  }
  PushNotiByType(firstType, first);

  std::vector<int> nextTypes;
  if (a >= silver) nextTypes.push_back(1);
  if (a >= golden) {
    // Gold replaces silver, so the choice is between gold and quests, silver and quests, or quests
    // alone. The list is never empty, which the random index below needs.
    nextTypes.erase(std::remove(nextTypes.begin(), nextTypes.end(), 1), nextTypes.end());
    nextTypes.push_back(0);
  }
  nextTypes.push_back(2);
  PushNotiByType(nextTypes[static_cast<size_t>(Random::Range(0, static_cast<int>(nextTypes.size())))], first.AddDays(1));

  PushNotiByType(3, first.AddDays(4));
  PushNotiByType(3, first.AddDays(5));

  // One minute per missing point, the same rate as CalcOfflineTime: at 40 points the notice comes
  // in 3600 seconds.
  if (Stamina_ < kStaminaCap)
    PushNotiByType(4, now.AddSeconds((static_cast<double>(kStaminaCap) - static_cast<double>(Stamina_)) * 60));
}

void DataManager::PushNotiByType(int type, const DateTime& fireTime) {
  static const char* const kMissYou[] = {"My Lord! Daily gift is available now.", "Keep fighting, bro!",
                                         "We miss you, comeback and fighting!"};
  std::string title;
  std::string text;
  switch (type) {
    case 0:
      title = "Daily Chest";
      text = "Time to open free Gold Chest now!";
      break;
    case 1:
      title = "Daily Chest";
      text = "Time to open free Silver Chest now!";
      break;
    case 2:
      title = "Daily Quest";
      text = "New Daily Quest is opening now. Keep fighting!";
      break;
    case 3:
      title = "We miss you!!!";
      text = kMissYou[Random::Range(0, 3)];
      break;
    case 4:
      title = "Full Stamina";
      text = "Stamina is full. Time to comeback and stronger!";
      break;
    // Another type is still sent, with empty title and text.
    default:
      break;
  }
  if (NotificationScheduler* scheduler = notifications.Get()) scheduler->SendNotification(title, text, fireTime);
}

bool DataManager::IsRewardedAdReady() {
  // A registered probe decides alone; the ad networks are asked only without one, the primary only
  // when the secondary has nothing ready.
  if (const RewardedAdProbe* probe = ads.Get()) return probe->IsReady();
  AdNetworks& networks = Services::Get().Ads();
  return networks.Secondary().IsReady(AdFormat::RewardedVideo) || networks.Primary().IsReady(AdFormat::RewardedVideo);
}

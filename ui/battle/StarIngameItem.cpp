/*
 * Counts toward one star in one of two ways. For types other than Time the caller passes totals to
 * AddQty; for Time, SetupData only resets the count and PauseResume(false) starts the routine that
 * adds one to Qty each second. Both drop the running timer before another can start, so two never
 * count at once.
 */
#include "ui/battle/StarIngameItem.h"

#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
std::string TwoDigits(int v) {
  std::string out = v < 10 ? "0" : "";
  out += std::to_string(v);
  return out;
}
}  // namespace

void StarIngameItem::Awake() {
  if (Image* icon = Icon.Get()) oldSprite = icon->sprite();
}

// Minutes are not capped: 6000 gives 100:00. Negative input reads 00:00.
std::string StarIngameItem::TimeText(int seconds) {
  if (seconds < 0) seconds = 0;
  return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

void StarIngameItem::SetupData(StarConditionType type, int qtymax) {
  StopRoutine(timer_);
  timer_ = {};
  Type = type;
  Qty = 0;
  QtyMax = qtymax;
  // Taken before the Time branch below puts IconDone in its place, since the countdown's end needs
  // it.
  if (Image* icon = Icon.Get(); icon != nullptr && !oldSprite) oldSprite = icon->sprite();
  // The icon the counter was made with is the star not held: a counter set up again never
  // keeps a star from the run before.
  if (type == StarConditionType::Time) {
    if (Image* icon = Icon.Get()) icon->SetSprite(IconDone);
    return;
  }
  if (Image* icon = Icon.Get(); icon != nullptr && oldSprite) icon->SetSprite(oldSprite);
  if (Text* t = TxtQty.Get()) t->SetText("0/" + std::to_string(QtyMax));
}

void StarIngameItem::AddQty(int qty) {
  Qty = qty;
  if (Text* t = TxtQty.Get()) t->SetText(std::to_string(Qty) + "/" + std::to_string(QtyMax));
  if (Qty >= QtyMax && Type != StarConditionType::AttackCount) {
    if (Image* icon = Icon.Get()) icon->SetSprite(IconDone);
  }
}

void StarIngameItem::PauseResume(bool pause) {
  if (Type != StarConditionType::Time || Qty >= QtyMax) return;
  StopRoutine(timer_);
  timer_ = {};
  if (!pause && isActiveAndEnabled()) timer_ = StartRoutine(ICountTime());
}

Routine StarIngameItem::ICountTime() {
  for (;;) {
    const int left = QtyMax - Qty;
    if (Text* t = TxtQty.Get()) t->SetText(TimeText(left));
    if (left <= 0) {
      if (Image* icon = Icon.Get()) icon->SetSprite(oldSprite);
    }
    // With QtyMax 3 the text goes 00:03, 00:02, 00:01, 00:00, and the last pass leaves Qty at 4.
    ++Qty;
    if (left <= 0) co_return;
    co_await WaitSeconds(1);
  }
}

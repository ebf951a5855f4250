/*
 * Draws one day of the daily reward table, chosen by the number in the cell's object name.
 * SetupData fills in the fixed texts and icon, while the three Show methods switch only the
 * overlays and can be called again as the day moves on.
 */
#include "ui/store/DailyRewardItemPrefab.h"

#include <charconv>

#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/sys/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"

namespace {
void SetActive(const Ref<GameObject>& go, bool active) {
  if (GameObject* g = go.Get()) g->SetActive(active);
}
}  // namespace

// The whole name has to be a number: "12" gives 12, while "12a" and an empty name give 0, which
// SetupData turns away.
int DailyRewardItemPrefab::Day() const {
  const std::string& name = gameObject()->name;
  int day = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), day);
  return error == std::errc{} && end == name.data() + name.size() ? day : 0;
}

void DailyRewardItemPrefab::SetupData() {
  const int day = Day();
  const auto& days = GamePlayResource::Instance()->DataDailyReward.DailyRewardBase;
  if (day < 1 || day > static_cast<int>(days.size())) {
    Log::Warning("Daily reward: the cell '" + gameObject()->name + "' names no day of the table");
    return;
  }
  const DailyRewardItem& entry = days[static_cast<size_t>(day - 1)];
  if (Text* t = TxtDay.Get()) t->SetText("Day " + std::to_string(day));
  if (Text* t = TxtQty.Get()) t->SetText(Constants::FormatTimes(entry.Qty));
  const auto type = static_cast<size_t>(entry.Type);
  // A type beyond the sprite table, or one with no sprite loaded, keeps the icon the cell already
  // has.
  if (Image* icon = Icon.Get(); icon != nullptr && type < SpriteReward.size() && SpriteReward[type])
    icon->SetSprite(SpriteReward[type]);
}

// The glow goes off in both cases, so passing false clears all three overlays; ShowLater is built
// on that.
void DailyRewardItemPrefab::ShowClaimed(bool claimed) {
  SetActive(Mask, claimed);
  SetActive(Tick, claimed);
  SetActive(Glow, false);
}

void DailyRewardItemPrefab::ShowToday() {
  SetActive(Mask, false);
  SetActive(Tick, false);
  SetActive(Glow, true);
}

void DailyRewardItemPrefab::ShowLater() { ShowClaimed(false); }

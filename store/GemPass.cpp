#include "store/GemPass.h"

#include "platform/sys/SaturatingMath.h"
#include "state/PlayerData.h"

int GemPass::GemsPerDay(const PlayerData& player) {
  return player.Gem7DayBuyFirstTime ? kFirstPassGems : kLaterPassGems;
}

int GemPass::TakeWaitingDays(PlayerData& player) {
  // A damaged record's negative count claims nothing.
  const int waiting = player.Gem7DayNotClaimCount > 0 ? player.Gem7DayNotClaimCount : 0;
  player.Gem7DayClaimedCount = SaturatingMath::Add(player.Gem7DayClaimedCount, waiting);
  player.Gem7DayNotClaimCount = 0;
  return SaturatingMath::Mul(waiting, GemsPerDay(player));
}

bool GemPass::EndWhenComplete(PlayerData& player) {
  // A damaged record past seven days ends the pass too, instead of never ending it.
  if (player.Gem7DayClaimedCount < kDays) return false;
  player.Gem7DayClaimedCount = 0;
  player.Gem7DayBuy = false;
  player.Gem7DayBuyFirstTime = false;
  return true;
}

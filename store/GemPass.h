#pragma once
// The seven-day gem pass: while active, the one-second loop makes one day claimable every
// 86400 s (never past seven in all); a claim pays every waiting day. A day pays 100 gems on
// the first pass of a player's life and 120 on every later one; the seventh claimed day
// ends the pass.
struct PlayerData;

class GemPass {
 public:
  static constexpr int kDays = 7;
  static constexpr int kFirstPassGems = 100;
  static constexpr int kLaterPassGems = 120;

  static int GemsPerDay(const PlayerData& player);
  // The claim's first step: the waiting days become claimed; returns their gems.
  static int TakeWaitingDays(PlayerData& player);
  // The claim's second step: after the seventh claimed day the pass is over, and every
  // later one pays the later rate. True when it ended.
  static bool EndWhenComplete(PlayerData& player);
};

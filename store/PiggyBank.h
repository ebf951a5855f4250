#pragma once
// The piggy bank's rules: it can be broken open from 600 gems, its bar is full at 1000, and
// a bank at 600 or more that is not counting down starts its 48-hour countdown.
#include "state/PiggyBankData.h"

class PiggyBank {
 public:
  static bool CanBreak(const PiggyBankData& bank);
  // Balance / 1000, full above it.
  static float Fill(const PiggyBankData& bank);
  static void StartCountdownIfDue(PiggyBankData& bank);
  // Balance 0, not counting.
  static void Empty(PiggyBankData& bank);
};

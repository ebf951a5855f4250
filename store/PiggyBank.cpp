/*
 * Judges a piggy bank by its collected gems and keeps its countdown field, where -1 means not
 * counting.
 */
#include "store/PiggyBank.h"

#include <algorithm>

#include "data/Constants.h"

bool PiggyBank::CanBreak(const PiggyBankData& bank) { return bank.GemCollected >= Constants::PiggyBankBot; }

float PiggyBank::Fill(const PiggyBankData& bank) {
  return std::clamp(static_cast<float>(bank.GemCollected) / static_cast<float>(Constants::PiggyBankTop), 0.f, 1.f);
}

void PiggyBank::StartCountdownIfDue(PiggyBankData& bank) {
  // The -1 test makes repeated calls harmless: a running countdown is not set back to its full
  // length.
  if (CanBreak(bank) && bank.TimeToRestart == -1) bank.TimeToRestart = Constants::PIGGY_BANK_TIME;
}

void PiggyBank::Empty(PiggyBankData& bank) {
  bank.GemCollected = 0;
  bank.TimeToRestart = -1;
}

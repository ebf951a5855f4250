#pragma once
// The piggy bank: gems in it, seconds until it resets (-1 = not counting), and gems put
// aside that the menu's piggy display counts into it.

struct PiggyBankData {
  int GemCollected = 0;
  int TimeToRestart = -1;
  int GemCollectedInGame = 0;

  template <class V>
  void Fields(V& v) {
    v("GemCollected", GemCollected);
    v("TimeToRestart", TimeToRestart);
    v("GemCollectedInGame", GemCollectedInGame);
  }
};

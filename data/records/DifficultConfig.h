/*
 * Groups the settings for losing and for winning as integers that start at 0, and hands them to a
 * visitor through Fields.
 */
#pragma once
// The steps and limits of the adaptive difficulty count.

struct DifficultConfig {
  int DifLoseStart = 0;
  int DifLoseStep = 0;
  int DifLoseRange = 0;
  int DifLoseMax = 0;
  int DifWinStart = 0;
  int DifWinStart2 = 0;
  int DifWinStep = 0;
  int DifWinRage = 0;
  int DifWinMax = 0;
  int DifWinCount = 0;
  int DifWinCount2 = 0;

  template <class V>
  void Fields(V& v) {
    v("DifLoseStart", DifLoseStart);
    v("DifLoseStep", DifLoseStep);
    v("DifLoseRange", DifLoseRange);
    v("DifLoseMax", DifLoseMax);
    v("DifWinStart", DifWinStart);
    v("DifWinStart2", DifWinStart2);
    v("DifWinStep", DifWinStep);
    // The key is spelled like the member, DifWinRage; changing the string changes the text format.
    v("DifWinRage", DifWinRage);
    v("DifWinMax", DifWinMax);
    v("DifWinCount", DifWinCount);
    v("DifWinCount2", DifWinCount2);
  }
};

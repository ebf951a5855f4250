/*
 * Carries the chest prices as whole numbers that stay 0 until set, and passes each one by key to a
 * visitor through Fields.
 */
#pragma once
// Gem prices of the shop's chests.

struct ChestPrice {
  int Silver = 0;
  int SilverAgain = 0;
  int Gold = 0;
  int GoldAgain = 0;
  int GoldX5 = 0;
  int GoldX5Again = 0;
  int GoldX5FakePrice = 0;

  template <class V>
  void Fields(V& v) {
    v("Silver", Silver);
    v("SilverAgain", SilverAgain);
    v("Gold", Gold);
    v("GoldAgain", GoldAgain);
    v("GoldX5", GoldX5);
    v("GoldX5Again", GoldX5Again);
    v("GoldX5FakePrice", GoldX5FakePrice);
  }
};

/*
 * Exercises the pair list and the pair type through their public calls; each test builds its own
 * data, so none depends on another. Lookups are checked on hits and misses, and a pointer from a
 * lookup is used after many more adds.
 */
#include "tools/Pairs.h"

#include <gtest/gtest.h>

namespace {

enum class Prize { Gold, Gem, Atk };

TEST(Pairs, EmptyListHasNothing) {
  Pairs<int, Prize> pairs;
  EXPECT_EQ(pairs.Count(), 0);
  EXPECT_FALSE(pairs.ContainsLeft(0));
  EXPECT_FALSE(pairs.ContainsRight(Prize::Gold));
  EXPECT_EQ(pairs.GetRight(Prize::Gold), nullptr);
  EXPECT_EQ(pairs.Get(0), nullptr);
}

TEST(Pairs, LookupsByEitherValueFindTheFirstMatch) {
  Pairs<int, Prize> pairs;
  pairs.Add(5, Prize::Gem);
  pairs.Add(7, Prize::Atk);
  pairs.Add(9, Prize::Gem);
  EXPECT_EQ(pairs.Count(), 3);
  EXPECT_TRUE(pairs.ContainsLeft(7));
  EXPECT_FALSE(pairs.ContainsLeft(8));
  EXPECT_TRUE(pairs.ContainsRight(Prize::Atk));
  EXPECT_FALSE(pairs.ContainsRight(Prize::Gold));
  ASSERT_NE(pairs.GetRight(Prize::Gem), nullptr);
  EXPECT_EQ(pairs.GetRight(Prize::Gem)->Left(), 5);  // the one added first
  EXPECT_EQ(pairs.GetRight(Prize::Gold), nullptr);
  ASSERT_NE(pairs.Get(2), nullptr);
  EXPECT_EQ(pairs.Get(2)->Left(), 9);
  EXPECT_EQ(pairs.Get(3), nullptr);
  EXPECT_EQ(pairs.Get(-1), nullptr);
}

TEST(Pairs, AmountsOfOneTypeAreSummedInPlaceAndStayValidWhileAdding) {
  Pairs<int, Prize> won;
  won.Add(10, Prize::Atk);
  PairA<int, Prize>* atk = won.GetRight(Prize::Atk);
  // These adds come after the pointer was taken, so a container that moves its elements while
  // growing would leave atk dangling. The write through it is then read back by index: 10 + 5 =
  // 15.
  for (int i = 0; i < 100; ++i) won.Add(i, Prize::Gold);
  atk->SetLeft(atk->Left() + 5);
  EXPECT_EQ(won.Get(0)->Left(), 15);
}

TEST(Pairs, PairValuesCompareByIdentity) {
  Pairs<int, PairA<int, Prize>> slots;
  slots.Add(100, PairA<int, Prize>(30, Prize::Gold));
  // Holds the same values as the stored pair, but PairA has no ==, so addresses are compared and
  // this object never matches.
  const PairA<int, Prize> equalButNotStored(30, Prize::Gold);
  EXPECT_FALSE(slots.ContainsRight(equalButNotStored));
  EXPECT_TRUE(slots.ContainsRight(slots.Get(0)->Right()));
  EXPECT_EQ(slots.GetRight(slots.Get(0)->Right()), slots.Get(0));
}

TEST(Pairs, DefaultPairHoldsDefaults) {
  PairA<int, Prize> pair;
  EXPECT_EQ(pair.Left(), 0);
  // Gold is the enumerator with value 0, which value initialisation of the right side yields.
  EXPECT_EQ(pair.Right(), Prize::Gold);
  pair.SetRight(Prize::Atk);
  EXPECT_EQ(pair.Right(), Prize::Atk);
}

}  // namespace

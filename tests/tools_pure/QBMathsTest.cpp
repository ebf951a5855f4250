/*
 * Checks random drawing without repetition and deep copying of records. Draws are made repeatable
 * by seeding the shared generator, and the source list is inspected afterwards because drawing
 * takes entries out of it. The short-list case also reads the captured log, since stopping early
 * is reported there.
 */
#include "tools/QBMaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/records/DataLevelWaveEnemyNew.h"
#include "data/records/DataLevelStageNew.h"
#include "platform/sys/Log.h"

namespace {

TEST(QBMaths, DrawingAllFiveReturnsEveryValueAndEmptiesTheList) {
  Random::SetSeed(11);
  std::vector<int> list{1, 2, 3, 4, 5};
  std::vector<int> drawn = QBMaths::GetRandomNoDuplicate(list, 5);
  EXPECT_TRUE(list.empty());
  std::vector<int> sorted = drawn;
  // The draw order depends on the generator, so only the set of values is compared.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(QBMaths, DrawsRemoveOnlyWhatWasDrawnAndFollowTheSeed) {
  Random::SetSeed(3);
  std::vector<std::string> list{"a", "b", "c", "d", "e", "f"};
  const std::vector<std::string> drawn = QBMaths::GetRandomNoDuplicate(list, 2);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_NE(drawn[0], drawn[1]);
  EXPECT_EQ(list.size(), 4u);
  for (const auto& d : drawn) EXPECT_EQ(std::find(list.begin(), list.end(), d), list.end());

  // The first draw shortened its list, so repeating it takes both the same seed and a fresh list
  // with the same contents.
  Random::SetSeed(3);
  std::vector<std::string> again{"a", "b", "c", "d", "e", "f"};
  EXPECT_EQ(QBMaths::GetRandomNoDuplicate(again, 2), drawn);
}

TEST(QBMaths, EqualValuesAreNeverDrawnTwice) {
  Random::SetSeed(5);
  // Once a 7 is drawn, the remaining 7s are rejected and the draw repeats until it hits the 8, so
  // the result is 7 and 8 in either order.
  std::vector<int> list{7, 7, 7, 8};
  const std::vector<int> drawn = QBMaths::GetRandomNoDuplicate(list, 2);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_NE(drawn[0], drawn[1]);
}

TEST(QBMaths, AskingForMoreThanTheListHoldsStopsInsteadOfDrawingForever) {
  // The warning is expected here, so it is captured for the check below and kept off stderr; the
  // echo is switched back on at the end for later tests.
  Log::SetEchoToStderr(false);
  Log::StartCapture();
  std::vector<int> list{4, 4};
  // The first round takes one 4. The 4 left over equals a drawn value, so the second round finds
  // nothing new and stops with one result.
  EXPECT_EQ(QBMaths::GetRandomNoDuplicate(list, 3), std::vector<int>{4});
  std::vector<int> empty;
  EXPECT_TRUE(QBMaths::GetRandomNoDuplicate(empty, 1).empty());
  std::vector<int> some{1, 2};
  // With n = 0 the loop body never runs, so nothing is removed and nothing is logged.
  EXPECT_TRUE(QBMaths::GetRandomNoDuplicate(some, 0).empty());
  EXPECT_EQ(some.size(), 2u);
  EXPECT_TRUE(Log::CapturedContains("GetRandomNoDuplicate: asked for 3 distinct values, the list gave 1"));
  Log::TakeCaptured();
  Log::SetEchoToStderr(true);
}

TEST(QBMaths, RecordsWithoutEqualityAreDrawnByPosition) {
  Random::SetSeed(9);
  std::vector<DataLevelWaveEnemyNew> list{{"e1", 1, 1}, {"e1", 1, 1}, {"e1", 1, 1}};
  EXPECT_EQ(QBMaths::GetRandomNoDuplicate(list, 3).size(), 3u);  // equal copies are still distinct entries
  EXPECT_TRUE(list.empty());
}

TEST(QBMaths, CloneIsADeepCopyAndNullGivesNull) {
  DataLevelStageNew stage;
  stage.id = "stage1";
  stage.piece = std::make_shared<PieceDropData>();
  stage.piece->prob = 0.25f;
  stage.drop = std::vector<ItemDropData>{{"eq1", 1.f}};
  const DataLevelStageNew copy = QBMaths::Clone(stage);
  ASSERT_NE(copy.piece, nullptr);
  // Differing addresses show that the pointed-to record was copied too, not just the pointer.
  EXPECT_NE(copy.piece.get(), stage.piece.get());
  EXPECT_FLOAT_EQ(copy.piece->prob, 0.25f);
  EXPECT_EQ(copy.skill, nullptr);
  ASSERT_TRUE(copy.drop.has_value());
  EXPECT_EQ((*copy.drop)[0].eqid, "eq1");

  std::shared_ptr<SkilldropData> none;
  EXPECT_EQ(QBMaths::Clone(none), nullptr);
  // Nested lists are cloned as well, here one wave with a single enemy followed by an empty wave.
  const std::vector<std::vector<DataLevelWaveEnemyNew>> waves{{{"e2", 3, 4}}, {}};
  EXPECT_EQ(QBMaths::Clone(waves)[0][0].quan, 4);
}

}  // namespace

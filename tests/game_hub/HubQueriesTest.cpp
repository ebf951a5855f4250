// The hub's answers over the datasets it holds, and the main scene's play-area markers.
#include <gtest/gtest.h>

#include "HubTestSupport.h"
#include "platform/core/Transform.h"
#include "ui/UIController.h"
#include "ui/equipment/InventoryController.h"

using namespace hub_test;

// Asks the hub about its built-in datasets after starts whose configuration address does not
// answer, so the expected numbers come from the texts inside the game. The rarity limits are
// static and need no boot. The last test reloads the main scene to tell what lives on, the hub
// with its state, from what is built anew, the screen hub.
TEST(HubQueriesTest, StageCountsOverTheBuiltInLevels) {
  auto game = Boot(Start().Url(UnreachableUrl()));
  ASSERT_TRUE(RunUntilGameplay(*game));
  const GamePlayResource* hub = GamePlayResource::Existing();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->TotalStage(), 85);
  // Checkpoints count from 1 and stage indexes from 0. Each start is the sum of the stages before
  // it: checkpoint 1 has 1 stage and checkpoint 2 has 2, so checkpoint 3 starts at 3.
  const int starts[] = {0, 1, 3, 6, 10, 15, 17, 20, 24, 29, 35, 38, 42, 47, 53, 60, 63, 67, 72, 78};
  for (int checkpoint = 1; checkpoint <= 20; ++checkpoint)
    EXPECT_EQ(hub->GetStartStage(checkpoint), starts[checkpoint - 1]) << checkpoint;
  EXPECT_EQ(hub->GetTotalStageInCheckpoint(1), 1);
  EXPECT_EQ(hub->GetTotalStageInCheckpoint(20), 7);
  EXPECT_EQ(hub->GetStartStage(20) + hub->GetTotalStageInCheckpoint(20) - 1, 84) << "the last stage's index";
  // Beyond the table: no stages, and no crash.
  EXPECT_EQ(hub->GetTotalStageInCheckpoint(21), 0);
  EXPECT_EQ(hub->GetTotalStageInCheckpoint(0), 0);
  // Past the table the start is the total, one beyond the last index, 84.
  EXPECT_EQ(hub->GetStartStage(30), 85);
  EXPECT_TRUE(hub->IsFirstTime);
}

TEST(HubQueriesTest, HighestLevelByRarity) {
  const std::pair<Rarity, int> cases[] = {{Rarity::Common, 10},
                                          {Rarity::Uncommon, 20},
                                          {Rarity::Special, 30},
                                          {Rarity::Rare, 40},
                                          {Rarity::SuperRare, 50}};
  for (const auto& [rarity, level] : cases) EXPECT_EQ(GamePlayResource::GetMaxLevelByRank(rarity), level);
}

TEST(HubQueriesTest, TheHubOutlivesMainSceneReloadsAndTheEdgeMarkersBoundTheBattlefield) {
  auto game = Boot(Start().Url(UnreachableUrl()));
  ASSERT_TRUE(RunUntilGameplay(*game));
  GamePlayResource* hub = GamePlayResource::Existing();
  ASSERT_NE(hub, nullptr);
  // Changed from its starting value, so a hub built afresh by the reload would show.
  hub->IsFirstTime = false;

  UIController* screens = UIController::Instance();
  ASSERT_NE(screens->InventoryController.Get(), nullptr);
  ASSERT_NE(screens->InventoryUI.Get(), nullptr);
  EXPECT_FALSE(screens->InventoryUI->activeSelf()) << "the equipment screen starts hidden";
  const InventoryController& inventory = *screens->InventoryController;
  // 24 world units across a 1280 x 720 screen: 12 each side, 6.75 up and down.
  EXPECT_FLOAT_EQ(inventory.TransformTop->position().y, 6.75f);
  EXPECT_FLOAT_EQ(inventory.TransformBot->position().y, -6.75f);
  EXPECT_FLOAT_EQ(inventory.TransformLeft->position().x, -12.0f);
  EXPECT_FLOAT_EQ(inventory.TransformRight->position().x, 12.0f);

  // Taken before the reload, because the raw pointer says nothing about whether its object still
  // exists, while the Ref turns false.
  const Ref<UIController> oldScreens(screens);
  SceneManager::LoadScene("Gameplay");
  game->Frames(2);
  EXPECT_EQ(GamePlayResource::Existing(), hub);
  EXPECT_FALSE(hub->IsFirstTime);
  EXPECT_EQ(hub->TotalStage(), 85);
  // The old hub is gone (its memory may well be reused by the new one).
  EXPECT_FALSE(oldScreens) << "a new scene, a new screen hub";
  EXPECT_NE(UIController::Instance(), nullptr);
}

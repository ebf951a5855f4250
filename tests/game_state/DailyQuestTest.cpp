// Daily quests: the day's draw from the built-in catalogue, progress reports and their
// guards, the progress rule, and saved quests.
#include <set>

#include "services/Language.h"
#include "tests/game_state/StoreFixture.h"

namespace {

// Checks the daily quests on a real store without booting the whole game. A test sets the
// checkpoint, lets the store draw its list or adds quests by hand, then reports progress and looks
// at state, amount and toasts. Tests on saved quests write the record, destroy the store and start
// a second one from it. Since the draw is random, tests on its conditions repeat it for many days.
class DailyQuestTest : public StoreFixture {
 protected:
  // The checkpoint has to be set before the draw, because the quests' conditions read it.
  // GenerateListQuests replaces the list that the store had.
  DataManager* StoreAtCheckpoint(int checkpoint) {
    DataManager* store = StartStore();
    store->CheckPoint = checkpoint;
    store->GenerateListQuests();
    return store;
  }

  // Adds the quest without a draw and without checking its conditions. The reference points into
  // the store's list, so finish with it before adding another quest, which may move the entries.
  static DailyQuestPlayerData& Add(DataManager* store, const std::string& id) {
    store->DailyQuests.emplace_back(id);
    return store->DailyQuests.back();
  }

  // Gives the catalogue's current definition, or null for an unknown id. It is not the copy that a
  // drawn quest carries in Data.
  static const DailyQuest* Def(const std::string& id) {
    return GamePlayResource::Instance()->DataDailyQuest.FindBase(id);
  }
};

TEST_F(DailyQuestTest, TheDayHoldsAlwaysPermanentRandomAndProcessQuests) {
  DataManager* store = StoreAtCheckpoint(7);
  // The ten are three fixed quests, one more permanent quest, five random ones at positions 4 to 8
  // and one process quest at the end.
  ASSERT_EQ(store->DailyQuests.size(), 10u);
  EXPECT_EQ(store->DailyQuests[0].ID, "FINISH_ALL");
  EXPECT_EQ(store->DailyQuests[1].ID, "DAILY_LOGIN");
  EXPECT_EQ(store->DailyQuests[2].ID, "OPEN_SILVER_CHEST");
  EXPECT_EQ(Def(store->DailyQuests[3].ID)->T, DailyQuestType::Permanent);
  EXPECT_NE(Def(store->DailyQuests[3].ID)->C, DailyQuestCondition::Always);
  std::set<std::string> ids;
  for (int i = 4; i < 9; ++i) {
    EXPECT_EQ(Def(store->DailyQuests[static_cast<size_t>(i)].ID)->T, DailyQuestType::Random);
  }
  EXPECT_EQ(Def(store->DailyQuests[9].ID)->T, DailyQuestType::Process);
  for (const auto& q : store->DailyQuests) {
    ids.insert(q.ID);
    EXPECT_EQ(q.State, DailyQuestState::Doing);
    EXPECT_EQ(q.Qty(), 0);
    ASSERT_TRUE(q.Data.has_value());
    EXPECT_EQ(q.Data->I, q.ID);
  }
  EXPECT_EQ(ids.size(), 10u) << "no quest twice";
}

TEST_F(DailyQuestTest, DrawsHonourTheConditionsOfTheDay) {
  DataManager* store = StartStore();
  store->CheckPoint = 5;
  // One lucky draw could satisfy the conditions by chance; sixty draws make it very unlikely that
  // a broken condition slips through.
  for (int day = 0; day < 60; ++day) {
    store->GenerateListQuests();
    for (const auto& q : store->DailyQuests) {
      EXPECT_EQ(q.ID.find("_FIRE_"), std::string::npos) << q.ID << " needs checkpoint 6";
      EXPECT_EQ(q.ID.find("_DOUBLE_"), std::string::npos) << q.ID;
      EXPECT_EQ(q.ID.find("EVOLVE_"), std::string::npos) << q.ID << " needs an equipped item";
    }
    const std::string& process = store->DailyQuests.back().ID;
    EXPECT_TRUE(process == "PASS_CHECKPOINT_5" || process.find("_FROM_CHEST") != std::string::npos) << process;
  }
}

TEST_F(DailyQuestTest, AnEvolveQuestNeedsTheEquippedItemOfTheRarityBelow) {
  DataManager* store = StartStore();
  store->CheckPoint = 5;
  store->AddItemToInventory("eq8");  // a Common shield
  // Equipped holds a position in the inventory, not an item id; 0 is the shield just added.
  store->Equipped[static_cast<int>(Category::Shield)] = 0;
  const DailyQuest* toUncommon = Def("EVOLVE_SHIELD_TO_UNCOMMON");
  const DailyQuest* toSpecial = Def("EVOLVE_SHIELD_TO_SPECIAL");
  ASSERT_NE(toUncommon, nullptr);
  EXPECT_TRUE(store->CheckQuestCondition(*toUncommon));
  EXPECT_FALSE(store->CheckQuestCondition(*toSpecial));
  // No weapon is equipped, so the weapon quest fails although the shield quest for the same rarity
  // passes.
  EXPECT_FALSE(store->CheckQuestCondition(*Def("EVOLVE_WEAPON_TO_UNCOMMON")));
  bool drawn = false;
  // Stops at the first day with the quest. Eighty days leave room for the other process quests
  // that can be drawn in its place.
  for (int day = 0; day < 80 && !drawn; ++day) {
    store->GenerateListQuests();
    drawn = store->DailyQuests.back().ID == "EVOLVE_SHIELD_TO_UNCOMMON";
  }
  EXPECT_TRUE(drawn);
}

TEST_F(DailyQuestTest, ConditionsByKind) {
  DataManager* store = StartStore();
  DailyQuest quest;
  // Checkpoint means exactly that one: with CN 4 it holds at 4 and fails at 5. CheckpointGreater
  // then holds at 5 for CN 4 and fails for CN 6.
  quest.C = DailyQuestCondition::Checkpoint;
  quest.CN = 4;
  store->CheckPoint = 4;
  EXPECT_TRUE(store->CheckQuestCondition(quest));
  store->CheckPoint = 5;
  EXPECT_FALSE(store->CheckQuestCondition(quest));
  quest.C = DailyQuestCondition::CheckpointGreater;
  EXPECT_TRUE(store->CheckQuestCondition(quest));
  quest.CN = 6;
  EXPECT_FALSE(store->CheckQuestCondition(quest));
  quest.C = DailyQuestCondition::BoughtSpecial;
  // This condition holds while the special package has not been bought and fails once it has, the
  // reverse of what its name suggests.
  EXPECT_TRUE(store->CheckQuestCondition(quest));
  store->BuySpecialPackage = true;
  EXPECT_FALSE(store->CheckQuestCondition(quest));
  // A value outside the known conditions makes the quest ineligible rather than free for everyone.
  quest.C = static_cast<DailyQuestCondition>(42);
  EXPECT_FALSE(store->CheckQuestCondition(quest));
}

TEST_F(DailyQuestTest, TooFewEligibleQuestsGiveAShorterDayInsteadOfALoop) {
  auto& catalogue = hub_->DataDailyQuest.DailyQuestBase;
  // The catalogue has to be cut down before the store draws from it. Two random quests remain, and
  // at checkpoint 3 just one of them is eligible, so the draw must stop at 1 of 5.
  std::erase_if(catalogue, [](const DailyQuest& q) {
    return q.T == DailyQuestType::Random && q.I != "GACHA_GET_FIRE_2" && q.I != "CLEAR_STAGES_10";
  });
  DataManager* store = StoreAtCheckpoint(3);  // GACHA_GET_FIRE_2 needs checkpoint 6
  EXPECT_EQ(store->DailyQuests.size(), 3u + 1u + 1u + 1u);
  EXPECT_TRUE(store->GetDailyQuest("CLEAR_STAGES_10") != nullptr);
  EXPECT_TRUE(Log::CapturedContains("only 1 of 5 quests"));
}

TEST_F(DailyQuestTest, ReportsCountFromCheckpointThreeAndOnlyForTodaysQuests) {
  FakeScreens* screens = AddScreens();
  DataManager* store = StartStore();
  DailyQuestPlayerData& headshots = Add(store, "HEADSHOT_20");
  store->CheckPoint = 2;
  store->CheckQuestAndIncrease("HEADSHOT_20", 1);
  EXPECT_EQ(headshots.Qty(), 0);
  store->CheckPoint = 3;
  store->CheckQuestAndIncrease("HEADSHOT_20", 1);
  EXPECT_EQ(headshots.Qty(), 1);
  store->CheckQuestAndIncrease("HEADSHOT_50", 1);  // not today's: ignored
  EXPECT_EQ(store->GetDailyQuest("HEADSHOT_50"), nullptr);
  // One report has counted so far, so 48 more bring the progress to 49, one short of the target;
  // the next report finishes the quest.
  for (int i = 0; i < 48; ++i) store->CheckQuestAndIncrease("HEADSHOT_20", 1);
  EXPECT_EQ(headshots.State, DailyQuestState::Doing);
  store->CheckQuestAndIncrease("HEADSHOT_20", 1);
  EXPECT_EQ(headshots.State, DailyQuestState::Done) << "the target is Q (50), not the number in the name";
  EXPECT_EQ(headshots.Qty(), 50);
  store->CheckQuestAndIncrease("HEADSHOT_20", 1);
  EXPECT_EQ(headshots.Qty(), 50) << "a finished quest keeps its progress";
  ASSERT_EQ(screens->toasts.size(), 1u);
  EXPECT_EQ(screens->toasts[0], "Quest \"Land 50 headshots\" is fnished") << "the quest's title in the text table";
  EXPECT_EQ(screens->notiDailyQuest, 1);
}

TEST_F(DailyQuestTest, SettingAQuestFinishesItAtItsTarget) {
  DataManager* store = StartStore();
  store->CheckPoint = 6;
  DailyQuestPlayerData& percent = Add(store, "PERCENT_FIRE_30");
  // Set replaces the progress instead of adding to it: 30 reaches the target in one call, and
  // below a 0 takes an earlier 1 back.
  store->CheckQuestAndSet("PERCENT_FIRE_30", 30);
  EXPECT_EQ(percent.State, DailyQuestState::Done);
  DailyQuestPlayerData& upgrade = Add(store, "UPGRADE_SHIELD_2");
  store->CheckQuestAndIncrease("UPGRADE_SHIELD_2", 1);
  store->CheckQuestAndSet("UPGRADE_SHIELD_2", 0);
  EXPECT_EQ(upgrade.Qty(), 0);
}

TEST_F(DailyQuestTest, NineFinishedQuestsFinishTheDay) {
  FakeScreens* screens = AddScreens();
  DataManager* store = StoreAtCheckpoint(7);
  DailyQuestPlayerData* finishAll = store->GetDailyQuest("FINISH_ALL");
  ASSERT_NE(finishAll, nullptr);
  int finished = 0;
  for (auto& quest : store->DailyQuests) {
    if (quest.ID == "FINISH_ALL") continue;
    // Uses the target from each quest's own definition, so one call finishes it whatever its
    // length, and each finish reports once to FINISH_ALL.
    store->CheckQuestAndSet(quest.ID, quest.Data->Q);
    ++finished;
    EXPECT_EQ(finishAll->Qty(), finished);
  }
  EXPECT_EQ(finished, 9);
  EXPECT_EQ(finishAll->State, DailyQuestState::Done);
  EXPECT_EQ(finishAll->Qty(), 9) << "its own completion reports once more, which a finished quest ignores";
  // Nine quests and FINISH_ALL itself each send one toast.
  EXPECT_EQ(screens->toasts.size(), 10u);
}

TEST_F(DailyQuestTest, SavedProgressGoesThroughTheRuleOnceTheListIsLoaded) {
  DataManager* store = StoreAtCheckpoint(7);
  DailyQuestPlayerData* login = store->GetDailyQuest("DAILY_LOGIN");
  DailyQuestPlayerData* chest = store->GetDailyQuest("OPEN_SILVER_CHEST");
  // Writing the field directly goes around the progress rule, so the quest is saved at its target
  // while still marked as Doing.
  login->_Qty = 1;  // finished but never marked: a catalogue that lowered its target, say
  chest->_Qty = 0;
  SaveNow();
  DestroyStore();

  // No toast queue yet when the record loads.
  store = StartStore();
  EXPECT_EQ(store->GetDailyQuest("DAILY_LOGIN")->State, DailyQuestState::Done);
  EXPECT_EQ(store->GetDailyQuest("OPEN_SILVER_CHEST")->State, DailyQuestState::Doing);
  EXPECT_EQ(store->GetDailyQuest("FINISH_ALL")->Qty(), 1) << "the report found today's list";
  // With no screen to show it, the toast is held in the store instead of being lost.
  ASSERT_EQ(store->PendingQuestToasts().size(), 1u);

  FakeScreens* screens = AddScreens();
  // Just over a second, so the store's repeating check has run once since the screens appeared.
  loop().Seconds(1.1);
  ASSERT_EQ(screens->toasts.size(), 1u) << "handed over once the queue exists";
  EXPECT_EQ(screens->toasts[0], "Quest \"" + Language::GetKey("DAILY_LOGIN") + "\" is fnished");
  EXPECT_TRUE(store->PendingQuestToasts().empty());
}

TEST_F(DailyQuestTest, AQuestBelowItsTargetLoadsQuietly) {
  // The screens exist before the second load, so a toast sent while loading would be recorded at
  // once.
  FakeScreens* screens = AddScreens();
  DataManager* store = StoreAtCheckpoint(7);
  // FINISH_ALL needs 9, so a saved 4 must come back unchanged and unfinished.
  store->GetDailyQuest("FINISH_ALL")->_Qty = 4;
  SaveNow();
  DestroyStore();
  store = StartStore();
  EXPECT_EQ(store->GetDailyQuest("FINISH_ALL")->Qty(), 4);
  EXPECT_EQ(store->GetDailyQuest("FINISH_ALL")->State, DailyQuestState::Doing);
  EXPECT_TRUE(screens->toasts.empty());
}

TEST_F(DailyQuestTest, AQuestKeepsTheDefinitionItWasDrawnWith) {
  DataManager* store = StartStore();
  // Reports are ignored below checkpoint 3, so a lower value would make the final report do
  // nothing.
  store->CheckPoint = 3;
  Add(store, "DAILY_LOGIN");
  SaveNow();
  DestroyStore();
  // Removed between saving and loading, so the second store can find the quest's target only in
  // the definition saved with it.
  std::erase_if(hub_->DataDailyQuest.DailyQuestBase, [](const DailyQuest& q) { return q.I == "DAILY_LOGIN"; });
  store = StartStore();
  DailyQuestPlayerData* login = store->GetDailyQuest("DAILY_LOGIN");
  ASSERT_NE(login, nullptr);
  ASSERT_TRUE(login->Data.has_value());
  store->CheckQuestAndIncrease("DAILY_LOGIN", 1);
  EXPECT_EQ(login->State, DailyQuestState::Done);
}

}  // namespace

// The battle driver's rules: the checkpoint's delays drawn by weight, the drops of each
// stage's final wave, the difficulty adaptation at a clear, the way on after a won
// checkpoint, the retry in place, the analytics' stage numbers, the stars and the combo.
#include <algorithm>

#include "BattleFixture.h"
#include "platform/sys/Random.h"

namespace {
// Builds small level tables by hand and checks what the battle driver makes of them. The first
// tests call static functions on plain values and need no running game. The DriverTest cases boot
// the game, enter a checkpoint, set the driver's public fields to the moment of interest and call
// the one step under test. Results are read back from the shared store, the spawner's wave data,
// the recorded analytics events and the screen fakes. Because store and driver keep their state
// between steps, the table-driven loops set again what the previous case changed.
DataLevelWaveNew WaveOf(std::vector<DataLevelWaveTimeNew> time, std::vector<DataLevelWaveEnemyNew> enemies) {
  DataLevelWaveNew wave;
  wave.time = std::move(time);
  wave.enemies = std::move(enemies);
  return wave;
}

// One stage of two waves (three, then four soldiers) with the drop rules of a test.
DataLevelNew OneStage(std::shared_ptr<PieceDropData> piece, std::shared_ptr<SkilldropData> skill,
                      std::optional<std::vector<ItemDropData>> drop) {
  DataLevelNew level;
  level.id = "cp1";
  DataLevelStageNew stage;
  stage.id = "stage1";
  stage.wave.push_back(WaveOf({{5.f, 1.f}}, {{"e1", 1, 3}}));
  stage.wave.push_back(WaveOf({{5.f, 1.f}}, {{"e4", 1, 4}}));
  stage.piece = std::move(piece);
  stage.skill = std::move(skill);
  stage.drop = std::move(drop);
  level.stage.push_back(stage);
  return level;
}

// A draw equal to the chance counts as a hit, so 0.4 against 0.4 drops. That rule alone would let
// a draw of 0 hit a chance of 0, which is why a zero chance has to be ruled out separately.
TEST(DriverRulesTest, ADropChanceOfZeroNeverHitsEvenADrawOfZero) {
  const struct {
    float draw, chance;
    bool hits;
  } cases[] = {{0.f, 0.f, false}, {0.f, 0.1f, true}, {1.f, 1.f, true}, {0.5f, 0.4f, false}, {0.4f, 0.4f, true}};
  for (const auto& c : cases) EXPECT_EQ(GameplayController::DropHits(c.draw, c.chance), c.hits) << c.draw << " " << c.chance;
}

TEST(DriverRulesTest, EnemyDelaysAreDrawnByTheWeightsOfTheWavesTimeChoices) {
  // The fixed seed makes the draws repeatable, so the measured share below cannot pass on one run
  // and fail on the next.
  Random::SetSeed(7);
  DataLevelNew level;
  DataLevelStageNew stage;
  stage.wave.push_back(WaveOf({{3.f, 0.2f}, {2.f, 0.8f}}, {{"e1", 2, 600}, {"e4", 5, 400}}));
  // The only weight here is 0.3, so the weights of a wave need not add up to 1: a lone choice is
  // taken whatever the draw.
  stage.wave.push_back(WaveOf({{1.5f, 0.3f}}, {{"e5", 1, 3}}));
  level.stage.push_back(stage);
  const std::vector<WaveData> built = GameplayController::BuildCheckpoint(level);
  ASSERT_EQ(built.size(), 1u);
  ASSERT_EQ(built[0].ListMonster.size(), 2u);
  const auto& wave = built[0].ListMonster[0];
  ASSERT_EQ(wave.size(), 1000u);
  const auto twoSeconds = std::count_if(wave.begin(), wave.end(), [](const EnemyData& e) { return e.time == 2.f; });
  const auto threeSeconds = std::count_if(wave.begin(), wave.end(), [](const EnemyData& e) { return e.time == 3.f; });
  EXPECT_EQ(twoSeconds + threeSeconds, 1000);
  // With 1000 draws at 0.8 the share's standard deviation is about 0.013, so a tolerance of 0.05
  // is nearly four deviations wide, yet it still tells 0.8 from an even split.
  EXPECT_NEAR(static_cast<double>(twoSeconds) / 1000.0, 0.8, 0.05) << "about four in five wait 2 s";
  EXPECT_EQ(std::count_if(wave.begin(), wave.end(), [](const EnemyData& e) { return e.id == "e4" && e.level == 5; }), 400);
  // Unshuffled, the 600 e1 entries would fill exactly the first 600 places, in the order the
  // enemies were listed.
  EXPECT_FALSE(std::all_of(wave.begin(), wave.begin() + 600, [](const EnemyData& e) { return e.id == "e1"; }))
      << "the wave is shuffled";
  for (const EnemyData& e : built[0].ListMonster[1]) EXPECT_EQ(e.time, 1.5f) << "one choice: every entry waits it";
  // An empty list still answers index 0, so a caller must check that there is a choice before
  // using the index.
  EXPECT_EQ(GameplayController::GetIndexRandom({}, 1.f), 0);
  EXPECT_EQ(GameplayController::GetIndexRandom({0.f, 1.f}, 0.f), 0);
}

TEST(DriverRulesTest, TheStageTrackShowsAtMostItsEightMarkers) {
  // The arguments work as the stages before this checkpoint, the stages in it and the current one
  // counted from 0. The text is therefore 11 + 0 + 1 = 12. With a single stage the first marker
  // shows the stage before, 11, and there is no fill because there is no distance to cover.
  const StageTrackView one = StageTrackView::For(11, 1, 0);
  EXPECT_EQ(one.markers[0].number, 11);
  EXPECT_EQ(one.markers[0].state, StageCheckpointState::Off);
  EXPECT_EQ(one.markers[7].number, 12);
  EXPECT_EQ(one.markers[7].state, StageCheckpointState::Now);
  EXPECT_FALSE(one.fill.has_value());
  EXPECT_EQ(one.stageText, "Stage 12");

  const StageTrackView three = StageTrackView::For(3, 3, 1);
  // The last stage sits on marker 7 however short the checkpoint is, and the others fill up from
  // marker 0. Three stages after the first three give 4 and 5 on the left and 6 at the end, with
  // marker 2 hidden.
  const std::vector<int> numbers{three.markers[0].number, three.markers[1].number, three.markers[7].number};
  EXPECT_EQ(numbers, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(three.markers[0].state, StageCheckpointState::On);
  EXPECT_EQ(three.markers[1].state, StageCheckpointState::Now);
  EXPECT_EQ(three.markers[7].state, StageCheckpointState::Off);
  EXPECT_FALSE(three.markers[2].shown);
  // The fill is the current index over the gaps between stages: 1 / (3 - 1) = 0.5.
  EXPECT_FLOAT_EQ(*three.fill, 0.5f);
  EXPECT_EQ(three.stageText, "Stage 5");

  // Level data with twelve stages in a checkpoint still gives eight markers.
  for (int stage = 0; stage < 12; ++stage) {
    const StageTrackView many = StageTrackView::For(0, 12, stage);
    EXPECT_EQ(std::count_if(many.markers.begin(), many.markers.end(), [](const auto& m) { return m.shown; }), 8);
    // Markers 0 to 6 keep counting from the first stage and marker 7 jumps to the last. Stages 8
    // to 11 have no marker of their own, so while one of them is played the last marker stays Off
    // and only the text names the stage.
    EXPECT_EQ(many.markers[6].number, 7);
    EXPECT_EQ(many.markers[7].number, 12);
    EXPECT_EQ(many.markers[7].state, stage == 11 ? StageCheckpointState::Now : StageCheckpointState::Off);
    EXPECT_EQ(many.stageText, "Stage " + std::to_string(stage + 1));
  }
}

class DriverTest : public BattleTest {
 protected:
  // Checkpoint 1 replaced by a test stage; entered and taken to its final wave.
  void PlayFinalWave(const DataLevelNew& level) {
    // The table counts from 0, so entry 0 is checkpoint 1. It has to be replaced before Enter,
    // which starts the battle from it.
    GamePlayResource::Instance()->DataLevelNew[0] = level;
    Enter(1);
    ToFinalWave();
  }

  // Jumps straight to the last wave without fighting the ones before. The living soldiers are
  // removed first, then the index is set to the last entry (1 for a stage of two waves) and the
  // wave is started the driver's own way, so its drops are drawn anew on each call.
  void ToFinalWave() {
    spawner()->KillAll();
    battle()->currentWave = static_cast<int>(battle()->currentStageListData.size()) - 1;
    battle()->OnStartWave();
  }

  static void Equip(const ItemInventory& item, int copies = 1) {
    store()->Inventory.clear();
    for (int i = 0; i < copies; ++i) {
      ItemInventory copy = item;
      copy.IID = i;
      store()->Inventory.push_back(copy);
    }
    // Every slot is emptied with -1 before the item's own slot gets 0, which is both the position
    // and the IID of the first copy. Nothing else is worn, so no other item can add a drop.
    store()->Equipped.assign(kCategoryCount, -1);
    store()->Equipped[static_cast<size_t>(item.Category)] = 0;
  }

  // Clears the stage at once with `hits` taken, as if its last wave had just ended.
  static void Clear(int hits) {
    // The flag is lowered first so that one battle can be cleared many times in a row.
    battle()->hasClearLevel = false;
    battle()->attackCount = hits;
    battle()->ClearLevel();
  }
};

TEST_F(DriverTest, DropsAreMarkedOnTheFinalWaveOnlyOnItsFirstAndLastEntries) {
  Boot();
  // All chances are 1, so the outcome does not depend on the draws. The equipment list holds a
  // known id twice and an unknown one between them, and one drop must come out of the three
  // entries.
  PlayFinalWave(OneStage(std::make_shared<PieceDropData>(PieceDropData{1.f, 2}),
                         std::make_shared<SkilldropData>(SkilldropData{ManaSkillType::Fire, 1.f}),
                         std::vector<ItemDropData>{{"eq1", 1.f}, {"eqX", 1.f}, {"eq1", 1.f}}));
  const std::vector<EnemyData>& wave = spawner()->waveData;
  ASSERT_EQ(wave.size(), 4u);
  EXPECT_TRUE(spawner()->isFinalWave);
  // The wave's only time choice is 5 s, so a 0 here shows that the first entry's delay is
  // overridden after the draw.
  EXPECT_EQ(wave.front().time, 0.f) << "the first entry comes at once";
  EXPECT_TRUE(wave.front().dropSkill);
  EXPECT_EQ(wave.front().skillType, ManaSkillType::Fire);
  EXPECT_TRUE(wave.back().dropMaterial);
  EXPECT_TRUE(wave.back().dropEquip);
  ASSERT_EQ(wave.back().equipDropId.size(), 1u) << "an unknown id never drops, one item drops once";
  EXPECT_EQ(wave.back().equipDropId[0].ID, "eq1");
  EXPECT_EQ(wave.back().equipDropId[0].Level, 1);
  for (size_t i = 1; i + 1 < wave.size(); ++i)
    EXPECT_FALSE(wave[i].dropSkill || wave[i].dropMaterial || wave[i].dropEquip) << i;
  EXPECT_FALSE(wave.front().dropMaterial || wave.front().dropEquip);

  // The first wave carried nothing.
  battle()->OnStartStage();
  for (const EnemyData& entry : spawner()->waveData)
    EXPECT_FALSE(entry.dropSkill || entry.dropMaterial || entry.dropEquip);
}

TEST_F(DriverTest, DropRulesAtAndBelowTheFrontierWithTheTutorialAndWithoutRules) {
  Boot();
  const auto piece = [](float prob) { return std::make_shared<PieceDropData>(PieceDropData{prob, 1}); };
  const auto skill = [](float prob) { return std::make_shared<SkilldropData>(SkilldropData{ManaSkillType::Freeze, prob}); };
  const std::vector<ItemDropData> eq1{{"eq1", 1.f}};
  // Checkpoint 1 is the one played in each case, so a frontier of 2 makes it a replay. Replays and
  // looted ids block only the equipment; material and skill still drop. An unfinished skill
  // tutorial forces the skill drop even at a chance of 0, but only where the stage has a skill
  // rule, as the last case shows.
  const struct Case {
    const char* name;
    DataLevelNew level;
    int frontier;
    std::vector<std::string> looted;
    bool tutorialDone;
    bool material, skill, equip;
  } cases[] = {
      {"replayed below the frontier", OneStage(piece(1), skill(1), eq1), 2, {}, true, true, true, false},
      {"already looted", OneStage(piece(1), skill(1), eq1), 1, {"eq1"}, true, true, true, false},
      {"chances of 0", OneStage(piece(0), skill(0), std::vector<ItemDropData>{{"eq1", 0.f}}), 1, {}, true, false, false, false},
      {"the skill tutorial is not done", OneStage(piece(0), skill(0), std::nullopt), 1, {}, false, false, true, false},
      {"no rules at all", OneStage(nullptr, nullptr, std::nullopt), 1, {}, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The store is set before PlayFinalWave because the drops are decided as the final wave
    // starts.
    store()->CheckPoint = c.frontier;
    store()->EquipDropLooted = c.looted;
    store()->TutManaSkillDone = c.tutorialDone;
    PlayFinalWave(c.level);
    const std::vector<EnemyData>& wave = spawner()->waveData;
    EXPECT_EQ(wave.back().dropMaterial, c.material);
    EXPECT_EQ(wave.front().dropSkill, c.skill);
    EXPECT_EQ(wave.back().dropEquip, c.equip);
    EXPECT_NE(battle()->PieceDropData, nullptr) << "a stage without a piece rule gets the default one";
  }
}

TEST_F(DriverTest, AnEquippedItemDropsByItsRarityUnlessOwnedThreeTimes) {
  Boot();
  const struct Case {
    Rarity rarity;
    int copies;
    double low, high;
  } cases[] = {{Rarity::Common, 1, 0.10, 0.20}, {Rarity::Common, 3, 0, 0}, {Rarity::SuperRare, 1, 0, 0},
               {Rarity::Rare, 2, 0.02, 0.08}};
  // The stage has no drop rules of its own, so an equipment drop can only come from the item worn.
  GamePlayResource::Instance()->DataLevelNew[0] = OneStage(nullptr, nullptr, std::nullopt);
  Enter(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.rarity) * 10 + c.copies);
    Equip(ItemInventory("eq8", "Shield", c.rarity, Category::Shield, 1, 0), c.copies);
    // The drops are random, so the nonzero cases allow a band around the rate. Where both bounds
    // are 0, one drop in 800 gives a share of 0.00125 and already fails the case.
    constexpr int kTries = 800;
    int drops = 0;
    for (int i = 0; i < kTries; ++i) {
      ToFinalWave();
      const EnemyData& last = spawner()->waveData.back();
      if (last.dropEquip) {
        ++drops;
        EXPECT_EQ(last.equipDropId.size(), 1u);
        EXPECT_EQ(last.equipDropId[0].ID, "eq8");
      }
    }
    const double share = static_cast<double>(drops) / kTries;
    EXPECT_GE(share, c.low);
    EXPECT_LE(share, c.high);
  }
}

TEST_F(DriverTest, ClearsAtTheFrontierRaiseTheDifficultyInRowsAndAnythingElseResetsThem) {
  Boot();
  store()->CheckPoint = 8;
  Enter(8);
  store()->Gold = 10;
  battle()->currentIngameGold = 35;
  const size_t coinReports = Events("GetCoin").size();
  Clear(1);
  EXPECT_EQ(store()->Gold, 45) << "the stage's coins are booked on the balance";
  EXPECT_EQ(Events("GetCoin").size(), coinReports) << "without a coin report";
  EXPECT_EQ(store()->DifficultLoseCount(), 0);

  // The expected state after each clear. The clear above was the first good one, so the third step
  // is the fourth in a row: the count goes to 1, the win count returns to 0 and row2 is set. The
  // next good clear turns row2 into row, and from then on the win count stays at 1 while the
  // difficulty rises. A worse clear drops the row but keeps the difficulty reached.
  struct Step {
    int hits;
    int count, winCount;
    bool row, row2;
  };
  // From the frontier 8 a good clear takes at most 1 hit; the fourth in a row raises the
  // difficulty, each further one raises it again, and a worse clear resets the rows.
  const Step steps[] = {{1, 0, 2, false, false}, {0, 0, 3, false, false}, {1, 1, 0, false, true},
                        {0, 2, 1, true, false},  {1, 3, 1, true, false},  {2, 3, 0, false, false},
                        {0, 3, 1, false, false}};
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("clear " + std::to_string(i + 2));
    Clear(steps[i].hits);
    EXPECT_EQ(store()->_DifficultCount, steps[i].count);
    EXPECT_EQ(store()->DifficultWinCount(), steps[i].winCount);
    EXPECT_EQ(store()->DifficultWinRow, steps[i].row);
    EXPECT_EQ(store()->DifficultWinRow2, steps[i].row2);
  }
  const auto events = Events("LevelOfDifficult");
  // Only the three clears that raised the count are reported. The level sent is a hundredth of the
  // count, so 3 becomes 0.03.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_DOUBLE_EQ(events[2]["level"].get<double>(), 0.03);

  // At the top of the range a raise is clamped and not reported.
  store()->_DifficultCount = store()->Difficulty().DifWinMax;
  // With the row already running a single good clear would raise the count, so only the clamp can
  // hold it here.
  store()->DifficultWinRow = true;
  Clear(0);
  EXPECT_EQ(store()->_DifficultCount, store()->Difficulty().DifWinMax);
  EXPECT_EQ(Events("LevelOfDifficult").size(), 3u);

  // The hits allowed grow with the frontier: 1 at 10, 2 at 16. At 7 even a clear without a hit
  // does not count, and neither does a flawless replay of 9 from the frontier 10.
  const struct {
    int frontier, played, hits;
    bool good;
  } cases[] = {{7, 7, 0, false}, {16, 16, 2, true}, {16, 16, 3, false}, {10, 9, 0, false}, {10, 10, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.frontier) + "/" + std::to_string(c.played) + "/" + std::to_string(c.hits));
    store()->CheckPoint = c.frontier;
    battle()->currentCheckpoint = c.played;
    // Both rows are cleared and the win count starts at 1, so a good clear shows simply as 2 and
    // cannot set off a raise.
    store()->DifficultWinRow = store()->DifficultWinRow2 = false;
    store()->DifficultWinCount(1);
    store()->MaxStage(0);
    battle()->currentStage = 0;
    Clear(c.hits);
    EXPECT_EQ(store()->DifficultWinCount(), c.good ? 2 : 0);
    EXPECT_EQ(store()->MaxStage(), c.played == c.frontier ? 1 : 0) << "a replay never raises the stage record";
  }
}

TEST_F(DriverTest, AWonCheckpointMovesTheFrontierOnlyFromTheFrontierAndStopsAtTwenty) {
  Boot();
  auto* overlay = GameObject::Create("Loading")->AddComponent<FakeLoadingOverlay>();
  battle()->loading.Set(overlay);  // in the real overlay's place, so nothing reloads
  // At 20 the frontier stays, but the win still counts as a move: the played checkpoint goes on to
  // 21, the stage record and the starter pack count return to 0, and the chapter's reached number
  // goes from 5 to 6.
  const struct {
    int frontier, played;
    int frontierAfter, playedAfter;
    bool moved;
  } cases[] = {{3, 3, 4, 4, true}, {3, 2, 3, 2, false}, {20, 20, 20, 21, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.frontier) + "/" + std::to_string(c.played));
    store()->CheckPoint = c.frontier;
    store()->MaxStage(3);
    store()->Chapter = 0;
    store()->StageReached = {5, -1};
    store()->CountShowStarterPack = 2;
    battle()->currentCheckpoint = c.played;
    overlay->loads = 0;
    battle()->OnNextCheckPoint();
    EXPECT_EQ(store()->CheckPoint, c.frontierAfter);
    EXPECT_EQ(battle()->currentCheckpoint, c.playedAfter);
    EXPECT_EQ(store()->MaxStage(), c.moved ? 0 : 3);
    EXPECT_EQ(store()->StageReached[0], c.moved ? 6 : 5);
    EXPECT_EQ(store()->CountShowStarterPack, c.moved ? 0 : 2);
    EXPECT_EQ(overlay->loads, 1) << "back to the menu through the loading overlay";
  }
  EXPECT_EQ(screens->interstitials, 0);
  store()->UserPropertyType = UserPropertyType::ForeverFish;
  battle()->ReloadScene();
  EXPECT_EQ(screens->interstitials, 1) << "a ForeverFish player leaving is asked for an interstitial";
}

TEST_F(DriverTest, RetryStartsTheNewAttemptClean) {
  Boot();
  Enter(2);
  game().Frames(2);
  PlayerController* player = hero();
  player->decreasedmg = 0.2f;
  player->increaseGold = 0.3f;
  player->increaseMaterial = 0.4f;
  player->GachaEffectType = ProjectileEffectType::Fire;
  GameObject* rage = GameObject::Create("MultishotEffect");
  player->MultishotEffect = rage;
  bool rageEnded = false;
  // Stands in for the running end of the rage effect. The retry must cancel it, or it would fire 8
  // seconds later in the middle of the new attempt.
  player->TCountdownClearHeadShot = DelayedCalls::After(player, 8, [&] { rageEnded = true; });
  battle()->attackCount = 3;
  battle()->currentStage = 1;
  battle()->currentIngameGold = 40;
  store()->InGameGold(50);
  const std::vector<EnemyController*> before = Live();
  ASSERT_FALSE(before.empty());
  player->Dead();  // the death's hand-off is pending
  // The test means something only while the death is still waiting to open its panel, so this is
  // asserted before the retry.
  ASSERT_TRUE(Shooter::Instance()->IsRetryPanelPending());
  battle()->showRevive = true;  // the offer was already made in this visit

  battle()->Retry();
  EXPECT_FALSE(Shooter::Instance()->IsRetryPanelPending());
  EXPECT_EQ(screens->reviveCloses, 1) << "an open revive offer of the abandoned attempt closes";
  game().Frames(12);
  EXPECT_FALSE(battle()->IsRetrying());
  EXPECT_FLOAT_EQ(player->decreasedmg, 0.f);
  EXPECT_FLOAT_EQ(player->increaseGold, 0.f);
  EXPECT_FLOAT_EQ(player->increaseMaterial, 0.f);
  EXPECT_FLOAT_EQ(battle()->increaseGoldBeforeStage, 0.f) << "the new stage's snapshot starts clean too";
  EXPECT_EQ(player->GachaEffectType, ProjectileEffectType::None);
  EXPECT_FALSE(rage->activeSelf());
  EXPECT_EQ(battle()->attackCount, 0);
  EXPECT_EQ(battle()->currentStage, 0);
  EXPECT_TRUE(battle()->showRevive) << "the revive offer stays spent";
  EXPECT_FALSE(player->dead);
  EXPECT_EQ(player->hp, 500);
  EXPECT_EQ(battle()->currentIngameGold, 0);
  EXPECT_EQ(store()->InGameGold(), 0);
  EXPECT_EQ(screens->txtGold, "0");
  for (EnemyController* ec : Live())
    EXPECT_EQ(std::find(before.begin(), before.end(), ec), before.end()) << "the old soldiers are gone";
  // Nine seconds outlast the 8 second countdown, so a timer left over from the old attempt would
  // have shown itself by now.
  game().Wait(9);
  EXPECT_FALSE(rageEnded);
  EXPECT_EQ(screens->reviveOffers, 0) << "the abandoned death opens nothing";
  EXPECT_TRUE(screens->results.empty());
}

TEST_F(DriverTest, StartPlaySendsTheGlobalStageAndWinTheStageWithinTheCheckpoint) {
  Boot();
  Enter(1);
  EXPECT_EQ(Events("StartPlay").back()["stage"], "lv0");
  IngameData saved;
  // The two events count differently. StartPlay adds the three stages before checkpoint 3 to the
  // index 1 and sends lv4, while Win sends the index alone, lv1.
  saved.currentCheckpoint = 3;  // checkpoints 1 and 2 hold three stages
  saved.currentStage = 1;
  battle()->OnStart(1, true, saved);
  EXPECT_EQ(Events("StartPlay").back()["stage"], "lv4");
  spawner()->KillAll();
  // The wave is marked as fully spawned with nobody left alive, the state in which a wave really
  // completes.
  spawner()->mobSpawned = static_cast<int>(spawner()->waveData.size());
  battle()->currentWave = static_cast<int>(battle()->currentStageListData.size()) - 1;
  battle()->OnCompleteWave();
  EXPECT_EQ(Events("Win").back()["stage"], "lv1");
  EXPECT_EQ(battle()->currentStage, 2);
}

TEST_F(DriverTest, StarCountersMoveTheDisplayOnlyForTheCheckpointsCondition) {
  Boot();
  Enter(1);  // checkpoint 1 counts headshots
  ASSERT_EQ(battle()->CurrentChapterStar.type, StarConditionType::Headshot);
  // Entering may already have written to the display, so the record is emptied to hold only what
  // the counters below cause.
  screens->starQty.clear();
  battle()->StarGoldCount(5);
  battle()->StarRageCount(1);
  EXPECT_TRUE(screens->starQty.empty());
  battle()->StarHeadShotCount(2);
  EXPECT_EQ(screens->starQty, std::vector<int>{2});
  // The gold counter still counts; it is only the display that ignores it.
  EXPECT_EQ(battle()->StarGoldCount(), 5);
}

TEST_F(DriverTest, TheHeadshotComboResetsEightRealSecondsAfterItsLastChange) {
  Boot();
  Time::SetTimeScale(0);  // real time: a pause does not hold the combo
  battle()->HeadshotCount(3);
  game().Wait(5);
  battle()->HeadshotCount(4);
  // This is 12.9 seconds after the first change but 7.9 after the second, so the combo survives
  // only if each change restarts the eight seconds. The next 0.2 take it to 8.1.
  game().Wait(7.9);
  EXPECT_EQ(battle()->HeadshotCount(), 4);
  game().Wait(0.2);
  EXPECT_EQ(battle()->HeadshotCount(), 0);
  Time::SetTimeScale(1);
}
}  // namespace

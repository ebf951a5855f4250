#pragma once
// A booted game taken into a battle through the menu's way in, for the screens the battle
// opens: the mana-skill slots and their popup, the slot machine.
#include <fstream>
#include <string>

#include "battle/GameplayController.h"
#include "battle/PlayerController.h"
#include "platform/services/Analytics.h"
#include "services/GamePlayResource.h"
#include "tests/game_ui/MenuFixture.h"
#include "ui/store/BlackMarketUIController.h"

class InBattleTest : public MenuTest {
 protected:
  static GameplayController* battle() { return GameplayController::Existing(); }
  static PlayerController* hero() { return PlayerController::Instance(); }

  // A saved record at frontier `checkpoint`, no tutorials left and today's reward claimed
  // (the menu would open the daily reward over the battle's way in).
  static nlohmann::json RecordAt(int checkpoint) {
    nlohmann::json record = ClaimedToday();
    record["CheckPoint"] = checkpoint;
    record["TutManaSkillDone"] = true;
    return record;
  }

  // Boots with `record`, the first battle's controls overlay already seen.
  void BootIn(const nlohmann::json& record) { Boot(record, {"PP_DONE_TUT=1"}); }

  // Into `checkpoint` through the menu's way in.
  void Enter(int checkpoint) {
    // A Dolphin or a Whale finds the daily market opened by the menu: closed first, as a
    // player would before Play.
    if (const BlackMarketUIController* market = hub()->BlackMarketUIController.Get(); market && market->IsOpen()) {
      game().Run("click UIController/BlackMarketUIController/Window/BtnClose");
      game().Wait(0.5);
    }
    store()->Stamina(100);
    ASSERT_TRUE(hub()->OnPlayAtCheckpoint(checkpoint, false, IngameData{}));
    for (int i = 0; i < 6 * 60 && hub()->IsEnteringBattle(); ++i) game().Frames(1);
    ASSERT_TRUE(battle()->isIngame);
  }

  // The first checkpoint from `from` on that has more than one stage (the slot machine
  // only opens between two).
  static int CheckpointWithStages(int from) {
    int checkpoint = from;
    while (checkpoint < 40 && GamePlayResource::Instance()->GetTotalStageInCheckpoint(checkpoint) < 2) ++checkpoint;
    return checkpoint;
  }

  // How many times a stage was started in this run ("StartPlay" events).
  static int StagesStarted() {
    std::ifstream in(Analytics::FilePath());
    int started = 0;
    for (std::string line; std::getline(in, line);)
      if (line.find("\"StartPlay\"") != std::string::npos) ++started;
    return started;
  }
};

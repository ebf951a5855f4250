/*
 * Opens the result of a battle and writes its consequences into the player's stored progress.
 * SetupEvent fills the panel, raises the stage record and takes one of two paths: SettleLoss for
 * offers and difficulty, or SettleWin, which has CalculateStar rate the battle through StarsFor.
 * The battle's figures come from GameplayController, the lasting values from DataManager. tapped_
 * links the two delayed steps: SetupEvent clears it and schedules the button, OnTapTo sets it and
 * schedules the leaving. A panel used again needs SetupEvent first, or the tap stays refused.
 */
#include "ui/battle/GameOverUIController.h"

#include <string>

#include "battle/GameplayController.h"
#include "data/Constants.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"
#include "services/SoundController.h"
#include "state/AdsManager.h"
#include "state/DataManager.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/battle/AquiredLoots.h"
#include "ui/battle/StarIngameItem.h"

namespace {
// Empty references are skipped, so a missing text costs that text alone and not the rest of the
// panel.
void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.Get()) t->SetText(value);
}

void SetActive(const Ref<GameObject>& go, bool active) {
  if (GameObject* g = go.Get()) g->SetActive(active);
}

void PlayMusic(const char* name) {
  if (SoundController* sound = SoundController::Existing()) sound->PlayBGM(name, false);
}
}  // namespace

void GameOverUIController::Bind(ScreenBinder& bind) {
  bind.Button("BtnTapTo", &GameOverUIController::OnTapTo);
  bind.Widget("", Animator);
  bind.Widget("BtnTapTo", BtnTapTo);
  bind.Widget("BtnTapTo/TxtTapTo", TxtTapTo);
  bind.Widget("Window/WinLook", WinLook);
  bind.Widget("Window/LoseLook", LoseLook);
  bind.Widget("Window/Body/Title/TxtCheckpointDes", TxtCheckpointDes);
  bind.Widget("Window/Body/Title/TxtCheckpoint", TxtCheckpoint);
  bind.Widget("Window/Body/StarAnim", StarAnim);
  bind.Widget("Window/Body/Stage/TxtChapter", TxtChapter);
  bind.Widget("Window/Body/Stage/TxtStage", TxtStage);
  bind.Widget("Window/Body/TxtBeat", TxtBeat);
  bind.Widget("Window/Body/Gains/Gold/Icon", GoldIcon);
  bind.Widget("Window/Body/Gains/Gold/TxtGold", TxtGold);
  bind.Widget("Window/Body/Gains/Gem/Icon", GemIcon);
  bind.Widget("Window/Body/Gains/Gem/TxtGem", TxtGem);
  // AquiredLoots is added in code, and its references are filled by paths taken from the panel's
  // root, not from the list. Without the list in the layout nothing is added.
  Ref<GameObject> list;
  bind.Widget("Window/Body/LootList", list);
  if (list) {
    auto* loots = list->AddComponent<AquiredLoots>();
    bind.Widget("Window/Body/LootList/Loots", loots->Loots);
    bind.Widget("Window/Body/LootList/PieceTemplate", loots->PieceTemplate);
    bind.Widget("Window/Body/LootList/ItemTemplate", loots->ItemTemplate);
  }
}

// Turns false again after a win, when OnTapTo's delayed step switches this object off; after a
// loss the object is left on for the scene reload.
bool GameOverUIController::IsShown() const { return gameObject()->activeSelf(); }

// Grows with the stage and drops the fraction: stage 0 gives 100 / 10 = 10, stage 10 gives 370 /
// 12 = 30.8, shown as 30, and stage 50 gives 1450 / 20 = 72.5, shown as 72.
int GameOverUIController::BeatPercent(int stage) {
  const double s = stage;
  return static_cast<int>((s * 27 + 100) / (s * 0.2 + 10));
}

// Gives one star per threshold met, so the order of condition.qty does not matter. With thresholds
// 5, 10 and 15 a headshot counter of 12 meets two of them: 2 stars.
int GameOverUIController::StarsFor(const StarCondition& condition, const StarCounters& counters, int timeStarsLeft) {
  int counter = 0;
  switch (condition.type) {
    case StarConditionType::Headshot: counter = counters.headshot; break;
    case StarConditionType::Rage: counter = counters.rage; break;
    case StarConditionType::Resistant: counter = counters.resistant; break;
    case StarConditionType::Gold: counter = counters.gold; break;
    case StarConditionType::AttackCount: {
      // Shots fired: the fewer the better.
      int stars = 0;
      // A threshold equal to the count still earns its star: with 30, 20 and 10, a count of 20
      // gives 2 stars and 31 gives none.
      for (int threshold : condition.qty) stars += threshold >= counters.attack ? 1 : 0;
      return stars;
    }
    // The thresholds are not consulted here; the caller has already counted the stars.
    case StarConditionType::Time: return timeStarsLeft;
    default: {
      int stars = 0;
      for (int threshold : condition.qty) stars += threshold <= 0 ? 1 : 0;
      return stars;
    }
  }
  int stars = 0;
  for (int threshold : condition.qty) stars += counter >= threshold ? 1 : 0;
  return stars;
}

void GameOverUIController::SetupEvent(bool gameover) {
  GameplayController* battle = GameplayController::Instance();
  DataManager* store = DataManager::Instance();
  GameOver = gameover;
  tapped_ = false;
  OnOpen();
  if (AdsManager* ads = AdsManager::Existing()) ads->HideBanner();
  // The stars start hidden; CalculateStar, reached through SettleWin, turns them back on, so a
  // loss leaves them hidden.
  if (::Animator* stars = StarAnim.Get()) stars->gameObject()->SetActive(false);
  for (const Ref<GameObject>& dot : CheckPointDots) SetActive(dot, false);
  for (const Ref<GameObject>& line : CheckPointLines) SetActive(line, false);
  if (UIButton* tap = BtnTapTo.Get()) tap->gameObject()->SetActive(false);
  SetActive(WinLook, !gameover);
  SetActive(LoseLook, gameover);

  // A loss counts one stage more than a win: with a start stage of 10 and currentStage 3 a loss
  // shows 14 and a win 13.
  const int shownStage =
      GamePlayResource::Instance()->GetStartStage(battle->currentCheckpoint) + battle->currentStage + (gameover ? 1 : 0);
  // The stage record is the frontier's progress: a replayed earlier checkpoint leaves it.
  if (battle->currentCheckpoint == store->CheckPoint && store->MaxStage() < battle->currentStage)
    store->MaxStage(battle->currentStage);

  SetText(TxtCheckpoint, std::to_string(battle->currentCheckpoint));
  SetText(TxtStage, std::to_string(shownStage));
  SetText(TxtChapter, "Chapter 1");
  SetText(TxtGold, std::to_string(store->InGameGold()));
  SetText(TxtGem, std::to_string(store->InGameGem()));
  SetText(TxtBeat, "You beat " + std::to_string(BeatPercent(shownStage)) + "% of players");
  SetText(TxtTapTo, "Tap to close");

  if (gameover)
    SettleLoss(shownStage);
  else
    SettleWin();

  // The step holds a Ref and resolves it when it runs, so a panel gone by then is passed over. A
  // tap already taken keeps the button hidden.
  const Ref<GameOverUIController> self(this);
  DelayedCalls::After(this, kTapAfterSeconds, [self] {
    GameOverUIController* panel = self.Get();
    if (panel == nullptr || panel->tapped_) return;
    if (UIButton* tap = panel->BtnTapTo.Get()) tap->gameObject()->SetActive(true);
  });
}

void GameOverUIController::SettleLoss(int shownStage) {
  const GameplayController* battle = GameplayController::Instance();
  DataManager* store = DataManager::Instance();
  SetText(TxtCheckpointDes, "Failed at Checkpoint ");
  Services::Get().Events().LogEvent("Lose", "stage", "lv" + std::to_string(shownStage));
  // The win side of the difficulty tracking is reset by a loss at any checkpoint, not just at the
  // frontier.
  store->DifficultWinRow = false;
  store->DifficultWinRow2 = false;
  store->DifficultWinCount(0);

  // The boost offer that losses bring on.
  if (store->CheckPoint > 3 && !store->ShowStarterPack && !store->StarterPackGranted) {
    store->ShowStarterPack = true;
    store->StarterPackTime = Constants::STARTER_PACK_SALE_TIME;
  }
  // Tested after the block above, so the loss that starts the offer is counted too.
  if (store->ShowStarterPack && !store->StarterPackGranted) store->CountShowStarterPackLose += 1;
  PlayMusic("lose");
  GamePlayResource* resource = GamePlayResource::Instance();
  // SettleWin sets this flag; the next loss uses it up, so one win does not reopen the offer on
  // later losses as well.
  if (store->WillShowExpertPack) {
    store->WillShowExpertPack = false;
    store->ShowStarterPack = true;
    resource->IsFirstTime = true;
  }
  if (store->WillShowHeroPack) {
    store->WillShowHeroPack = false;
    store->ShowStarterPack = true;
    resource->IsFirstTime = true;
  }

  // Repeated losses in the frontier's first stage make the battles easier.
  const DifficultConfig& config = store->Difficulty();
  // DifLoseStart keeps the early checkpoints out, and the last comparison leaves out replays of
  // earlier checkpoints.
  const bool firstStageAtFrontier = battle->currentStage == 0 && store->CheckPoint >= config.DifLoseStart &&
                                    store->CheckPoint == battle->currentCheckpoint;
  // The first such loss takes the second branch, raises the loss count and sets DifficultLoseRow;
  // the next takes this one. With a DifLoseRange of 2 a DifficultCount of 6 becomes 4. The flag
  // stays set here, so a further loss of this kind lowers the value again unless it was cleared in
  // between.
  if (store->DifficultLoseRow && firstStageAtFrontier) {
    store->DifficultCount(store->DifficultCount() - config.DifLoseRange);
    store->DifficultLoseCount(0);
  } else if (firstStageAtFrontier) {
    store->DifficultLoseCount(store->DifficultLoseCount() + 1);
    store->DifficultLoseRow = true;
  }
}

void GameOverUIController::SettleWin() {
  const GameplayController* battle = GameplayController::Instance();
  DataManager* store = DataManager::Instance();
  CalculateStar();
  // Both tests are needed: a player further on who replays checkpoint 3 does not set the flag
  // again.
  if (store->CheckPoint == 3 && battle->currentCheckpoint == 3) store->FirstTimeOpenChest = true;
  if (store->StarterPackGranted && !store->ExpertPackGranted) store->WillShowExpertPack = true;
  if (store->ExpertPackGranted && !store->HeroPackGranted) store->CountWinCheckpointStarterPack += 1;
  SetText(TxtCheckpointDes, "Cleared Checkpoint ");
  PlayMusic("victory");
  store->CheckQuestAndIncrease("PASS_CHECKPOINT_" + std::to_string(battle->currentCheckpoint), 1);
}

// An item whose Qty equals QtyMax still counts. Without a hub the result is 0, so a Time condition
// then gives no stars.
int GameOverUIController::TimeStarsLeft() const {
  int left = 0;
  if (const UIController* hub = UIController::Existing()) {
    for (const Ref<StarIngameItem>& item : hub->StarIngameItems)
      if (const StarIngameItem* star = item.Get(); star != nullptr && star->Qty <= star->QtyMax) ++left;
  }
  return left;
}

int GameOverUIController::CalculateStar() {
  const GameplayController* battle = GameplayController::Instance();
  DataManager* store = DataManager::Instance();
  if (::Animator* anim = StarAnim.Get()) anim->gameObject()->SetActive(true);
  StarCounters counters;
  counters.headshot = battle->StarHeadShotCount();
  counters.rage = battle->StarRageCount();
  counters.resistant = battle->StarResistantCount();
  counters.attack = battle->StarAttackCount();
  counters.gold = battle->StarGoldCount();
  const int stars = StarsFor(battle->CurrentChapterStar, counters, TimeStarsLeft());
  // Stored before the bounds checks below, so Stars() is current even when the result has no place
  // in the stored list.
  stars_ = stars;
  if (stars > 0) {
    if (::Animator* anim = StarAnim.Get()) anim->Play(std::to_string(stars) + "star");
  }
  const int chapter = store->Chapter;
  // Checkpoints count from 1 and the stored list from 0, so checkpoint 1 is entry 0. Chapter is
  // used as an index as it is.
  const int index = battle->currentCheckpoint - 1;
  if (chapter < 0 || chapter >= static_cast<int>(store->ChapterStars.size())) return stars;
  std::vector<int>& kept = store->ChapterStars[static_cast<size_t>(chapter)].CheckpointStars;
  if (index < 0 || index >= static_cast<int>(kept.size())) return stars;
  // A replay can raise the stored result but not lower it: 2 kept and 3 earned stores 3, 2 kept
  // and 1 earned stays 2.
  if (stars > kept[static_cast<size_t>(index)]) kept[static_cast<size_t>(index)] = stars;
  return stars;
}

void GameOverUIController::OnTapTo() {
  if (tapped_) return;
  // Set before the delay starts, so a second tap cannot schedule a second departure and advance
  // the checkpoint twice.
  tapped_ = true;
  if (UIButton* tap = BtnTapTo.Get()) tap->gameObject()->SetActive(false);
  if (::Animator* anim = Animator.Get()) anim->SetTrigger("down");
  const Ref<GameOverUIController> self(this);
  DelayedCalls::After(this, kLeaveAfterSeconds, [self] {
    GameOverUIController* panel = self.Get();
    // Looked up when the delay ends, since the battle present at the tap may be gone by then.
    GameplayController* battle = GameplayController::Existing();
    if (panel == nullptr || battle == nullptr) return;
    if (panel->GameOver) {
      battle->ReloadScene();
      return;
    }
    battle->OnNextCheckPoint();
    panel->gameObject()->SetActive(false);
  });
}

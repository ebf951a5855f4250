#include "battle/Shooter.h"

#include "battle/GameOverScreen.h"
#include "battle/GameplayController.h"
#include "battle/ReviveOffer.h"
#include "battle/enemies/BossController.h"
#include "battle/enemies/SpawnPointController.h"
#include "state/SceneSeam.h"

void Shooter::ShowRetryPanel() {
  SpawnPointController::Instance()->StopAll();
  CancelRetryPanel();
  retryPanel_ = StartRoutine(IShowRetryPanel());
}

void Shooter::CancelRetryPanel() {
  if (retryPanel_) StopRoutine(retryPanel_);
  retryPanel_ = {};
}

Routine Shooter::IShowRetryPanel() {
  co_await WaitSeconds(kRetryPanelSeconds);
  retryPanel_ = {};
  GameplayController* battle = GameplayController::Instance();
  if (battle->showRevive) {
    if (GameOverScreen* result = battle->result.Get()) result->SetupEvent(true);
  } else {
    if (ReviveOffer* offer = battle->revive.Get()) offer->SetupData();
    battle->showRevive = true;
  }
}

void Shooter::OnRetryButton() {
  if (BossController* boss = SpawnPointController::Instance()->CurrentBoss.Get()) boss->StopAll();
  // Like every other way back, the record is saved before the scene goes.
  GameplayController::Instance()->LoadMainMenu();
}

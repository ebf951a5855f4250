/*
 * Reloads the active scene behind an overlay with an animated text and a progress bar.
 * LoadingMainMenu opens the overlay and starts two independent loops: StepLoadingText, which
 * re-arms itself by delayed call, and the routine IReloadScene, which settles the battle and the
 * store before it loads. isReloadingScene keeps a second call from starting either loop twice.
 */
#include "ui/LoadingUIController.h"

#include "battle/GameplayController.h"
#include "battle/enemies/BossController.h"
#include "battle/enemies/SpawnPointController.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"
#include "state/DataManager.h"

namespace {
// Three dots, each with a blank after it: then the text starts over.
constexpr const char* kAllDots = ". . . . ";
}  // namespace

void LoadingUIController::Bind(ScreenBinder& bind) {
  bind.Widget("Loading/Bar/ProgressBar", ProgressBar);
  bind.Widget("Loading/Txt", Txt);
}

void LoadingUIController::LoadingMainMenu() {
  if (isReloadingScene) return;
  OnOpen();
  isReloadingScene = true;
  DelayedCalls::Kill(TLoadingText);
  StepLoadingText();
  StartRoutine(IReloadScene());
}

void LoadingUIController::StepLoadingText() {
  if (Text* t = Txt.Get()) t->SetText(load + dots);
  dots += ". ";
  // The four-dot string is cleared before it is ever shown, so the text cycles through zero, one,
  // two and three dots, 0.8 seconds a round.
  if (dots == kAllDots) dots.clear();
  const Ref<LoadingUIController> self(this);
  TLoadingText = DelayedCalls::After(this, kDotSeconds, [self] {
    if (LoadingUIController* overlay = self.Get()) overlay->StepLoadingText();
  });
}

Routine LoadingUIController::IReloadScene() {
  // A paused battle (time scale 0) must not carry its pause into the menu.
  Time::SetTimeScale(1);
  if (GameplayController* battle = GameplayController::Existing()) battle->isIngame = false;
  DataManager* store = DataManager::Existing();
  if (store != nullptr) store->FirstTime = false;
  co_await NextFrame();
  if (store != nullptr) store->Save();
  // The boss is stopped before the load is requested, not while it runs.
  if (SpawnPointController* spawner = SpawnPointController::Existing()) {
    if (BossController* boss = spawner->CurrentBoss.Get()) boss->StopAll();
  }
  const std::shared_ptr<AsyncOperation> loading = SceneManager::LoadSceneAsync(SceneManager::GetActiveScene()->name());
  while (loading && !loading->isDone()) {
    if (Image* bar = ProgressBar.Get()) bar->SetFillAmount(loading->progress());
    co_await NextFrame();
  }
}

#include "services/SplashLoader.h"

#include <utility>

#include "platform/core/AsyncOperation.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/DatasetCopies.h"
#include "services/GamePlayResource.h"

void SplashLoader::Start() { StartRoutine(IWait()); }

Routine SplashLoader::IWait() {
  tip_ = TxtTips[static_cast<size_t>(Random::Range(0, static_cast<int>(TxtTips.size())))];
  ShowTip();
  SetFill(0);
  ShowLabel();
  TLoadingText = DelayedCalls::After(this, 0.2, [this] { LoadingText(); });
  co_await NextFrame();

  for (bool first = true;; first = false) {
    if (!first) {
      if (fill_ < 0.3f) SetFill(fill_ + 0.006f);
      timeLoad += Time::deltaTime();
      // The limit is tested before the flag: a tie goes to the stored copies.
      if (timeLoad >= kWaitSeconds) {
        LoadScene(true);
        co_return;
      }
    }
    const GamePlayResource* hub = GamePlayResource::Existing();
    if (hub != nullptr && hub->dataLoaded()) {
      LoadScene(false);
      co_return;
    }
    co_await NextFrame();
  }
}

void SplashLoader::LoadingText() {
  ShowLabel();
  dots += ". ";
  if (dots == ". . . . ") dots.clear();
  ShowLabel();
  DelayedCalls::Kill(TLoadingText);
  TLoadingText = DelayedCalls::After(this, 0.2, [this] { LoadingText(); });
}

void SplashLoader::LoadScene(bool useStoredCopies) {
  StopAllRoutines();
  StartRoutine(ILoadScene(useStoredCopies));
}

Routine SplashLoader::ILoadScene(bool useStoredCopies) {
  load = "Loading resources";
  ShowLabel();  // at once: the scene load may well be over before the next dot
  SetFill(0.3f);

  GamePlayResource* hub = GamePlayResource::Existing();
  if (hub == nullptr) {
    Log::Error("Loading: no configuration hub; the main scene starts without datasets");
  } else {
    DatasetSelectionResult chosen =
        useStoredCopies ? DatasetCopies::UseStoredCopies() : DatasetCopies::UseFetchedTexts(hub->fetchedTexts());
    static_cast<Datasets&>(*hub) = std::move(chosen.datasets);
  }

  const std::shared_ptr<AsyncOperation> operation = SceneManager::LoadSceneAsync("Gameplay");
  while (!operation->isDone()) {
    SetFill(0.3f + 0.7f * operation->progress());
    co_await NextFrame();
  }
  SetFill(1);
  Object::Destroy(this);
}

// The widgets belong to the loading scene and are gone once the main scene is in; the
// values are kept all the same.
void SplashLoader::ShowLabel() {
  label_ = load + dots;
  if (Text* text = Txt.Get()) text->SetText(label_);
}

void SplashLoader::ShowTip() {
  if (Text* text = TxtTip.Get()) text->SetText(tip_);
}

void SplashLoader::SetFill(float fill) {
  fill_ = fill;
  if (Image* bar = ProgressBar.Get()) bar->SetFillAmount(fill);
}

#pragma once
// The overlay that covers the screen while the main scene reloads, which is how every
// battle ends: the time runs again, the battle is left, and a frame later the record is
// saved before the scene is loaded again, its progress on the bar. A second call during a
// reload does nothing.
#include <memory>
#include <string>

#include "battle/LoadingOverlay.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Routine.h"
#include "ui/GameScreen.h"

class AsyncOperation;
class Image;
class Text;

class LoadingUIController : public GameScreen, public LoadingOverlay {
 public:
  static constexpr const char* kLayout = "loading_overlay";
  static constexpr double kDotSeconds = 0.2;

  Ref<Image> ProgressBar;
  Ref<Text> Txt;
  bool isReloadingScene = false;
  std::string load = "Loading";
  std::string dots;
  DelayedCallHandle TLoadingText;

  void LoadingMainMenu() override;
  bool OpenWhenLoaded() const override { return false; }

  void VisitRefs(RefVisitor& v) override { v(ProgressBar), v(Txt); }
  // The original's text animation is not the copy's.
  void OnCloned(const CloneMap& /*map*/) override { TLoadingText = {}; }

 protected:
  void Bind(ScreenBinder& bind) override;

 private:
  void StepLoadingText();
  Routine IReloadScene();
};

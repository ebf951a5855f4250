#pragma once
// The loading screen's view ("loading"): the bar and the two texts the splash loader fills.
// The loader itself lives on the hub's object, which outlives the screen.
#include "platform/core/Ref.h"
#include "platform/ui/ScreenController.h"

class Image;
class Text;

class LoadingScreen : public ScreenController {
 public:
  static constexpr const char* kLayout = "loading";

  Ref<Image> ProgressBar;
  Ref<Text> Txt;
  Ref<Text> TxtTip;

 protected:
  void Bind(ScreenBinder& bind) override;
  bool ReceivesFrameCallbacks() const override { return false; }
};

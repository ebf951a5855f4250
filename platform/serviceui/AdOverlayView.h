#pragma once
// What the player sees of the ad networks: a full-screen ad sheet over everything (its own
// countdown, a close button only while the network allows it, a progress line) and the
// banner strip along the bottom edge. It is drawn in a plain "system" look on purpose, so
// an ad can never be taken for part of the game. The sheet catches every tap while shown;
// the banner catches only the taps on its own strip.
//
// Loaded with Screens::Load (layout "ad_overlay"), then Attached as the presenter of the
// running ad networks; Detach (or destruction) takes it off again.
#include <string>

#include "platform/core/Ref.h"
#include "platform/services/AdOverlayPresenter.h"
#include "platform/ui/ScreenController.h"

class GameObject;
class Image;
class Text;

// Without every one of its widgets (IsBound false) the view shows nothing.
class AdOverlayView : public ScreenController, public AdOverlayPresenter {
 public:
  static constexpr const char* kLayout = "ad_overlay";

  void Attach();
  void Detach();

  void Show(AdFormat kind, const std::string& networkName, double secondsLeft, bool canClose) override;
  void Hide() override;
  void ShowBanner(const std::string& networkName) override;
  void HideBanner() override;

  bool IsShowing() const;
  bool IsBannerShown() const;

  // "Reward in 12s" for a rewarded video, "4s" for an interstitial: whole seconds, rounded up.
  static std::string TimerText(AdFormat kind, double secondsLeft);

 protected:
  void Bind(ScreenBinder& bind) override;
  void ConnectButton(GameObject& button, std::function<void()> action) override;
  void OnDestroy() override;
  bool ReceivesFrameCallbacks() const override { return false; }

 private:
  // The close button: whichever network is on screen decides whether the press ends the ad.
  void OnPressClose();
  // Every widget is still there (they go with this object, but a stray Destroy must not crash).
  bool Alive() const;
  void Begin(AdFormat kind, const std::string& networkName, double secondsLeft);

  bool attached_ = false;
  Ref<GameObject> overlay_;
  Ref<GameObject> closeButton_;
  Ref<Text> closeLabel_;
  Ref<Text> timer_;
  Ref<Text> network_;
  Ref<Text> hint_;
  Ref<Image> progress_;
  Ref<GameObject> banner_;
  Ref<Text> bannerNetwork_;

  // The ad on the sheet: its kind, network and length (the longest time left it was shown with).
  bool showing_ = false;
  AdFormat kind_ = AdFormat::Interstitial;
  std::string networkName_;
  double length_ = 0;
};

#pragma once
// What the player sees of the ad networks: a full-screen ad sheet over everything (its own
// countdown, a close button only while the network allows it, a progress line) and the
// banner strip along the bottom edge. It is drawn in a plain "system" look on purpose, so
// an ad can never be taken for part of the game. The sheet catches every tap while shown;
// the banner catches only the taps on its own strip.
//
// Bind it to the widgets of the "ad_overlay" layout, then Attach it as the presenter of the
// running ad networks; Detach (or destruction) takes it off again.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/AdOverlayPresenter.h"

class GameObject;
class Image;
class Text;

class AdOverlayView : public Component, public AdOverlayPresenter {
 public:
  static constexpr const char* kLayout = "ad_overlay";

  // Finds the widgets below the layout's root; false (logged) when one is missing, and the
  // view then shows nothing.
  bool Bind(GameObject* layoutRoot);
  bool IsBound() const { return bound_; }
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
  void OnDestroy() override;
  bool ReceivesFrameCallbacks() const override { return false; }

 private:
  // Every widget is still there (they go with this object, but a stray Destroy must not crash).
  bool Alive() const;
  void Begin(AdFormat kind, const std::string& networkName, double secondsLeft);

  bool bound_ = false;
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

/*
 * Shows the ad sheet and the banner as the ad networks direct. Bind finds the widgets and hides
 * both parts, and Attach registers the view as the networks' presenter. Show then works out
 * whether it faces a new ad, has Begin set the fixed labels if so, and refreshes the countdown,
 * progress and close button on each call. A close press goes back to the networks instead of
 * hiding the sheet here.
 */
#include "platform/serviceui/AdOverlayView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/serviceui/SystemButton.h"
#include "platform/services/AdNetworks.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"

void AdOverlayView::Bind(ScreenBinder& bind) {
  bind.Widget("AdOverlay", overlay_);
  bind.Widget("AdOverlay/btnClose", closeButton_);
  bind.Widget("AdOverlay/btnClose/Text", closeLabel_);
  bind.Widget("AdOverlay/TxtTimer", timer_);
  bind.Widget("AdOverlay/TxtNetwork", network_);
  bind.Widget("AdOverlay/TxtHint", hint_);
  bind.Widget("AdOverlay/Progress/Fill", progress_);
  bind.Widget("AdBanner", banner_);
  bind.Widget("AdBanner/TxtNetwork", bannerNetwork_);
  bind.Button("AdOverlay/btnClose", &AdOverlayView::OnPressClose);
  // Returns before the widgets are used, since some of them may not have been found.
  if (!bind.ok()) {
    Log::Error("Ad overlay: the ad screen is incomplete; ads run without being shown");
    return;
  }
  overlay_->SetActive(false);
  banner_->SetActive(false);
}

void AdOverlayView::ConnectButton(GameObject& button, std::function<void()> action) {
  SystemButton::On(button).onClick = std::move(action);
}

void AdOverlayView::OnPressClose() {
  // Get would start new services if none were running, so a late press has to be dropped here.
  if (Services::Running()) Services::Get().Ads().PressClose();
}

void AdOverlayView::Attach() {
  Services::Get().Ads().SetPresenter(this);
  attached_ = true;
}

void AdOverlayView::Detach() {
  // OnDestroy calls this again after an explicit Detach; without the flag, that second call could
  // take off a presenter registered in the meantime.
  if (!attached_) return;
  attached_ = false;
  // Services that are already shut down hold no presenter any more (and must not be restarted).
  if (Services::Running()) Services::Get().Ads().SetPresenter(nullptr);
}

void AdOverlayView::OnDestroy() { Detach(); }

// With 11.2 seconds left a rewarded video reads "Reward in 12s", and an interstitial with 3.5 left
// reads "4s". Negative times count as 0 and read 0s.
std::string AdOverlayView::TimerText(AdFormat kind, double secondsLeft) {
  // Rounded up, so the last second reads 1s and never 0s while the ad is still on; the small
  // allowance keeps 15.000001 at 15.
  const double whole = std::ceil(std::max(0.0, secondsLeft) - 1e-6);
  const std::string seconds = std::to_string(static_cast<long long>(std::max(0.0, whole))) + "s";
  return kind == AdFormat::RewardedVideo ? "Reward in " + seconds : seconds;
}

void AdOverlayView::Begin(AdFormat kind, const std::string& networkName, double secondsLeft) {
  showing_ = true;
  kind_ = kind;
  networkName_ = networkName;
  length_ = secondsLeft;
  network_->SetText(networkName);
  const bool rewarded = kind == AdFormat::RewardedVideo;
  // Leaving a rewarded video early costs the reward, so its button says what it does.
  closeLabel_->SetText(rewarded ? "Skip" : "Close");
  hint_->SetText(rewarded ? "Watch to the end to get your reward" : "");
  overlay_->SetActive(true);
}

bool AdOverlayView::Alive() const {
  return IsBound() && overlay_ && closeButton_ && closeLabel_ && timer_ && network_ && hint_ && progress_ && banner_ &&
         bannerNetwork_;
}

void AdOverlayView::Show(AdFormat kind, const std::string& networkName, double secondsLeft, bool canClose) {
  if (!Alive()) return;
  // Repeated calls for the same ad skip Begin. Two ads of the same kind and network are told apart
  // only by a Hide between them, or by the sheet having been switched off.
  if (!showing_ || !overlay_->activeSelf() || kind != kind_ || networkName != networkName_)
    Begin(kind, networkName, secondsLeft);
  length_ = std::max(length_, secondsLeft);
  timer_->SetText(TimerText(kind, secondsLeft));
  // First shown with 5 seconds left, an ad at 4 seconds gives 1 - 4/5 = 0.2 of the line. A length
  // of 0 counts as fully watched, which avoids dividing by zero.
  const float watched = length_ > 0 ? static_cast<float>(1.0 - secondsLeft / length_) : 1.0f;
  progress_->SetFillAmount(std::clamp(watched, 0.0f, 1.0f));
  if (closeButton_->activeSelf() != canClose) closeButton_->SetActive(canClose);
}

void AdOverlayView::Hide() {
  // Cleared even when the widgets are gone, so the next Show that can draw starts a new ad.
  showing_ = false;
  if (Alive()) overlay_->SetActive(false);
}

void AdOverlayView::ShowBanner(const std::string& networkName) {
  if (!Alive()) return;
  bannerNetwork_->SetText(networkName);
  banner_->SetActive(true);
}

void AdOverlayView::HideBanner() {
  if (Alive()) banner_->SetActive(false);
}

bool AdOverlayView::IsShowing() const { return Alive() && overlay_->activeInHierarchy(); }

bool AdOverlayView::IsBannerShown() const { return Alive() && banner_->activeInHierarchy(); }

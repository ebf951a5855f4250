#pragma once
// A simulated ad network with the behaviour the game's ads facade relies on: load, is
// ready, show, the banner at the bottom, and reports on the main thread on a later frame.
// A shown ad is a state with its own timer on the run clock (paused while frames stop,
// since each frame adds at most Time::maximumDeltaTime) and a close button; it closes by
// itself at its end. A rewarded video pays (RewardEarned) only when it reaches its end;
// closed early it finishes as Skipped. Fill, load delay and lengths come from the
// settings; whether a load fills is drawn from a stream of the run's seed, so build the
// networks after the seed is set.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/services/AdEvent.h"
#include "platform/services/AdFormat.h"
#include "platform/services/AdOverlayPresenter.h"
#include "platform/services/ServiceSettings.h"
#include "platform/sys/Random.h"

class AdNetwork {
 public:
  using Listener = std::function<void(const AdEvent&)>;

  // What networks of one game share: the screen (one ad at a time), the presenter, and an
  // outcome forced on whichever of them shows next.
  struct Shared {
    bool screenBusy = false;
    AdOverlayPresenter* presenter = nullptr;
    std::optional<AdOutcome> nextShowOutcome;
  };

  // A network that loads by itself starts loading at Initialize, loads again after each
  // show and retries retrySeconds after a miss; the other loads only when asked.
  AdNetwork(ServiceSettings::AdNetworkValues settings, bool hasBanner, bool loadsByItself, uint64_t randomSalt,
            std::shared_ptr<Shared> shared = nullptr);

  const std::string& Name() const { return settings_.name; }
  const std::string& AppId() const { return settings_.appId; }
  const std::string& UnitId(AdFormat format) const;
  bool HasBanner() const { return hasBanner_; }

  void Initialize();
  bool IsInitialized() const { return initialized_; }
  void SetListener(Listener listener) { listener_ = std::move(listener); }
  void SetPresenter(AdOverlayPresenter* presenter) { shared_->presenter = presenter; }

  // A banner that is loading or loaded shows as soon as it can.
  void Load(AdFormat format);
  bool IsReady(AdFormat format) const;
  // False when nothing could start (not ready, another ad on screen, no banners here). A
  // forced failure counts as started: FailedToShow and Finished(Failed) follow, no Closed.
  bool Show(AdFormat format);
  void HideBanner();
  bool IsBannerVisible() const { return bannerVisible_; }

  bool IsShowing() const { return showing_.has_value(); }
  // The overlay's close button.
  void Close();
  void SetNextOutcome(AdOutcome outcome);

  // Main thread, once per frame.
  void PumpFrame();

 private:
  enum class SlotState { Empty, Loading, Ready, Failed };
  struct Slot {
    SlotState state = SlotState::Empty;
    double dueSeconds = 0;     // when a load resolves
    double reloadSeconds = -1; // when a network that loads by itself tries again
  };
  struct Showing {
    AdFormat format = AdFormat::Interstitial;
    double length = 0;
    double elapsed = 0;
    bool skipAtOnce = false;
  };

  Slot& SlotOf(AdFormat format) { return slots_[static_cast<size_t>(format)]; }
  const Slot& SlotOf(AdFormat format) const { return slots_[static_cast<size_t>(format)]; }
  AdEvent Event(AdEvent::Type type, AdFormat format, std::string message = {}) const;
  void Post(AdEvent event);
  void ResolveLoad(AdFormat format);
  bool CanClose() const;
  void Present();
  void EndShow(AdEvent::Finish how);

  ServiceSettings::AdNetworkValues settings_;
  bool hasBanner_;
  bool loadsByItself_;
  std::shared_ptr<Shared> shared_;
  RandomStream random_;
  Listener listener_;
  bool initialized_ = false;
  std::array<Slot, 3> slots_{};
  std::set<AdFormat> noFillNext_;
  std::optional<AdOutcome> nextShowOutcome_;
  std::optional<Showing> showing_;
  double lastPumpSeconds_ = 0;
  bool bannerWanted_ = false;
  bool bannerVisible_ = false;
};

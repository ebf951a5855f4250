/*
 * Simulates an ad network as one load slot per format plus at most one full-screen ad being shown.
 * Load only sets a due time; PumpFrame later resolves it, advances the running ad and ends it.
 * Show consumes a ready slot and claims the shared screen flag, which EndShow releases. Results
 * reach the listener through Post, which defers them to the main thread queue. Initialize must
 * come before loading or showing, and without regular PumpFrame calls no load or show finishes.
 */
#include "platform/services/AdNetwork.h"

#include <algorithm>

#include "platform/core/MainThread.h"
#include "platform/core/Time.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Log.h"

namespace {
// PumpFrame walks this order, so loads falling due in the same frame take their random draws in
// it.
constexpr std::array<AdFormat, 3> kFormats = {AdFormat::Banner, AdFormat::Interstitial, AdFormat::RewardedVideo};
}

AdNetwork::AdNetwork(ServiceSettings::AdNetworkValues settings, bool hasBanner, bool loadsByItself, uint64_t randomSalt,
                     std::shared_ptr<Shared> shared)
    : settings_(std::move(settings)),
      hasBanner_(hasBanner),
      loadsByItself_(loadsByItself),
      shared_(shared ? std::move(shared) : std::make_shared<Shared>()),
      random_(Random::MakeStream(randomSalt)),
      lastPumpSeconds_(Clock::SinceStart()) {}

const std::string& AdNetwork::UnitId(AdFormat format) const {
  switch (format) {
    case AdFormat::Banner: return settings_.bannerUnit;
    case AdFormat::Interstitial: return settings_.interstitialUnit;
    default: return settings_.rewardedUnit;
  }
}

AdEvent AdNetwork::Event(AdEvent::Type type, AdFormat format, std::string message) const {
  AdEvent e;
  e.type = type;
  e.format = format;
  e.network = settings_.name;
  e.unitId = UnitId(format);
  e.message = std::move(message);
  return e;
}

// The listener is copied when the event is posted, so replacing it later does not redirect events
// already queued.
void AdNetwork::Post(AdEvent event) {
  Log::Info(Log::Line("Ads ", settings_.name, ": ", AdFormatName(event.format), " ", AdEventTypeName(event.type),
                      event.message.empty() ? "" : ": ", event.message));
  MainThread::Post([listener = listener_, event = std::move(event)] {
    if (listener) listener(event);
  });
}

void AdNetwork::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  Log::Info(Log::Line("Ads ", settings_.name, ": initialised"));
  if (loadsByItself_) {
    Load(AdFormat::Interstitial);
    Load(AdFormat::RewardedVideo);
  }
}

// Calling this again restarts the slot: a load under way gets a new due time, and an ad held ready
// is given up until the new load resolves. With a delay of 2 seconds, a call at 10 falls due at
// 12.
void AdNetwork::Load(AdFormat format) {
  if (!initialized_) {
    Post(Event(AdEvent::Type::FailedToLoad, format, "the network is not initialised"));
    return;
  }
  if (format == AdFormat::Banner) {
    if (!hasBanner_) {
      Post(Event(AdEvent::Type::FailedToLoad, format, "this network has no banners"));
      return;
    }
    bannerWanted_ = true;
  }
  Slot& slot = SlotOf(format);
  slot.state = SlotState::Loading;
  slot.dueSeconds = Clock::SinceStart() + settings_.loadDelaySeconds;
  slot.reloadSeconds = -1;
}

bool AdNetwork::IsReady(AdFormat format) const { return initialized_ && SlotOf(format).state == SlotState::Ready; }

void AdNetwork::ResolveLoad(AdFormat format) {
  Slot& slot = SlotOf(format);
  const bool forcedMiss = noFillNext_.erase(format) > 0;
  // The draw happens for every load, so a forced miss does not shift later draws.
  const bool filled = random_.Value() < settings_.fill || settings_.fill >= 1.0;
  if (filled && !forcedMiss) {
    slot.state = SlotState::Ready;
    Post(Event(AdEvent::Type::Loaded, format));
    if (format == AdFormat::Banner && bannerWanted_ && !bannerVisible_) {
      bannerVisible_ = true;
      if (shared_->presenter != nullptr) shared_->presenter->ShowBanner(settings_.name);
    }
    return;
  }
  slot.state = SlotState::Failed;
  Post(Event(AdEvent::Type::FailedToLoad, format, "No fill"));
  if (loadsByItself_) slot.reloadSeconds = Clock::SinceStart() + settings_.retrySeconds;
}

bool AdNetwork::Show(AdFormat format) {
  if (!initialized_) {
    Log::Warning(Log::Line("Ads ", settings_.name, ": show asked for before initialisation"));
    return false;
  }
  // True here can mean that the banner is only loading. bannerWanted_ remembers the request, and
  // ResolveLoad puts the banner up once the slot fills.
  if (format == AdFormat::Banner) {
    if (!hasBanner_) return false;
    bannerWanted_ = true;
    const Slot& slot = SlotOf(format);
    if (slot.state == SlotState::Ready) {
      if (!bannerVisible_ && shared_->presenter != nullptr) shared_->presenter->ShowBanner(settings_.name);
      bannerVisible_ = true;
    } else if (slot.state != SlotState::Loading) {
      Load(format);
    }
    return true;
  }
  Slot& slot = SlotOf(format);
  if (slot.state != SlotState::Ready) return false;
  if (shared_->screenBusy) {
    Log::Warning(Log::Line("Ads ", settings_.name, ": another ad is on screen"));
    return false;
  }
  // The ad is spent from here on, even if a forced failure follows.
  slot.state = SlotState::Empty;

  // An outcome set on this network goes before the shared one, which then stays for a later show.
  // Each is cleared as it is taken, so it affects a single show.
  std::optional<AdOutcome> outcome = nextShowOutcome_;
  nextShowOutcome_.reset();
  if (!outcome) {
    outcome = shared_->nextShowOutcome;
    shared_->nextShowOutcome.reset();
  }
  if (outcome == AdOutcome::Fail) {
    Post(Event(AdEvent::Type::FailedToShow, format, "the ad could not be shown"));
    AdEvent finished = Event(AdEvent::Type::Finished, format);
    finished.finish = AdEvent::Finish::Failed;
    Post(finished);
    if (loadsByItself_) Load(format);
    return true;
  }
  Showing showing;
  showing.format = format;
  showing.length = format == AdFormat::RewardedVideo ? settings_.rewardedSeconds : settings_.interstitialSeconds;
  showing.skipAtOnce = outcome == AdOutcome::Skip;
  showing_ = showing;
  shared_->screenBusy = true;
  // Restarts the time base so that the first PumpFrame counts only time since the ad opened, not
  // since the previous frame.
  lastPumpSeconds_ = Clock::SinceStart();
  Post(Event(AdEvent::Type::Opened, format));
  Present();
  return true;
}

// Dropping the wish also keeps a load still under way from putting the banner up. The slot stays
// as it is, so a ready banner returns at the next Show without loading.
void AdNetwork::HideBanner() {
  bannerWanted_ = false;
  if (!bannerVisible_) return;
  bannerVisible_ = false;
  if (shared_->presenter != nullptr) shared_->presenter->HideBanner();
}

// The small tolerance here and in the other time checks absorbs rounding from adding up frame
// times, which could otherwise delay a change by a frame.
bool AdNetwork::CanClose() const {
  if (!showing_) return false;
  // Leaving a rewarded video is always possible; it only costs the reward.
  return showing_->format == AdFormat::RewardedVideo || showing_->elapsed + 1e-9 >= settings_.interstitialCloseAfterSeconds;
}

void AdNetwork::Present() {
  if (!showing_ || shared_->presenter == nullptr) return;
  shared_->presenter->Show(showing_->format, settings_.name, std::max(0.0, showing_->length - showing_->elapsed),
                           CanClose());
}

void AdNetwork::Close() {
  if (!showing_) return;
  if (!CanClose()) {
    Log::Info(Log::Line("Ads ", settings_.name, ": the close button is not available yet"));
    return;
  }
  EndShow(showing_->elapsed + 1e-9 >= showing_->length ? AdEvent::Finish::Completed : AdEvent::Finish::Skipped);
}

// Needs a running ad, since showing_ is read without a check. Listeners receive RewardEarned, if
// any, then Finished, then Closed. The screen is freed before the next load begins.
void AdNetwork::EndShow(AdEvent::Finish how) {
  const AdFormat format = showing_->format;
  if (how == AdEvent::Finish::Completed && format == AdFormat::RewardedVideo) {
    AdEvent reward = Event(AdEvent::Type::RewardEarned, format);
    reward.rewardName = settings_.rewardName;
    reward.rewardAmount = settings_.rewardAmount;
    Post(reward);
  }
  AdEvent finished = Event(AdEvent::Type::Finished, format);
  finished.finish = how;
  Post(finished);
  Post(Event(AdEvent::Type::Closed, format));
  showing_.reset();
  shared_->screenBusy = false;
  if (shared_->presenter != nullptr) shared_->presenter->Hide();
  if (loadsByItself_) Load(format);
}

void AdNetwork::SetNextOutcome(AdOutcome outcome) {
  if (outcome != AdOutcome::NoFill) {
    nextShowOutcome_ = outcome;
    return;
  }
  // The mark waits for the next load to resolve, so it also catches one already under way. Marking
  // twice still costs one miss, and a banner already visible stays up.
  for (AdFormat format : kFormats) {
    if (format == AdFormat::Banner && !hasBanner_) continue;
    noFillNext_.insert(format);
    Slot& slot = SlotOf(format);
    // Ads held ready expire, so the next request really finds nothing.
    if (format != AdFormat::Banner && slot.state == SlotState::Ready) {
      slot.state = SlotState::Empty;
      if (loadsByItself_) Load(format);
    }
  }
}

void AdNetwork::PumpFrame() {
  const double now = Clock::SinceStart();
  for (AdFormat format : kFormats) {
    Slot& slot = SlotOf(format);
    if (slot.state == SlotState::Loading && now + 1e-9 >= slot.dueSeconds) {
      ResolveLoad(format);
    } else if (loadsByItself_ && slot.state == SlotState::Failed && slot.reloadSeconds >= 0 &&
               now + 1e-9 >= slot.reloadSeconds) {
      Load(format);
    }
  }
  if (showing_) {
    // The clamp keeps a stall from using up the ad: with a maximum step of 0.1, a 5 second gap
    // adds only 0.1.
    showing_->elapsed += std::clamp(now - lastPumpSeconds_, 0.0, static_cast<double>(Time::maximumDeltaTime));
    // A forced skip therefore ends on the first pump after Show, once Opened has been posted.
    if (showing_->skipAtOnce)
      EndShow(AdEvent::Finish::Skipped);
    else if (showing_->elapsed + 1e-9 >= showing_->length)
      EndShow(AdEvent::Finish::Completed);
    else
      Present();
  }
  lastPumpSeconds_ = now;
}

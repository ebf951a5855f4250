/*
 * Runs a primary and a secondary ad network frame by frame and checks their reports, the overlay
 * calls and the timing. Build makes both networks from settings_ and registers PumpFrame as a
 * pump, so a test has to change the settings before it calls Build. After that the tests issue
 * Load and Show, advance frames, and read the results from two recorders: one EventLog shared by
 * both networks, and a FakeOverlay that stands in for the drawing side.
 */
#include <thread>

#include "platform/services/AdNetworks.h"
#include "ServicesTestSupport.h"

namespace {
// The frame number and thread are sampled when the listener is called, not when the event arose,
// so they show how the report was delivered.
struct Received {
  AdEvent event;
  long long frame = 0;
  bool onMainThread = false;
};

// Collects the reports of one or more networks.
struct EventLog {
  std::vector<Received> events;

  // The callback keeps a pointer to this log. Several networks can therefore share one log, but
  // the log must stay in place for as long as the callback may be called.
  AdNetwork::Listener Listener() {
    return [this](const AdEvent& e) { events.push_back({e, Time::frameCount(), MainThread::IsMainThread()}); };
  }
  std::vector<AdEvent::Type> Types() const {
    std::vector<AdEvent::Type> out;
    for (const auto& r : events) out.push_back(r.event.type);
    return out;
  }
  // Searches from the newest report backwards and gives nullptr if there is none. The pointer goes
  // into the vector, so the next report or a Clear can make it invalid.
  const AdEvent* Last(AdEvent::Type type) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->event.type == type) return &it->event;
    return nullptr;
  }
  bool Has(AdEvent::Type type) const { return Last(type) != nullptr; }
  void Clear() { events.clear(); }
};

// Records what the overlay would draw.
struct FakeOverlay : AdOverlayPresenter {
  struct Shown {
    AdFormat kind;
    std::string network;
    double secondsLeft;
    bool canClose;
  };
  // One entry per Show call, so front() is how the ad opened and back() is its latest state.
  std::vector<Shown> shows;
  // A count rather than a flag, so that a test can tell one Hide from a repeated one.
  int hides = 0;
  bool banner = false;
  std::string bannerNetwork;

  void Show(AdFormat kind, const std::string& network, double secondsLeft, bool canClose) override {
    shows.push_back({kind, network, secondsLeft, canClose});
  }
  void Hide() override { ++hides; }
  void ShowBanner(const std::string& network) override {
    banner = true;
    bannerNetwork = network;
  }
  void HideBanner() override { banner = false; }
};

using Type = AdEvent::Type;
}  // namespace

class AdNetworkTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    settings_.primaryAds.name = "Primary";
    settings_.primaryAds.appId = "app-1";
    settings_.primaryAds.bannerUnit = "banner-1";
    settings_.primaryAds.interstitialUnit = "inter-1";
    settings_.primaryAds.rewardedUnit = "reward-1";
    settings_.primaryAds.loadDelaySeconds = 0.5;
    settings_.primaryAds.interstitialSeconds = 5;
    settings_.primaryAds.interstitialCloseAfterSeconds = 2;
    settings_.primaryAds.rewardedSeconds = 10;
    settings_.primaryAds.rewardName = "coins";
    settings_.primaryAds.rewardAmount = 3;
    // Copied only after the primary settings are complete. The app id, banner unit, load delay,
    // durations and reward stay equal for both networks; the lines below change the rest.
    settings_.secondaryAds = settings_.primaryAds;
    settings_.secondaryAds.name = "Secondary";
    settings_.secondaryAds.interstitialUnit = "video";
    settings_.secondaryAds.rewardedUnit = "rewardedVideo";
    settings_.secondaryAds.retrySeconds = 20;
  }

  // The pump looks up ads_ on each call, so after a second Build an old pump would drive the new
  // networks too. Clear the pumps before building again in the same test.
  void Build() {
    ads_ = std::make_unique<AdNetworks>(settings_);
    ads_->SetPresenter(&overlay_);
    ads_->Primary().SetListener(log_.Listener());
    ads_->Secondary().SetListener(log_.Listener());
    AddPump([this] { ads_->PumpFrame(); });
  }

  // Loads the first network's rewarded video and waits for the report.
  void LoadPrimaryRewarded() {
    ads_->Primary().Initialize();
    ads_->Primary().Load(AdFormat::RewardedVideo);
    ASSERT_TRUE(FramesUntil([&] { return log_.Has(Type::Loaded); }));
    // Drops the Loaded report, so what a test reads afterwards starts with its own actions.
    log_.Clear();
  }

  ServiceSettings settings_;
  std::unique_ptr<AdNetworks> ads_;
  FakeOverlay overlay_;
  EventLog log_;
};

TEST_F(AdNetworkTest, LoadReportsOnTheMainThreadOnALaterFrameAfterTheDelay) {
  // With no delay, only the rule that reports wait for a later frame can hold this one back.
  settings_.primaryAds.loadDelaySeconds = 0;
  Build();
  AdNetwork& primary = ads_->Primary();
  primary.Initialize();
  Frame();
  const long long askedAt = Time::frameCount();
  primary.Load(AdFormat::Interstitial);
  // Checked before any frame has run: Load itself must neither make the ad ready nor call the
  // listener.
  EXPECT_FALSE(primary.IsReady(AdFormat::Interstitial));
  EXPECT_TRUE(log_.events.empty());
  ASSERT_TRUE(FramesUntil([&] { return !log_.events.empty(); }, 5));
  ASSERT_EQ(log_.events.size(), 1u);
  EXPECT_EQ(log_.events[0].event.type, Type::Loaded);
  EXPECT_EQ(log_.events[0].event.unitId, "inter-1");
  EXPECT_EQ(log_.events[0].event.network, "Primary");
  EXPECT_TRUE(log_.events[0].onMainThread);
  EXPECT_GT(log_.events[0].frame, askedAt);
  EXPECT_TRUE(primary.IsReady(AdFormat::Interstitial));
}

TEST_F(AdNetworkTest, LoadDelayIsCountedOnTheRunClock) {
  settings_.primaryAds.loadDelaySeconds = 3;
  Build();
  ads_->Primary().Initialize();
  ads_->Primary().Load(AdFormat::RewardedVideo);
  const double start = Clock::SinceStart();
  ASSERT_TRUE(FramesUntil([&] { return ads_->Primary().IsReady(AdFormat::RewardedVideo); }));
  // The small allowance absorbs rounding from adding up frame steps. The next check caps the
  // overshoot at three frames past the 3 seconds.
  EXPECT_GE(Clock::SinceStart() + 1e-6, start + 3.0);
  EXPECT_LT(Clock::SinceStart(), start + 3.0 + 3 * kFrame);
}

TEST_F(AdNetworkTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  // An empty outcome lets the video play normally; otherwise the outcome is set just before the
  // show.
  struct Case {
    const char* name;
    std::optional<AdOutcome> outcome;
    bool pressCloseAfterOneSecond;
    std::vector<Type> expected;
  };
  // The order matters as well: the reward comes before Finished, and Finished before Closed. An ad
  // that fails to show never opened, so it gives Finished without Closed.
  const std::vector<Case> cases = {
      {"watched", std::nullopt, false, {Type::Opened, Type::RewardEarned, Type::Finished, Type::Closed}},
      {"complete", AdOutcome::Complete, false, {Type::Opened, Type::RewardEarned, Type::Finished, Type::Closed}},
      {"skip", AdOutcome::Skip, false, {Type::Opened, Type::Finished, Type::Closed}},
      {"closed early", std::nullopt, true, {Type::Opened, Type::Finished, Type::Closed}},
      {"fail", AdOutcome::Fail, false, {Type::FailedToShow, Type::Finished}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the pump of the previous case before Build adds another; otherwise the new networks
    // would be pumped more than once a frame.
    ClearPumps();
    log_.Clear();
    overlay_ = FakeOverlay{};
    Build();
    LoadPrimaryRewarded();
    AdNetwork& primary = ads_->Primary();
    if (c.outcome) primary.SetNextOutcome(*c.outcome);
    const double start = Clock::SinceStart();
    ASSERT_TRUE(primary.Show(AdFormat::RewardedVideo));
    // Showing uses up the loaded ad at once, without waiting for a frame.
    EXPECT_FALSE(primary.IsReady(AdFormat::RewardedVideo));
    bool pressed = false;
    ASSERT_TRUE(FramesUntil([&] {
      // Presses close once, on the first frame at least one second in. The rewarded video lasts 10
      // seconds, so this is well before its end and must not pay.
      if (c.pressCloseAfterOneSecond && !pressed && Clock::SinceStart() >= start + 1.0) {
        ads_->PressClose();
        pressed = true;
      }
      // The ad can stop showing before its reports are delivered, so both are awaited. Finished is
      // accepted as well because the failing case never gives Closed.
      return !primary.IsShowing() && (log_.Has(Type::Closed) || log_.Has(Type::Finished));
    }, 1200));
    // Leaves time for late or repeated reports to arrive before the exact comparison of the list.
    Frames(2);
    EXPECT_EQ(log_.Types(), c.expected);
    for (const auto& r : log_.events) EXPECT_TRUE(r.onMainThread);
    const AdEvent* finished = log_.Last(Type::Finished);
    ASSERT_NE(finished, nullptr);
    if (const AdEvent* reward = log_.Last(Type::RewardEarned)) {
      EXPECT_EQ(reward->rewardName, "coins");
      EXPECT_EQ(reward->rewardAmount, 3);
      EXPECT_EQ(finished->finish, AdEvent::Finish::Completed);
      // It ran its full length on the run clock.
      EXPECT_GE(Clock::SinceStart() + 1e-6, start + 10.0);
    } else if (c.expected.front() == Type::FailedToShow) {
      EXPECT_EQ(finished->finish, AdEvent::Finish::Failed);
      // A failed show must not reach the overlay at all, not even for one frame.
      EXPECT_TRUE(overlay_.shows.empty());
    } else {
      EXPECT_EQ(finished->finish, AdEvent::Finish::Skipped);
    }
    EXPECT_FALSE(ads_->IsShowing());
    // The failing case drew nothing, so only cases that did draw must show exactly one Hide.
    if (!overlay_.shows.empty()) {
      EXPECT_EQ(overlay_.hides, 1);
    }
  }
}

TEST_F(AdNetworkTest, OverlayCountsDownAndOffersCloseOnlyAfterTheInterstitialDelay) {
  Build();
  AdNetwork& primary = ads_->Primary();
  primary.Initialize();
  primary.Load(AdFormat::Interstitial);
  ASSERT_TRUE(FramesUntil([&] { return primary.IsReady(AdFormat::Interstitial); }));
  ASSERT_TRUE(primary.Show(AdFormat::Interstitial));
  ASSERT_FALSE(overlay_.shows.empty());
  EXPECT_EQ(overlay_.shows.front().kind, AdFormat::Interstitial);
  EXPECT_EQ(overlay_.shows.front().network, "Primary");
  // Show calls the overlay straight away, so the first entry has the full 5 seconds before any
  // frame has passed.
  EXPECT_DOUBLE_EQ(overlay_.shows.front().secondsLeft, 5.0);
  EXPECT_FALSE(overlay_.shows.front().canClose);

  Frames(60);  // one second in: the close button is not there yet and is ignored
  ads_->PressClose();
  EXPECT_TRUE(primary.IsShowing());
  EXPECT_NEAR(overlay_.shows.back().secondsLeft, 4.0, 2 * kFrame);
  // Makes 121 frames in all, just over 2 seconds at 60 frames a second, which passes the
  // interstitial's close delay of 2.
  Frames(61);
  EXPECT_TRUE(overlay_.shows.back().canClose);
  ads_->PressClose();
  EXPECT_FALSE(primary.IsShowing());
  EXPECT_EQ(overlay_.hides, 1);
  // PressClose ends the ad and hides the overlay immediately, but the Finished report needs
  // another frame to arrive.
  Frame();
  ASSERT_NE(log_.Last(Type::Finished), nullptr);
  EXPECT_EQ(log_.Last(Type::Finished)->finish, AdEvent::Finish::Skipped);
  // Starts at 1 because each entry is compared with the one before it; the time left may stay
  // equal but never rise.
  for (size_t i = 1; i < overlay_.shows.size(); ++i)
    EXPECT_LE(overlay_.shows[i].secondsLeft, overlay_.shows[i - 1].secondsLeft);
}

TEST_F(AdNetworkTest, AdTimerDoesNotRunWhileFramesStop) {
  Build();
  LoadPrimaryRewarded();
  ASSERT_TRUE(ads_->Primary().Show(AdFormat::RewardedVideo));
  Frame();
  // A long gap between two frames (the game was away) moves the ad by one capped step only.
  Clock::Advance(600);
  Frame();
  EXPECT_TRUE(ads_->Primary().IsShowing());
  // The clock jumped 600 seconds, yet more than 9 of the video's 10 must remain, so the two frames
  // together may use up less than one second.
  EXPECT_GT(overlay_.shows.back().secondsLeft, 9.0);
}

TEST_F(AdNetworkTest, NoFillDropsTheReadyAdAndFailsTheNextLoad) {
  Build();
  LoadPrimaryRewarded();
  AdNetwork& primary = ads_->Primary();
  // Acts before any frame runs: the ad that was already loaded is gone, and Show answers false.
  // The outcome also stays pending for the next Load.
  primary.SetNextOutcome(AdOutcome::NoFill);
  EXPECT_FALSE(primary.IsReady(AdFormat::RewardedVideo));
  EXPECT_FALSE(primary.Show(AdFormat::RewardedVideo));
  primary.Load(AdFormat::RewardedVideo);
  ASSERT_TRUE(FramesUntil([&] { return log_.Has(Type::FailedToLoad); }));
  EXPECT_EQ(log_.Last(Type::FailedToLoad)->message, "No fill");
  EXPECT_FALSE(primary.IsReady(AdFormat::RewardedVideo));
  // Only the next load: the one after fills again.
  primary.Load(AdFormat::RewardedVideo);
  ASSERT_TRUE(FramesUntil([&] { return primary.IsReady(AdFormat::RewardedVideo); }));
}

TEST_F(AdNetworkTest, SecondNetworkLoadsByItselfAndServesWhenTheFirstHasNothing) {
  Build();
  AdNetwork& primary = ads_->Primary();
  AdNetwork& secondary = ads_->Secondary();
  primary.Initialize();
  secondary.Initialize();
  // There is no Load call for this network: Initialize alone starts its loading, for the
  // interstitial as well as the rewarded video.
  ASSERT_TRUE(FramesUntil([&] { return secondary.IsReady(AdFormat::RewardedVideo); }));
  EXPECT_TRUE(secondary.IsReady(AdFormat::Interstitial));
  // It offers no banner even though its settings, copied from the primary, include a banner unit.
  EXPECT_FALSE(secondary.HasBanner());
  EXPECT_FALSE(secondary.Show(AdFormat::Banner));

  primary.SetNextOutcome(AdOutcome::NoFill);
  primary.Load(AdFormat::RewardedVideo);
  ASSERT_TRUE(FramesUntil([&] { return log_.Has(Type::FailedToLoad); }));
  log_.Clear();

  // What the facade does: the first network, else the second.
  ASSERT_FALSE(primary.IsReady(AdFormat::RewardedVideo));
  ASSERT_TRUE(secondary.Show(AdFormat::RewardedVideo));
  EXPECT_FALSE(primary.Show(AdFormat::Interstitial));  // one ad at a time
  ASSERT_TRUE(FramesUntil([&] { return log_.Has(Type::Closed); }, 1200));
  const AdEvent* finished = log_.Last(Type::Finished);
  ASSERT_NE(finished, nullptr);
  // Both networks write to the same log, so the name and unit in the report show which of them
  // served the ad.
  EXPECT_EQ(finished->network, "Secondary");
  EXPECT_EQ(finished->unitId, "rewardedVideo");
  EXPECT_EQ(finished->finish, AdEvent::Finish::Completed);
  EXPECT_EQ(overlay_.shows.back().network, "Secondary");
  // It loads its next one by itself.
  ASSERT_TRUE(FramesUntil([&] { return secondary.IsReady(AdFormat::RewardedVideo); }));
}

TEST_F(AdNetworkTest, SecondNetworkRetriesAfterAMiss) {
  Build();
  AdNetwork& secondary = ads_->Secondary();
  // Set before Initialize so that the network's own first load is the one that misses.
  secondary.SetNextOutcome(AdOutcome::NoFill);
  secondary.Initialize();
  ASSERT_TRUE(FramesUntil([&] { return log_.Has(Type::FailedToLoad); }));
  const double missedAt = Clock::SinceStart();
  // The retry wait of 20 seconds plus the 0.5 second load takes about 1230 frames at 60 a second,
  // so the default wait is raised to 3000.
  ASSERT_TRUE(FramesUntil([&] { return secondary.IsReady(AdFormat::RewardedVideo); }, 3000));
  EXPECT_GE(Clock::SinceStart() + 1e-6, missedAt + 20.0);
}

TEST_F(AdNetworkTest, ScriptOutcomeGoesToWhicheverNetworkShowsNextOnce) {
  Build();
  ads_->Secondary().Initialize();
  ASSERT_TRUE(FramesUntil([&] { return ads_->Secondary().IsReady(AdFormat::RewardedVideo); }));
  // Set on AdNetworks rather than on one network. The first show uses it up, so the second show
  // below plays to the end and pays.
  ads_->SetNextOutcome(AdOutcome::Skip);
  ASSERT_TRUE(ads_->Secondary().Show(AdFormat::RewardedVideo));
  ASSERT_TRUE(FramesUntil([&] { return log_.Has(Type::Closed); }));
  EXPECT_FALSE(log_.Has(Type::RewardEarned));
  // Without this, the Closed report of the skipped show would end the next wait for Closed too
  // early.
  log_.Clear();

  ASSERT_TRUE(FramesUntil([&] { return ads_->Secondary().IsReady(AdFormat::RewardedVideo); }));
  ASSERT_TRUE(ads_->Secondary().Show(AdFormat::RewardedVideo));
  ASSERT_TRUE(FramesUntil([&] { return log_.Has(Type::Closed); }, 1200));
  EXPECT_TRUE(log_.Has(Type::RewardEarned));

  // nofill reaches both networks.
  ads_->Primary().Initialize();
  ads_->Primary().Load(AdFormat::Interstitial);
  ASSERT_TRUE(FramesUntil([&] { return ads_->Primary().IsReady(AdFormat::Interstitial); }));
  ASSERT_TRUE(FramesUntil([&] { return ads_->Secondary().IsReady(AdFormat::Interstitial); }));
  // Unlike Skip, which waits for one show, this drops the ready ads of both networks at once.
  ads_->SetNextOutcome(AdOutcome::NoFill);
  EXPECT_FALSE(ads_->Primary().IsReady(AdFormat::Interstitial));
  EXPECT_FALSE(ads_->Secondary().IsReady(AdFormat::Interstitial));
  EXPECT_FALSE(ads_->Secondary().IsReady(AdFormat::RewardedVideo));
}

TEST_F(AdNetworkTest, BannerShowsAtTheBottomWhenLoadedHidesAndShowsAgain) {
  Build();
  AdNetwork& primary = ads_->Primary();
  primary.Initialize();
  // True here means the request was accepted, not that the banner can be seen; it appears once its
  // load is done.
  ASSERT_TRUE(primary.Show(AdFormat::Banner));  // no banner yet: it is made and loaded
  EXPECT_FALSE(primary.IsBannerVisible());
  ASSERT_TRUE(FramesUntil([&] { return primary.IsBannerVisible(); }));
  EXPECT_TRUE(overlay_.banner);
  EXPECT_EQ(overlay_.bannerNetwork, "Primary");
  // The banner becomes visible before its Loaded report is delivered, so one more frame is run.
  Frame();
  ASSERT_NE(log_.Last(Type::Loaded), nullptr);
  EXPECT_EQ(log_.Last(Type::Loaded)->format, AdFormat::Banner);
  EXPECT_EQ(log_.Last(Type::Loaded)->unitId, "banner-1");
  primary.HideBanner();
  EXPECT_FALSE(primary.IsBannerVisible());
  EXPECT_FALSE(overlay_.banner);
  // Hiding keeps the loaded banner, so this show is visible at once, with no frame in between.
  ASSERT_TRUE(primary.Show(AdFormat::Banner));
  EXPECT_TRUE(primary.IsBannerVisible());
  EXPECT_TRUE(overlay_.banner);
}

TEST_F(AdNetworkTest, NothingLoadsBeforeInitialisation) {
  Build();
  ads_->Primary().Load(AdFormat::RewardedVideo);
  // The refusal arrives as a report like any other, so frames have to pass before the log holds
  // it.
  Frames(2);
  ASSERT_TRUE(log_.Has(Type::FailedToLoad));
  EXPECT_NE(log_.Last(Type::FailedToLoad)->message.find("not initialised"), std::string::npos);
  EXPECT_FALSE(ads_->Primary().Show(AdFormat::RewardedVideo));
}

TEST_F(AdNetworkTest, FillIsDrawnFromTheRunSeed) {
  settings_.primaryAds.fill = 0.5;
  settings_.primaryAds.loadDelaySeconds = 0;
  // Each call builds fresh networks, so the draws start over and the same seed gives the same
  // pattern. settings_ is captured by reference, so the later change of fill applies too.
  auto fills = [&] {
    AdNetworks ads(settings_);
    ads.Primary().Initialize();
    std::string pattern;
    for (int i = 0; i < 24; ++i) {
      ads.Primary().Load(AdFormat::Interstitial);
      // With a zero load delay, one pump settles the load, and IsReady can be read straight after
      // it.
      ads.PumpFrame();
      pattern += ads.Primary().IsReady(AdFormat::Interstitial) ? 'F' : '-';
    }
    // Drops the reports still queued for the main thread, so none is left over for the next call.
    MainThread::Clear();
    return pattern;
  };
  const std::string first = fills();
  EXPECT_EQ(fills(), first);
  // At a fill of 0.5, 24 loads are long enough that a pattern of only hits or only misses is very
  // unlikely.
  EXPECT_NE(first.find('F'), std::string::npos);
  EXPECT_NE(first.find('-'), std::string::npos);
  Random::SetSeed(7);
  EXPECT_NE(fills(), first);

  settings_.primaryAds.fill = 0;
  EXPECT_EQ(fills(), std::string(24, '-'));
}

TEST(AdOutcomeWords, ScriptWordsParse) {
  EXPECT_EQ(ParseAdOutcome("complete"), AdOutcome::Complete);
  EXPECT_EQ(ParseAdOutcome("skip"), AdOutcome::Skip);
  EXPECT_EQ(ParseAdOutcome("fail"), AdOutcome::Fail);
  EXPECT_EQ(ParseAdOutcome("nofill"), AdOutcome::NoFill);
  // Words match by exact case, and an unknown or empty word gives no outcome rather than a
  // default.
  EXPECT_EQ(ParseAdOutcome("Complete"), std::nullopt);
  EXPECT_EQ(ParseAdOutcome(""), std::nullopt);
}

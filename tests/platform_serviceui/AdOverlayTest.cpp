// The ad overlay and the banner through the real game: what the player sees of an ad, what
// the close button does, and that nothing of the game can be tapped through an ad.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/serviceui/AdOverlayView.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/ui/UiCommands.h"
#include "tests/platform_serviceui/ScreenshotPixels.h"
#include "tests/platform_serviceui/ServiceScreensFixture.h"

namespace {
// Colours the screenshot checks compare against. White is expected both on the ad's sheet and on
// the banner's strip, so a change to either drawing must be matched here.
constexpr unsigned kSheetGrey = 0xeceef1;
constexpr unsigned kWhite = 0xffffff;
constexpr unsigned kGameBackground = 0x1c2a36;  // the theme's panelDark behind the test menu

AdNetwork& Primary() { return Services::Get().Ads().Primary(); }
AdNetwork& Secondary() { return Services::Get().Ads().Secondary(); }
}  // namespace

// TimerText() is called without a view or a running game, so this needs no fixture.
TEST(AdTimerText, WholeSecondsRoundedUp) {
  struct Case {
    AdFormat kind;
    double left;
    const char* want;
  };
  // Rounding up turns 14.98 into 15 and 0.4 into 1, yet 14.0000001 must stay 14, so a bare ceil
  // would not pass. Times below zero read as 0.
  const Case cases[] = {
      {AdFormat::RewardedVideo, 15.0, "Reward in 15s"},   {AdFormat::RewardedVideo, 14.98, "Reward in 15s"},
      {AdFormat::RewardedVideo, 14.0000001, "Reward in 14s"},  // clock noise does not add a second
      {AdFormat::RewardedVideo, 0.01, "Reward in 1s"},    {AdFormat::Interstitial, 5.0, "5s"},
      {AdFormat::Interstitial, 0.4, "1s"},                {AdFormat::Interstitial, 0.0, "0s"},
      {AdFormat::Interstitial, -2.0, "0s"},
  };
  for (const Case& c : cases) EXPECT_EQ(AdOverlayView::TimerText(c.kind, c.left), c.want) << c.left;
}

TEST_F(ServiceScreens, RewardedVideoCountsDownOnTheClockAndPaysWhenWatchedToTheEnd) {
  LoadPrimary(AdFormat::RewardedVideo);
  // Loading an ad must not open the overlay; only Show() does.
  EXPECT_FALSE(Active("AdOverlay"));
  ASSERT_TRUE(Primary().Show(AdFormat::RewardedVideo));
  game.Frames(1);
  EXPECT_TRUE(Active("AdOverlay"));
  EXPECT_EQ(TextOf("AdOverlay/TxtTimer"), "Reward in 15s");
  EXPECT_EQ(TextOf("AdOverlay/TxtNetwork"), "Primary");
  // Leaving a rewarded video is always allowed; it says it skips.
  EXPECT_TRUE(Active("AdOverlay/btnClose"));
  EXPECT_EQ(TextOf("AdOverlay/btnClose"), "Skip");
  EXPECT_EQ(TextOf("AdOverlay/TxtHint"), "Watch to the end to get your reward");

  // 15 - 4.5 leaves 10.5 seconds, which rounds up to 11.
  game.Wait(4.5);
  EXPECT_EQ(TextOf("AdOverlay/TxtTimer"), "Reward in 11s");
  const double watched = Print("AdOverlay/Progress/Fill")["fill"].get<double>();
  // About 0.3 of the bar. The tolerance of 0.01 is 0.15 seconds of a 15 second video, room for the
  // few frames stepped besides the wait.
  EXPECT_NEAR(watched, 4.5 / 15.0, 0.01);

  const std::string shot = Screenshot("ad_rewarded");
  ScreenshotPixels pixels(shot);
  ASSERT_TRUE(pixels.ok()) << shot;
  // The sheet covers the whole game, edge to edge, in its own grey and white.
  for (auto [x, y] : {std::pair{30.0f, 540.0f}, {1890.0f, 540.0f}, {960.0f, 140.0f}, {30.0f, 30.0f}})
    EXPECT_TRUE(ScreenshotPixels::Near(pixels.AtCanvas(x, y), ScreenshotPixels::Hex(kSheetGrey)))
        << x << "," << y << " " << pixels.AtCanvas(x, y);
  // Canvas y grows upward, as the banner test shows with its strip at 60 and the game above it at
  // 160, so this point lies high on the sheet, in a white part.
  EXPECT_TRUE(ScreenshotPixels::Near(pixels.AtCanvas(1050, 1070), ScreenshotPixels::Hex(kWhite)));

  // Brings the total to about 14.5 seconds, just short of the end, so the overlay must still be
  // up; the 0.6 after it passes 15.
  game.Wait(10.0);
  EXPECT_TRUE(Active("AdOverlay")) << "half a second is still to go";
  EXPECT_EQ(TextOf("AdOverlay/TxtTimer"), "Reward in 1s");
  game.Wait(0.6);
  EXPECT_FALSE(Active("AdOverlay"));
  // Both are needed: the reward is an event of its own, apart from how the ad finished.
  EXPECT_TRUE(Saw(AdEvent::Type::RewardEarned));
  EXPECT_TRUE(Finished(AdEvent::Finish::Completed));
}

TEST_F(ServiceScreens, TheCloseButtonLeavesARewardedVideoEarlyWithoutTheReward) {
  LoadPrimary(AdFormat::RewardedVideo);
  ASSERT_TRUE(Primary().Show(AdFormat::RewardedVideo));
  game.Wait(3.0);
  // About 3 of the 15 seconds have run, so this is a real early exit.
  game.Run("click AdOverlay/btnClose");
  EXPECT_FALSE(Active("AdOverlay"));
  // The overlay is gone at once, but the ad's events are looked for only after two more frames.
  game.Frames(2);
  EXPECT_TRUE(Finished(AdEvent::Finish::Skipped));
  EXPECT_TRUE(Saw(AdEvent::Type::Closed));
  EXPECT_FALSE(Saw(AdEvent::Type::RewardEarned));
  EXPECT_FALSE(Services::Get().Ads().IsShowing());
}

TEST_F(ServiceScreens, AnInterstitialOffersItsCloseButtonOnlyOnceTheNetworkAllowsIt) {
  // The second network loads by itself; its ad carries its own name.
  for (int i = 0; i < 600 && !Secondary().IsReady(AdFormat::Interstitial); ++i) game.Frames(1);
  ASSERT_TRUE(Secondary().Show(AdFormat::Interstitial));
  game.Frames(1);
  EXPECT_EQ(TextOf("AdOverlay/TxtTimer"), "5s");
  EXPECT_EQ(TextOf("AdOverlay/TxtNetwork"), "Secondary");
  // An interstitial pays nothing, so the hint about watching to the end stays empty.
  EXPECT_EQ(TextOf("AdOverlay/TxtHint"), "");
  EXPECT_FALSE(Active("AdOverlay/btnClose"));
  // The error names the button as inactive, so the click is refused because the button is hidden,
  // not because a tap on it went unanswered.
  EXPECT_EQ(game.Run("click AdOverlay/btnClose", true).error, "click: widget 'AdOverlay/btnClose' is inactive");

  // About 2.9 of the 5 seconds remain, shown as 3s, so the button appears while the ad is still
  // running.
  game.Wait(2.1);
  ASSERT_TRUE(Active("AdOverlay/btnClose"));
  EXPECT_EQ(TextOf("AdOverlay/btnClose"), "Close");
  EXPECT_EQ(TextOf("AdOverlay/TxtTimer"), "3s");
  Screenshot("ad_interstitial");
  game.Run("click AdOverlay/btnClose");
  EXPECT_FALSE(Active("AdOverlay"));
  game.Frames(2);
  EXPECT_TRUE(Saw(AdEvent::Type::Closed));
  EXPECT_FALSE(Services::Get().Ads().IsShowing());
}

TEST_F(ServiceScreens, NothingOfTheGameCanBeTappedThroughAnAd) {
  LoadPrimary(AdFormat::Interstitial);
  ASSERT_TRUE(Primary().Show(AdFormat::Interstitial));
  game.Frames(1);
  // The menu, and a popup on the highest layer the game uses, both sit under the ad.
  for (const char* path : {"MainMenuUI/btnShop", "MainMenuUI/btnPlay", "RewardPopup/btnClaim"}) game.Run(std::string("click ") + path);
  // The counters sit on the game's own buttons, so zero means the taps never arrived. The same
  // three clicks are repeated after the ad to prove the buttons could be reached all along.
  EXPECT_EQ(menuButton->taps, 0);
  EXPECT_EQ(bottomButton->taps, 0);
  EXPECT_EQ(popupButton->taps, 0);
  // A drag across the ad does not reach the game either.
  game.Run("drag 100 300 600 300 0.2");
  EXPECT_TRUE(Active("AdOverlay"));

  game.Wait(5.0);  // the interstitial ends by itself
  // Must hold before the second round of clicks, which would otherwise land on the ad again.
  ASSERT_FALSE(Active("AdOverlay"));
  for (const char* path : {"MainMenuUI/btnShop", "MainMenuUI/btnPlay", "RewardPopup/btnClaim"}) game.Run(std::string("click ") + path);
  EXPECT_EQ(menuButton->taps, 1);
  EXPECT_EQ(bottomButton->taps, 1);
  EXPECT_EQ(popupButton->taps, 1);
}

TEST_F(ServiceScreens, APressOnTheGameThatAnAdInterruptsIsNoTap) {
  LoadPrimary(AdFormat::Interstitial);
  Vec2 shop;
  // The position is taken up front so that press and release can be queued separately at the same
  // point, with the ad opening between them; a click command would send both together.
  ASSERT_TRUE(UiCommands::ScreenCenter(GameObject::Find("MainMenuUI/btnShop"), shop));
  Input::Queue({PointerEvent::Type::Down, shop});
  // Lets the game take the press before the ad exists. If both events came after Show(), this
  // would only repeat the test above.
  game.Frames(1);
  ASSERT_TRUE(Primary().Show(AdFormat::Interstitial));
  Input::Queue({PointerEvent::Type::Up, shop});
  game.Frames(1);
  EXPECT_EQ(menuButton->taps, 0);
}

TEST_F(ServiceScreens, TheBannerShowsAndHidesAndCatchesOnlyTheTapsOnItsStrip) {
  EXPECT_FALSE(Active("AdBanner"));
  ASSERT_TRUE(Primary().Show(AdFormat::Banner));
  // Show() accepts a banner that has not been loaded beforehand, so it appears only after this
  // wait.
  game.Wait(1.2);  // the banner loads first
  ASSERT_TRUE(Active("AdBanner"));
  EXPECT_EQ(TextOf("AdBanner/TxtNetwork"), "Primary");
  EXPECT_FALSE(Active("AdOverlay"));

  // Shop and the popup's button lie outside the strip and must keep working; only btnPlay is
  // covered.
  game.Run("click MainMenuUI/btnShop");
  game.Run("click RewardPopup/btnClaim");
  game.Run("click MainMenuUI/btnPlay");  // under the strip
  EXPECT_EQ(menuButton->taps, 1);
  EXPECT_EQ(popupButton->taps, 1);
  EXPECT_EQ(bottomButton->taps, 0);

  const std::string shot = Screenshot("ad_banner");
  ScreenshotPixels pixels(shot);
  ASSERT_TRUE(pixels.ok()) << shot;
  // One point inside the strip and, next, one just above it, so a strip that grew too tall would
  // fail as well.
  EXPECT_TRUE(ScreenshotPixels::Near(pixels.AtCanvas(960, 60), ScreenshotPixels::Hex(kWhite))) << pixels.AtCanvas(960, 60);
  EXPECT_TRUE(ScreenshotPixels::Near(pixels.AtCanvas(960, 160), ScreenshotPixels::Hex(kGameBackground)))
      << "the game shows above the strip: " << pixels.AtCanvas(960, 160);

  Primary().HideBanner();
  game.Frames(1);
  EXPECT_FALSE(Active("AdBanner"));
  // The same click that was caught before now counts, which shows the strip alone was blocking it.
  game.Run("click MainMenuUI/btnPlay");
  EXPECT_EQ(bottomButton->taps, 1);
}

TEST_F(ServiceScreens, AnAdCoversTheBanner) {
  ASSERT_TRUE(Primary().Show(AdFormat::Banner));
  // Loading the interstitial also gives the banner its time to load, which the next line confirms.
  LoadPrimary(AdFormat::Interstitial);
  ASSERT_TRUE(Active("AdBanner"));
  // The same network shows both formats at once; opening the interstitial must not end the banner.
  ASSERT_TRUE(Primary().Show(AdFormat::Interstitial));
  game.Frames(1);
  const std::string shot = Screenshot("ad_over_banner");
  ScreenshotPixels pixels(shot);
  ASSERT_TRUE(pixels.ok()) << shot;
  // Where the banner's strip lies, the ad's own sheet is drawn.
  EXPECT_TRUE(ScreenshotPixels::Near(pixels.AtCanvas(700, 60), ScreenshotPixels::Hex(kSheetGrey)))
      << pixels.AtCanvas(700, 60);
  // Just past the interstitial's 5 seconds, so it closes by itself without a click.
  game.Wait(5.1);
  EXPECT_FALSE(Active("AdOverlay"));
  EXPECT_TRUE(Active("AdBanner")) << "the banner stays once the ad is gone";
}

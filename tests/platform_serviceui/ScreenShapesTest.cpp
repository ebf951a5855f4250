// The service screens on screens of other shapes than the reference: a 4:3 tablet and a tall
// phone. The ad still covers every edge and the sheet's buttons stay on screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "tests/platform_serviceui/ScreenshotPixels.h"
#include "tests/support/GameHarness.h"

namespace {
struct Shape {
  int width;
  int height;
};

// Each size is a test of its own that boots its own game, because the screen size is fixed in the
// harness options.
class ScreenShapes : public ::testing::TestWithParam<Shape> {
 protected:
  // The size is part of the file name, as in "ad_1024x768.png", so the runs don't overwrite each
  // other. An old file is removed first, so a screenshot that was not written shows up as a failed
  // load. An empty STICK_TEST_TMP counts as unset.
  std::string ShotPath(const std::string& name) {
    const char* base = std::getenv("STICK_TEST_TMP");
    const auto dir = std::filesystem::path(base != nullptr && *base != '\0' ? base : "/tmp") / "serviceui-screens";
    std::filesystem::create_directories(dir);
    const auto path = dir / (name + "_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png");
    std::filesystem::remove(path);
    return path.string();
  }
};
}  // namespace

TEST_P(ScreenShapes, TheAdCoversEveryEdgeAndTheSheetStaysReachable) {
  GameHarness::Options options;
  options.width = GetParam().width;
  options.height = GetParam().height;
  GameHarness game(options);
  ASSERT_TRUE(game.booted()) << game.bootError();
  AdNetwork& primary = Services::Get().Ads().Primary();
  primary.Initialize();
  primary.Load(AdFormat::Interstitial);
  // Gives the load time to finish; Show is expected to succeed only after it.
  game.Wait(1.2);
  ASSERT_TRUE(primary.Show(AdFormat::Interstitial));
  game.Wait(2.2);

  const std::string adShot = ShotPath("ad");
  game.Run("screenshot " + adShot);
  ScreenshotPixels pixels(adShot);
  ASSERT_TRUE(pixels.ok()) << adShot;
  const int w = pixels.width(), h = pixels.height();
  // The samples lie a pixel or so inside the edges. AtScreen counts y downwards, so h - 2 is next
  // to the bottom: at 1024 x 768 the first point is (1, 766).
  const Rgb grey = ScreenshotPixels::Hex(0xeceef1);
  for (auto [x, y] : {std::pair{1, h - 2}, {w - 2, h - 2}, {1, h / 2}, {w - 2, h / 2}, {w / 2, h - 2}})
    EXPECT_TRUE(ScreenshotPixels::Near(pixels.AtScreen(x, y), grey)) << x << "," << y << " " << pixels.AtScreen(x, y);
  // The close button is on the screen and works.
  game.Run("click AdOverlay/btnClose");
  game.Frames(1);
  EXPECT_FALSE(Services::Get().Ads().IsShowing());

  // The purchase comes after the ad is closed. A Purchased outcome proves that the tap on Buy
  // reached the button at this screen size.
  std::optional<PurchaseStore::Outcome> outcome;
  ASSERT_TRUE(Services::Get().Store().Purchase("gem_pack_6", [&](const PurchaseStore::Result& r) { outcome = r.outcome; }));
  game.Frames(1);
  game.Run("screenshot " + ShotPath("purchase"));
  game.Run("click PurchaseSheet/btnBuy");
  game.Wait(0.6);
  ASSERT_TRUE(outcome);
  EXPECT_EQ(*outcome, PurchaseStore::Outcome::Purchased);
}

// One shape on either side of 16:9 (about 1.78): 1024 / 768 is about 1.33 and 2340 / 1080 about
// 2.17.
INSTANTIATE_TEST_SUITE_P(Sizes, ScreenShapes, ::testing::Values(Shape{1024, 768}, Shape{2340, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           // Names the runs by size instead of by index. Only letters and digits
                           // are used, as GoogleTest requires.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

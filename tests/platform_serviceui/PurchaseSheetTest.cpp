// The purchase sheet through the real game: what it shows, what its buttons answer, and when
// the answer reaches the game.
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/serviceui/PurchaseSheetView.h"
#include "platform/serviceui/ServiceViews.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiCommands.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform_serviceui/ScreenshotPixels.h"
#include "tests/platform_serviceui/ServiceScreensFixture.h"

namespace {
// Looked up through Services on each call, so no test holds a store reference from an earlier
// game.
PurchaseStore& Store() { return Services::Get().Store(); }

// Stamped inside the callback: the frame is read when the answer arrives, so the test can compare
// it with the frame of the tap. The result is copied because the callback only lends a reference.
struct Report {
  PurchaseStore::Result result;
  long long frame = -1;
};
}  // namespace

// Runs the same purchase twice, answered once by Buy and once by Cancel. Each round opens the
// sheet, checks its texts, taps a button and then waits for the callback. The second round can
// only start if the first left the store free, which the last two checks of each round confirm.
TEST_F(ServiceScreens, ThePurchaseSheetShowsTheProductAndItsAnswersArriveOnALaterFrame) {
  struct Case {
    const char* button;
    PurchaseStore::Outcome outcome;
    double latency;  // the store's: Buy pays after it, Cancel reports at once
  };
  const Case cases[] = {{"PurchaseSheet/btnBuy", PurchaseStore::Outcome::Purchased, 0.5},
                        {"PurchaseSheet/btnCancel", PurchaseStore::Outcome::Cancelled, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Empty until the callback runs, so "no answer yet" is distinct from every outcome. It is
    // declared inside the loop so that the second case can't pass on the first one's answer.
    std::optional<Report> report;
    ASSERT_TRUE(Store().Purchase("gem_pack_2", [&](const PurchaseStore::Result& r) { report = Report{r, Time::frameCount()}; }));
    game.Frames(1);
    ASSERT_TRUE(Active("PurchaseSheet"));
    EXPECT_EQ(TextOf("PurchaseSheet/TxtTitle"), "500 Gems");
    EXPECT_EQ(TextOf("PurchaseSheet/TxtPrice"), "$4.99");
    EXPECT_EQ(TextOf("PurchaseSheet/btnBuy"), "Buy");
    EXPECT_EQ(TextOf("PurchaseSheet/btnCancel"), "Cancel");
    // The sheet looks the same in both cases, so one screenshot is enough.
    if (c.outcome == PurchaseStore::Outcome::Purchased) {
      const std::string shot = Screenshot("purchase_sheet");
      ScreenshotPixels pixels(shot);
      // This must stop the test: an image that failed to load reads as black everywhere, and black
      // would pass the dimming check below.
      ASSERT_TRUE(pixels.ok()) << shot;
      // A white sheet over the dimmed game, its Buy button in the sheet's own blue.
      EXPECT_TRUE(ScreenshotPixels::Near(pixels.AtCanvas(1450, 510), ScreenshotPixels::Hex(0xffffff)))
          << pixels.AtCanvas(1450, 510);
      EXPECT_TRUE(ScreenshotPixels::Near(pixels.AtCanvas(700, 200), ScreenshotPixels::Hex(0x2b6cb0)))
          << pixels.AtCanvas(700, 200);
      // A point beside the sheet. Its three channels must add up to less than 28 + 42 + 54 = 124.
      const Rgb dimmed = pixels.AtCanvas(1800, 900);
      EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 0x1c + 0x2a + 0x36) << "the game behind is dimmed: " << dimmed;
    }

    // Taken before the tap, as the reference for the frame check below.
    const long long before = Time::frameCount();
    game.Run(std::string("click ") + c.button);
    EXPECT_FALSE(Active("PurchaseSheet"));
    EXPECT_FALSE(report) << "the answer is reported on a later frame, never inside the tap";
    // The margin of 0.1 s goes on top of the store's latency: 0.6 s for Buy, 0.1 s for Cancel.
    game.Wait(c.latency + 0.1);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->result.outcome, c.outcome);
    EXPECT_EQ(report->result.productId, "gem_pack_2");
    // If the tap was sent at frame 100, the answer may come at frame 103 at the earliest.
    EXPECT_GT(report->frame, before + 2);
    EXPECT_FALSE(Store().IsSheetOpen());
    EXPECT_EQ(Store().Current(), nullptr);
  }
}

// Taps one button on the interface layer and one on the overlay layer while the sheet is open;
// neither may count. The taps must also leave the purchase pending, since only the sheet's own
// buttons answer it.
TEST_F(ServiceScreens, TheSheetKeepsTheGameFromBeingTapped) {
  bool reported = false;
  ASSERT_TRUE(Store().Purchase("no_ads", [&](const PurchaseStore::Result&) { reported = true; }));
  game.Frames(1);
  game.Run("click MainMenuUI/btnShop");
  game.Run("click RewardPopup/btnClaim");
  EXPECT_EQ(menuButton->taps, 0);
  EXPECT_EQ(popupButton->taps, 0);
  EXPECT_TRUE(Active("PurchaseSheet"));
  EXPECT_FALSE(reported) << "a tap beside the sheet is no answer";
  game.Run("click PurchaseSheet/btnCancel");
  // The same tap as before now lands, which proves that the sheet was what stopped it and not a
  // wrong path or a covered button.
  game.Run("click MainMenuUI/btnShop");
  EXPECT_EQ(menuButton->taps, 1);
}

// Puts an unbound view in front of the store and expects the purchase to end as Cancelled without
// any tap. Then it restores the regular sheet and buys for real, to show that the failed attempt
// left nothing behind.
TEST_F(ServiceScreens, ASheetThatCannotBeShownCancelsInsteadOfHoldingUpTheStore) {
  // A view whose layout is missing stands in for the installed one.
  GameObject* broken = GameObject::Create("BrokenSheet");
  auto* view = broken->AddComponent<PurchaseSheetView>();
  EXPECT_FALSE(view->IsBound());
  // From here on the store asks this view, not the installed one, to show the purchase.
  view->Attach();
  std::optional<PurchaseStore::Outcome> outcome;
  ASSERT_TRUE(Store().Purchase("gem_pack_1", [&](const PurchaseStore::Result& r) { outcome = r.outcome; }));
  game.Frames(2);
  ASSERT_TRUE(outcome);
  EXPECT_EQ(*outcome, PurchaseStore::Outcome::Cancelled);
  EXPECT_FALSE(Store().IsSheetOpen());

  // Destroying it takes it off the store; the installed sheet comes back with Install.
  Object::Destroy(broken);
  game.Frames(1);
  ServiceViews::Install();
  // The first purchase left Cancelled in here. Clearing it makes the later check prove that a new
  // answer came.
  outcome.reset();
  ASSERT_TRUE(Store().Purchase("gem_pack_1", [&](const PurchaseStore::Result& r) { outcome = r.outcome; }));
  game.Frames(1);
  EXPECT_TRUE(Active("PurchaseSheet"));
  game.Run("click PurchaseSheet/btnBuy");
  // Just past the 0.5 s that Buy takes to pay.
  game.Wait(0.6);
  ASSERT_TRUE(outcome);
  EXPECT_EQ(*outcome, PurchaseStore::Outcome::Purchased);
}

// Opens the sheet once per product, because titles and prices differ in length. It checks two
// things: that the rectangles line up with the buttons, and that each text fits inside its own
// rectangle.
TEST_F(ServiceScreens, EveryProductsTitleAndPriceKeepWithinTheButtonsMargins) {
  // Gives the left and right world x of an object: corner 0 is the bottom left, corner 2 the top
  // right.
  const auto rectOf = [](const std::string& path) {
    GameObject* go = UiCommands::FindByPath(path);
    EXPECT_NE(go, nullptr) << path;
    const auto corners = go->GetComponent<RectTransform>()->GetWorldCorners();  // bl, tl, tr, br
    return std::pair{corners[0].x, corners[2].x};
  };
  for (const Product& product : Store().Products()) {
    SCOPED_TRACE(product.id);
    ASSERT_TRUE(Store().Purchase(product.id, [](const PurchaseStore::Result&) {}));
    game.Frames(1);
    // The corners read below must belong to this product's layout, so it is brought up to date
    // first.
    UiSystem::UpdateLayoutNow();
    const auto [buttonLeft, buttonRight] = rectOf("PurchaseSheet/btnBuy");
    const auto [priceLeft, priceRight] = rectOf("PurchaseSheet/TxtPrice");
    const float titleRight = rectOf("PurchaseSheet/TxtTitle").second;
    const float iconLeft = rectOf("PurchaseSheet/ProductIcon").first;
    // The 0.01 allows for float rounding where two edges are meant to meet.
    EXPECT_LE(priceRight, buttonRight + 0.01f) << "the price ends where the buttons end";
    EXPECT_GE(iconLeft, buttonLeft - 0.01f);
    EXPECT_LE(titleRight, priceLeft + 0.01f) << "the title's room ends where the price's begins";
    // What is written fits its room, so nothing runs past the edges above.
    for (const char* path : {"PurchaseSheet/TxtPrice", "PurchaseSheet/TxtTitle"}) {
      GameObject* go = UiCommands::FindByPath(path);
      const Text* text = go->GetComponent<Text>();
      Vec2 wanted;
      ASSERT_TRUE(text->PreferredSize(wanted));
      EXPECT_LE(wanted.x, go->GetComponent<RectTransform>()->rect().width) << path << " '" << text->text() << "'";
    }
    game.Run("click PurchaseSheet/btnCancel");
    // A cancel is answered on a later frame, so frames must pass before the next product is
    // bought.
    game.Frames(2);
  }
}

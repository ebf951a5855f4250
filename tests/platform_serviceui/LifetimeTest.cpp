// The service screens are made once at boot and outlive every scene load; at shutdown they
// leave the services without a presenter and never start them again.
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/serviceui/ServiceViews.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "tests/platform_serviceui/ServiceScreensFixture.h"

namespace {
bool InGameplay() { return SceneManager::GetActiveScene()->name() == "Gameplay"; }
}  // namespace

TEST_F(ServiceScreens, TheScreensSurviveReloadsOfTheMainScene) {
  ASSERT_TRUE(InGameplay());
  GameObject* root = GameObject::Find(ServiceViews::kRootName);
  ASSERT_NE(root, nullptr);
  const Ref<GameObject> kept = root;

  // Every return to the menu loads the main scene again.
  for (int reload = 0; reload < 2; ++reload) {
    SceneManager::LoadScene("Gameplay");
    game.Frames(2);
  }
  ASSERT_TRUE(kept);
  EXPECT_EQ(GameObject::Find(ServiceViews::kRootName), kept.Get());
  BuildGameScreen();

  // Still the presenters: an ad and a purchase show and answer as before.
  LoadPrimary(AdFormat::Interstitial);
  ASSERT_TRUE(Services::Get().Ads().Primary().Show(AdFormat::Interstitial));
  game.Frames(1);
  EXPECT_TRUE(Active("AdOverlay"));
  game.Run("click MainMenuUI/btnShop");
  EXPECT_EQ(menuButton->taps, 0);
  game.Wait(2.1);
  game.Run("click AdOverlay/btnClose");
  EXPECT_FALSE(Active("AdOverlay"));

  std::optional<PurchaseStore::Outcome> outcome;
  ASSERT_TRUE(Services::Get().Store().Purchase("piggy_bank", [&](const PurchaseStore::Result& r) { outcome = r.outcome; }));
  game.Frames(1);
  EXPECT_EQ(TextOf("PurchaseSheet/TxtTitle"), "Piggy Bank");
  game.Run("click PurchaseSheet/btnCancel");
  game.Frames(1);
  ASSERT_TRUE(outcome);
  EXPECT_EQ(*outcome, PurchaseStore::Outcome::Cancelled);
}

TEST_F(ServiceScreens, QuittingWithAnAdAndASheetOnScreenLeavesNothingBehind) {
  LoadPrimary(AdFormat::RewardedVideo);
  ASSERT_TRUE(Services::Get().Ads().Primary().Show(AdFormat::RewardedVideo));
  ASSERT_TRUE(Services::Get().Store().Purchase("gem_pack_1", nullptr));
  game.Frames(1);
  ASSERT_TRUE(Active("AdOverlay"));
  ASSERT_TRUE(Active("PurchaseSheet"));
  game.Quit();
  // The screens went with the engine after the services, and did not bring the services back.
  EXPECT_FALSE(Services::Running());
  EXPECT_FALSE(ServiceViews::Installed());
}

// The ads facade and its gates in the real game: booted headless into "Gameplay", where
// both ad networks are prepared, with the outcomes of the next ad forced the way a script
// forces them (`ad next complete|skip|fail|nofill`).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/services/Analytics.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/Log.h"
#include "state/AdsManager.h"
#include "state/DataManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"
#include "ui/NoticeUIController.h"
#include "ui/RewardStageUIController.h"
#include "ui/RewardUIController.h"
#include "ui/UIController.h"

namespace {

// SetUp writes this length into both networks' settings, so a rewarded video is equally short
// whichever network serves it. WaitForTheAdToEnd gives up after 1800 frames, so a value that
// outlasts them makes that helper fail.
constexpr double kRewardedSeconds = 3.0;

// A screen that pays some reward types and remembers what it was paid.
class FakePayer : public Component, public AdRewardPayer {
 public:
  // Filled by AddPayer after the component exists. PaysAdReward reads it at call time, so a type
  // missing here is refused.
  std::set<AdRewardType> pays;
  // Kept in order of payment and not cleared between cases: back() is the latest pay-out, and the
  // size counts the pay-outs since the fake was created.
  std::vector<Reward> paid;
  bool PaysAdReward(AdRewardType type) const override { return pays.count(type) > 0; }
  void PayAdReward(const Reward& reward) override { paid.push_back(reward); }
};

// Answers the facade's question whether the pause screen is up. Setting `shown` does not touch the
// time scale, so a test that needs a given scale has to set it itself.
class FakePauseScreen : public Component, public PauseScreenProbe {
 public:
  bool shown = false;
  bool IsPauseShown() const override { return shown; }
};

// Boots the whole game once per test through Boot or BootAs, then sets the store's fields by hand
// and asks for ads through the store or the facade. Results are read from the networks, the time
// scale, the fake payers and the captured log. SetUp only prepares files, so a test can still
// choose its saved record before the game starts.
class AdsTest : public ::testing::Test {
 protected:
  // Log capture starts before the boot so that messages from loading are caught too. The directory
  // carries the test's name, which keeps the settings and records of different tests apart.
  void SetUp() override {
    Log::StartCapture();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = TempDir::Make(std::string("AdsTest_") + info->name());
    // Shorter videos keep the runs short; everything else is as shipped.
    nlohmann::json settings;
    // Indexing an empty json value creates the nested objects, so the written file holds these two
    // numbers and nothing else.
    settings["ads"]["primary"]["rewardedSeconds"] = kRewardedSeconds;
    settings["ads"]["secondary"]["rewardedSeconds"] = kRewardedSeconds;
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Boot points the harness at the directory.
    std::ofstream(dir_ + "/settings.json") << settings.dump();
  }

  // Boots with this record (none: a new player) and plays until both networks have an ad.
  DataManager* Boot(const nlohmann::json& record = nullptr) {
    GameHarness::Options options;
    options.dataDir = dir_;
    // Without a record no player preference is passed at all, which is what makes the player a new
    // one. An empty json object would not do the same, since it is not null and would be written
    // out as a record.
    if (!record.is_null()) {
      const std::string path = dir_ + "/record.json";
      std::ofstream(path) << record.dump();
      options.prefs.push_back(std::string(Constants::PP_PLAYER_DATA) + "=@" + path);
    }
    game_ = std::make_unique<GameHarness>(options);
    EXPECT_TRUE(game_->booted()) << game_->bootError();
    DataManager* store = nullptr;
    // Three things have to hold together: the scene is active, the store exists and its record is
    // loaded. The search ends after 900 frames; store is then still null, which the expectation
    // below reports.
    for (int i = 0; i < 900 && store == nullptr; ++i) {
      const Scene* scene = SceneManager::GetActiveScene();
      DataManager* existing = DataManager::Existing();
      if (scene != nullptr && scene->name() == "Gameplay" && existing != nullptr && existing->IsLoaded())
        store = existing;
      else
        game_->Frames(1);
    }
    EXPECT_NE(store, nullptr) << "the store never loaded";
    EXPECT_NE(AdsManager::Existing(), nullptr) << "the main scene holds the ads facade";
    // Ads need some time to load. A test that asked for one straight after the store loaded could
    // find neither network ready.
    game_->Wait(2);
    return store;
  }

  // A player of this segment and checkpoint, ads allowed, no cool-down.
  DataManager* BootAs(UserPropertyType segment, int checkpoint) {
    // The fields are written after loading, so they replace whatever segment the load chose. NoAd
    // is left as the boot set it.
    DataManager* store = Boot();
    store->UserPropertyType = segment;
    store->CheckPoint = checkpoint;
    store->ShowAdTime = 0;
    return store;
  }

  // Both helpers look the object up at each call instead of keeping it. That matters after a scene
  // reload, when a stored facade pointer would belong to the previous visit. Facade needs a booted
  // game, as it dereferences the result unchecked.
  static AdNetworks& Networks() { return Services::Get().Ads(); }
  static AdsManager& Facade() { return *AdsManager::Existing(); }

  // Plays until the ad on screen is gone and its reports have arrived.
  void WaitForTheAdToEnd() {
    // At most 1800 frames, so an ad that hangs fails the test instead of blocking it. With no ad
    // on screen the loop is skipped and just the two frames below pass, which is enough for a
    // failure report to arrive.
    for (int i = 0; i < 60 * 30 && Networks().IsShowing(); ++i) game_->Frames(1);
    EXPECT_FALSE(Networks().IsShowing());
    game_->Frames(2);
  }

  // The scene's own paying screens (the revive offer, the stamina dialog, ...) go, so that
  // only the fakes below are paid.
  // Every screen that pays a video goes, but the hub: it holds the menu and pays the free
  // pieces itself.
  static void RemoveScreenPayers() {
    // AdRewardPayer is an interface beside Component, not derived from it, so the second cast
    // crosses over to the type that Destroy is given.
    for (AdRewardPayer* payer : SceneSeam<AdRewardPayer>::All())
      if (dynamic_cast<FakePayer*>(payer) == nullptr && dynamic_cast<UIController*>(payer) == nullptr)
        Object::Destroy(dynamic_cast<Component*>(payer));
  }

  // Clears the real payers first, so a pay-out cannot land on one of them instead of the fake. The
  // fake lives in the current scene: after a reload a test has to call this again, and the old
  // pointer must not be used.
  FakePayer* AddPayer(std::set<AdRewardType> types) {
    RemoveScreenPayers();
    auto* payer = GameObject::Create("FakePayer")->AddComponent<FakePayer>();
    payer->pays = std::move(types);
    return payer;
  }

  // Reads the analytics file as one json value per line. Parsing runs with exceptions off, so a
  // broken line becomes a non-object and is skipped, as are events without the paid_user property.
  // A file that cannot be opened gives an empty list.
  std::vector<std::string> SentSegments() const {
    std::vector<std::string> sent;
    std::ifstream in(Analytics::FilePath());
    std::string text;
    while (std::getline(in, text)) {
      const auto line = nlohmann::json::parse(text, nullptr, false);
      if (line.is_object() && line.value("user_property", "") == "paid_user") sent.push_back(line["value"]);
    }
    return sent;
  }

  std::string dir_;
  // Null until Boot runs, so helpers that play frames may be called only after it.
  std::unique_ptr<GameHarness> game_;
};

// ---------------------------------------------------------------- interstitial gates

TEST_F(AdsTest, TheInterstitialGatesFollowSegmentCheckpointAdRemovalAndCooldown) {
  struct Case {
    const char* what;
    UserPropertyType segment;
    int checkpoint;
    bool noAd;
    int cooldown;
    bool shows;
  };
  // Checkpoints 2 and 3 pin both sides of the limit. The last two rows use a Fish at checkpoint
  // 10, who would otherwise get an ad, so the removal or the cool-down alone explains the refusal;
  // a cool-down of 1 is the smallest whole one that blocks.
  const Case cases[] = {
      {"a Fish below the first ad checkpoint", UserPropertyType::Fish, 2, false, 0, false},
      {"a Fish at the first ad checkpoint", UserPropertyType::Fish, 3, false, 0, true},
      {"a ForeverFish", UserPropertyType::ForeverFish, 6, false, 0, true},
      {"a Dolphin", UserPropertyType::Dolphin, 8, false, 0, true},
      {"a Whale", UserPropertyType::Whale, 20, false, 0, false},
      {"ads removed", UserPropertyType::Fish, 10, true, 0, false},
      {"during the cool-down", UserPropertyType::Fish, 10, false, 1, false},
  };
  // One boot serves all the rows, because each row sets every field that the gates under test
  // depend on.
  DataManager* store = Boot();
  for (const Case& c : cases) {
    store->UserPropertyType = c.segment;
    store->CheckPoint = c.checkpoint;
    store->NoAd = c.noAd;
    store->ShowAdTime = c.cooldown;
    // Set again for each row; otherwise the check for clearing would pass on a value left over
    // from the row before.
    store->claimQuest = true;
    store->ShowInterstitial();
    EXPECT_FALSE(store->claimQuest) << c.what << ": asking clears the claim mark";
    EXPECT_EQ(Networks().IsShowing(), c.shows) << c.what;
    EXPECT_EQ(Time::timeScale(), c.shows ? 0.f : 1.f) << c.what;
    // No frame runs between the request and this check, so the countdown cannot have changed the
    // value. A shown ad sets it to 60, while a refusal leaves it alone: the last row still reads
    // 1.
    EXPECT_EQ(store->ShowAdTime, c.shows ? 60 : c.cooldown) << c.what;
    if (c.shows) {
      WaitForTheAdToEnd();
      EXPECT_EQ(Time::timeScale(), 1.f) << c.what << ": the close gives the time back";
      game_->Wait(2);  // the next interstitial loads
    }
  }
}

TEST_F(AdsTest, AnotherInterstitialWithinAMinuteShowsNothing) {
  DataManager* store = BootAs(UserPropertyType::Fish, 3);
  store->ShowInterstitial();
  ASSERT_TRUE(Networks().IsShowing());
  // The harness keeps playing frames while the time scale is 0, so the ad goes on running although
  // the game does not.
  game_->Wait(3);
  EXPECT_EQ(Time::timeScale(), 0.f) << "the game stands still while the ad shows";
  WaitForTheAdToEnd();
  EXPECT_EQ(Time::timeScale(), 1.f);
  game_->Wait(2);
  store->ShowInterstitial();
  EXPECT_FALSE(Networks().IsShowing());
  // The count started at 60 when the ad showed and a few seconds have been played since. Anything
  // above 50 allows for that and still proves the second request was refused inside the cool-down.
  EXPECT_GT(store->ShowAdTime, 50) << "the one-second loop counts the minute down";
}

TEST_F(AdsTest, AFailedInterstitialGivesTheTimeBackOnEitherNetwork) {
  DataManager* store = BootAs(UserPropertyType::Fish, 5);
  // The forced outcome applies to the next ad, so it has to be given again before the second
  // request below.
  game_->Run("ad next fail");
  store->ShowInterstitial();
  EXPECT_EQ(Time::timeScale(), 0.f) << "a show that fails still counts as shown";
  // The failure is reported some frames after the request. Checking the time scale before and
  // after these frames shows that the report, not the request, gives the time back.
  game_->Frames(2);
  EXPECT_EQ(Time::timeScale(), 1.f) << "no close follows a failed show";
  EXPECT_TRUE(Log::CapturedContains("HandleInterstitialFailedToShow event received"));

  // The first network is loading its replacement: the second network shows, and fails.
  store->ShowAdTime = 0;
  game_->Run("ad next fail");
  store->ShowInterstitial();
  EXPECT_TRUE(Log::CapturedContains("Interstitial is not ready yet"));
  EXPECT_EQ(Time::timeScale(), 0.f);
  game_->Frames(2);
  EXPECT_EQ(Time::timeScale(), 1.f);

  // Long enough for the first network to load again, which is why the next request is expected on
  // Primary and not on its fallback.
  game_->Wait(2);
  store->ShowAdTime = 0;
  store->ShowInterstitial();
  EXPECT_TRUE(Networks().Primary().IsShowing()) << "the failed interstitial was replaced";
  WaitForTheAdToEnd();
  EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(AdsTest, AnInterstitialClosingOverThePauseScreenLeavesTheGamePaused) {
  DataManager* store = BootAs(UserPropertyType::Fish, 5);
  auto* pause = GameObject::Create("PauseUI")->AddComponent<FakePauseScreen>();
  // Puts the fake in the place where the facade looks for the pause screen, so the test decides
  // what the facade is told when the ad closes.
  Facade().pauseScreen.Set(pause);
  pause->shown = true;
  store->ShowInterstitial();
  ASSERT_TRUE(Networks().IsShowing());
  WaitForTheAdToEnd();
  // The ad is gone, yet the time stays at 0: on closing, the facade leaves the scale alone while
  // the pause screen is up.
  EXPECT_EQ(Time::timeScale(), 0.f);

  // The same for the second network's close.
  pause->shown = false;
  // The first half ends with the scale at 0. Starting again from 1 makes sure that a later 0 comes
  // from the second request and is not left over.
  Time::SetTimeScale(1);
  game_->Frames(1);
  pause->shown = true;
  store->ShowAdTime = 0;
  game_->Run("ad next fail");
  store->ShowInterstitial();  // the first network's attempt fails; its replacement is loading
  game_->Frames(2);
  EXPECT_EQ(Time::timeScale(), 0.f);
}

// ---------------------------------------------------------------- pause counter

TEST_F(AdsTest, ThePauseCounterAsksForInterstitialsBySegment) {
  struct Case {
    UserPropertyType segment;
    int pauses;
  };
  // The 18 pauses are enough for the size check below: with waits of at most 4, ads come no later
  // than pauses 4, 8, 12 and 16, so at least four are seen.
  const Case cases[] = {{UserPropertyType::Fish, 18},
                        {UserPropertyType::Dolphin, 18},
                        {UserPropertyType::ForeverFish, 5},
                        {UserPropertyType::Whale, 8}};
  DataManager* store = Boot();
  store->CheckPoint = 10;
  for (const Case& c : cases) {
    store->UserPropertyType = c.segment;
    // Written to the field directly, because assigning through PauseCount(n) is what asks for an
    // ad. A wait of -1 means that none has been drawn yet.
    store->_pauseCount = 0;
    store->_pauseWant = -1;
    std::vector<int> shownAt;
    for (int pause = 1; pause <= c.pauses; ++pause) {
      // Each shown ad sets the cool-down to 60. Clearing it at every pause leaves the pause
      // counter as the one thing that decides.
      store->ShowAdTime = 0;
      game_->Run("ad next skip");
      // The setter does the work: it stores the count, compares it with the drawn wait and may ask
      // for an ad, after which the count reads 0 again. The next round therefore has to start from
      // the value read back, not from the loop's own number.
      store->PauseCount(store->PauseCount() + 1);
      if (Networks().IsShowing()) {
        shownAt.push_back(pause);
        EXPECT_EQ(store->PauseCount(), 0);
        EXPECT_EQ(store->_pauseWant, -1) << "drawn anew for the next one";
        WaitForTheAdToEnd();
      } else if (c.segment == UserPropertyType::Fish || c.segment == UserPropertyType::Dolphin) {
        // No ad yet means that a wait has been drawn and is still running, so it must lie in the
        // range from 2 to 4.
        EXPECT_GE(store->_pauseWant, 2);
        EXPECT_LE(store->_pauseWant, 4);
      }
      game_->Wait(1.2);  // the next interstitial loads
    }
    game_->Run("ad next complete");
    const int segment = static_cast<int>(c.segment);
    switch (c.segment) {
      case UserPropertyType::Fish:
      case UserPropertyType::Dolphin: {
        ASSERT_GE(shownAt.size(), 4u) << segment;
        std::set<int> gaps;
        // Starting from 0 makes the first wait count like the others. Ads at pauses 3, 5 and 9
        // would give gaps of 3, 2 and 4.
        int last = 0;
        for (int at : shownAt) {
          gaps.insert(at - last);
          EXPECT_GE(at - last, 2) << segment;
          EXPECT_LE(at - last, 4) << segment;
          last = at;
        }
        // The pauses after the last ad are an unfinished wait, so they may not exceed the longest
        // one either.
        EXPECT_LE(c.pauses - last, 4) << segment;
        EXPECT_GT(gaps.size(), 1u) << segment << ": each wait is drawn anew";
        break;
      }
      case UserPropertyType::ForeverFish:
        EXPECT_EQ(shownAt.size(), static_cast<size_t>(c.pauses)) << "an interstitial at every pause";
        break;
      case UserPropertyType::Whale:
        EXPECT_TRUE(shownAt.empty());
        // For a Whale the counter just grows: with no ad asked for, nothing resets it, and it ends
        // at 8.
        EXPECT_EQ(store->PauseCount(), c.pauses);
        break;
    }
  }
}

// The count goes back to 0 although no ad appears, so it is the asking that resets it, not the
// showing. A pause refused by the cool-down is not made up for later.
TEST_F(AdsTest, AForeverFishPauseDuringTheCooldownShowsNothingAndStartsAgain) {
  DataManager* store = BootAs(UserPropertyType::ForeverFish, 10);
  store->ShowAdTime = 30;
  store->PauseCount(store->PauseCount() + 1);
  EXPECT_FALSE(Networks().IsShowing());
  EXPECT_EQ(store->PauseCount(), 0);
}

// ---------------------------------------------------------------- banner

TEST_F(AdsTest, TheBannerShowsForFishFromItsCheckpointOn) {
  struct Case {
    const char* what;
    UserPropertyType segment;
    int checkpoint;
    bool noAd;
    bool shows;
  };
  // Checkpoints 4 and 5 pin the limit for Fish. The refused Dolphin and Whale, and the player
  // without ads, are at 8, well past it, so their refusal has another cause than the checkpoint.
  const Case cases[] = {
      {"a Fish at the banner checkpoint", UserPropertyType::Fish, 5, false, true},
      {"a Fish below it", UserPropertyType::Fish, 4, false, false},
      {"a ForeverFish", UserPropertyType::ForeverFish, 12, false, true},
      {"a Dolphin", UserPropertyType::Dolphin, 8, false, false},
      {"a Whale", UserPropertyType::Whale, 8, false, false},
      {"ads removed", UserPropertyType::Fish, 8, true, false},
  };
  DataManager* store = Boot();
  for (const Case& c : cases) {
    store->UserPropertyType = c.segment;
    store->CheckPoint = c.checkpoint;
    store->NoAd = c.noAd;
    store->ShowBanner();
    // A banner has to load before it is visible, so an immediate check would miss one that was
    // accepted.
    game_->Wait(1.5);
    EXPECT_EQ(Networks().Primary().IsBannerVisible(), c.shows) << c.what;
    // Hiding takes effect without a frame in between, and it keeps a banner from one row from
    // being counted in the next.
    Facade().HideBanner();
    EXPECT_FALSE(Networks().Primary().IsBannerVisible()) << c.what;
  }
}

// ---------------------------------------------------------------- rewarded videos

TEST_F(AdsTest, EveryRewardTypeIsPaidByItsScreen) {
  DataManager* store = Boot();
  store->CheckPoint = 7;
  std::set<AdRewardType> all;
  for (int t = kFirstAdRewardType; t <= kLastAdRewardType; ++t) all.insert(static_cast<AdRewardType>(t));
  // The menu pays the free pieces itself, through the reward popup; the fake stands in for
  // every other screen (the ladder's own payer leaves it the doubling).
  Object::Destroy(GameObject::FindObjectOfType<RewardStageUIController>(true));
  // Lets the destruction take effect before the fake is added and the popup is looked up.
  game_->Frames(1);
  std::set<AdRewardType> others = all;
  // With this type left out of the fake, its pay-out has to come from the hub, which
  // RemoveScreenPayers spares.
  others.erase(AdRewardType::FreePieces);
  FakePayer* payer = AddPayer(others);
  RewardUIController* popup = UIController::Instance()->RewardUIController.Get();
  ASSERT_NE(popup, nullptr);
  for (AdRewardType type : all) {
    const int stamina = store->Stamina();
    // A copy, not a reference, so that a change to the store's pieces during the video would show
    // up in the comparison.
    const std::vector<int> pieces = store->Materials;
    store->ShowAdTime = 0;
    Facade().ShowRewardVideo(type);
    EXPECT_EQ(store->ShowAdTime, 60) << "a rewarded request holds interstitials back";
    ASSERT_TRUE(Networks().IsShowing()) << static_cast<int>(type);
    WaitForTheAdToEnd();
    game_->Wait(1.0);
    // The two waits fence in the pay-out delay: nothing has been paid after 1.0 second, and the
    // reward is there after 1.3. Looking at the last type is enough, because each type is
    // requested once and earlier entries are of other types.
    EXPECT_TRUE(payer->paid.empty() || payer->paid.back().type != type) << "paid only after the pause";
    game_->Wait(0.3);
    // Stamina is added to the store even though the fake, which adds nothing, is the screen that
    // gets paid. The other types must leave it unchanged.
    EXPECT_EQ(store->Stamina(), type == AdRewardType::Stamina ? stamina + 10 : stamina) << static_cast<int>(type);
    if (type == AdRewardType::FreePieces) {
      EXPECT_TRUE(popup->IsOpen()) << "the menu's pay-out opens the reward popup";
      EXPECT_EQ(popup->mh + popup->ms + popup->ma + popup->mw, 4) << "ceil(7 x 0.5)";
      // The sum of the four counts is 4 as well, so a largest count of 4 leaves nothing for the
      // other three kinds.
      EXPECT_EQ(std::max({popup->mh, popup->ms, popup->ma, popup->mw}), 4) << "all of one kind";
      EXPECT_EQ(store->Materials, pieces) << "the reward popup grants them when it closes";
      EXPECT_EQ(store->FreePieceTime(), 180);
    } else {
      ASSERT_FALSE(payer->paid.empty());
      EXPECT_EQ(payer->paid.back().type, type);
    }
    game_->Wait(1.2);  // the first network's next rewarded ad loads
  }
  // One entry per type: a reward paid twice would pass the checks inside the loop but not this
  // one.
  EXPECT_EQ(payer->paid.size(), others.size());
}

TEST_F(AdsTest, StaminaFromAVideoMayPassTheCap) {
  DataManager* store = Boot();
  // The new player already stands at 100, so the 10 from the video must take the value to 110
  // rather than be cut back.
  ASSERT_EQ(store->Stamina(), 100);
  Facade().ShowRewardVideo(AdRewardType::Stamina);
  WaitForTheAdToEnd();
  game_->Wait(1.5);
  EXPECT_EQ(store->Stamina(), 110);
}

TEST_F(AdsTest, FreePiecesWithoutAPopupAreGrantedAtOnce) {
  DataManager* store = Boot();
  store->CheckPoint = 7;
  // Removes the popup's whole object, so the pay-out has no popup to open and must put the pieces
  // into the store itself.
  Object::Destroy(UIController::Instance()->RewardUIController->gameObject());
  game_->Frames(1);
  const std::vector<int> before = store->Materials;
  // Today's quests include watching videos for pieces.
  if (store->GetDailyQuest("WATCH_AD_TO_GET_MATERIAL_10") == nullptr)
    store->DailyQuests.emplace_back("WATCH_AD_TO_GET_MATERIAL_10");
  // The day's draw may already hold this quest, so the progress is read first and compared
  // afterwards as a difference of one.
  const int quest = store->GetDailyQuest("WATCH_AD_TO_GET_MATERIAL_10")->Qty();
  Facade().ShowRewardVideo(AdRewardType::FreePieces);
  WaitForTheAdToEnd();
  game_->Wait(1.5);
  int added = 0, kinds = 0;
  // Adds up the gains and counts the kinds that changed. At checkpoint 7 the grant is 4, so a gain
  // of 4 in one slot gives added 4 and kinds 1, while 2 and 2 would give kinds 2.
  for (size_t i = 0; i < before.size(); ++i) {
    added += store->Materials[i] - before[i];
    kinds += store->Materials[i] != before[i] ? 1 : 0;
  }
  EXPECT_EQ(added, 4);
  EXPECT_EQ(kinds, 1) << "all of one kind";
  EXPECT_EQ(store->FreePieceTime(), 180);
  EXPECT_EQ(store->GetDailyQuest("WATCH_AD_TO_GET_MATERIAL_10")->Qty(), quest + 1);
}

TEST_F(AdsTest, AVideoNotWatchedToItsEndPaysNothing) {
  struct Case {
    const char* outcome;
    bool shows;
  };
  const Case cases[] = {{"skip", true}, {"fail", true}};
  DataManager* store = Boot();
  FakePayer* payer = AddPayer({AdRewardType::Revive});
  for (const Case& c : cases) {
    store->ShowAdTime = 0;
    game_->Run(std::string("ad next ") + c.outcome);
    Facade().ShowRewardVideo(AdRewardType::Revive);
    EXPECT_EQ(store->ShowAdTime, 60) << c.outcome << ": held back even when not watched";
    WaitForTheAdToEnd();
    // Longer than the pay-out delay, so an empty list means that no reward is coming, not that it
    // is late.
    game_->Wait(2);
    EXPECT_TRUE(payer->paid.empty()) << c.outcome;
  }
  // The first network's rewarded ad is spent and only a pay-out brings a new one: the
  // second network serves the next request, and its completed video pays.
  EXPECT_FALSE(Networks().Primary().IsReady(AdFormat::RewardedVideo));
  // The facade counts as ready when either network has a video, which is why it can say yes while
  // Primary says no.
  EXPECT_TRUE(Facade().IsReady());
  Facade().ShowRewardVideo(AdRewardType::Revive);
  EXPECT_TRUE(Networks().Secondary().IsShowing());
  WaitForTheAdToEnd();
  game_->Wait(1.5);
  ASSERT_EQ(payer->paid.size(), 1u);
  EXPECT_EQ(payer->paid[0].type, AdRewardType::Revive);
  game_->Wait(1.2);
  EXPECT_TRUE(Networks().Primary().IsReady(AdFormat::RewardedVideo)) << "asked for again after the pay-out";
}

TEST_F(AdsTest, WithNoVideoAnywhereTheNoAdsNoticeShowsAndNothingIsPaid) {
  DataManager* store = Boot();
  FakePayer* payer = AddPayer({AdRewardType::FreePieces});
  // Sets a known value to compare with at the end; a granted video would have raised it to 180.
  store->FreePieceTime(0);
  game_->Run("ad next nofill");
  EXPECT_FALSE(Facade().IsReady());
  Facade().ShowRewardVideo(AdRewardType::FreePieces);
  EXPECT_FALSE(Networks().IsShowing());
  EXPECT_EQ(store->ShowAdTime, 60) << "the cool-down is set all the same";
  auto* notice = GameObject::FindObjectOfType<NoticeUIController>(true);
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->IsShown());
  EXPECT_EQ(notice->TxtTitle, "No Ads");
  EXPECT_EQ(notice->TxtContent, "Currently no ads available\nPlease checking internet connection and try again!");
  EXPECT_EQ(notice->TxtConfirm, "OK");
  EXPECT_FALSE(notice->IsTwoButtonLayout());
  notice->OnConfirm();
  // Waits past the pay-out delay after the notice is confirmed, so a reward that arrived late
  // would be caught as well.
  game_->Wait(2);
  EXPECT_TRUE(payer->paid.empty());
  EXPECT_EQ(store->FreePieceTime(), 0) << "the free-piece countdown stays as it was";
}

TEST_F(AdsTest, ATypeNobodyPaysIsLoggedAndPaysNothing) {
  DataManager* store = Boot();
  // No fake is added here, so a video of this type plays to its end and then finds no screen to
  // pay.
  RemoveScreenPayers();
  Facade().ShowRewardVideo(AdRewardType::Revive);
  WaitForTheAdToEnd();
  game_->Wait(1.5);
  EXPECT_TRUE(Log::CapturedContains("Ads: nobody in this scene pays a rewarded video of type 5"));
  game_->Wait(1.2);
  // This value takes a different path from the one above: the log rejects the type itself instead
  // of reporting that no payer was found.
  Facade().ShowRewardVideo(static_cast<AdRewardType>(12));
  WaitForTheAdToEnd();
  game_->Wait(1.5);
  EXPECT_TRUE(Log::CapturedContains("Ads: a rewarded video of type 12 pays nothing"));
  EXPECT_EQ(store->Stamina(), 100);
}

// ---------------------------------------------------------------- scene reloads

TEST_F(AdsTest, TheNextVisitsFacadeTakesOverTheNetworks) {
  DataManager* store = BootAs(UserPropertyType::Fish, 5);
  // Kept just to compare addresses; it must not be dereferenced once the scene has been reloaded.
  AdsManager* first = AdsManager::Existing();
  store->ShowInterstitial();
  ASSERT_TRUE(Networks().IsShowing());
  // Back to the menu while the ad is on screen: the scene is built anew.
  SceneManager::LoadScene("Gameplay");
  game_->Frames(3);
  ASSERT_NE(AdsManager::Existing(), nullptr);
  EXPECT_NE(AdsManager::Existing(), first);
  // The networks outlive the scene, so the ad is still on screen. Its close now has to reach the
  // new facade, or the time would stay at 0.
  WaitForTheAdToEnd();
  EXPECT_EQ(Time::timeScale(), 1.f) << "the new facade heard the close";

  // A video watched in one visit whose pay-out has not run yet pays nothing in the next.
  game_->Wait(2);
  Facade().ShowRewardVideo(AdRewardType::Revive);
  WaitForTheAdToEnd();
  // Reloads right after the video ends, inside the pause of about a second before the pay-out, so
  // the reward is still pending when its facade goes away.
  SceneManager::LoadScene("Gameplay");
  game_->Frames(2);
  FakePayer* payer = AddPayer({AdRewardType::Revive});
  game_->Wait(2);
  EXPECT_TRUE(payer->paid.empty());
  Facade().ShowRewardVideo(AdRewardType::Revive);
  EXPECT_TRUE(Networks().IsShowing()) << "the networks serve the new visit";
  WaitForTheAdToEnd();
  game_->Wait(1.5);
  // Just the second visit's own video is paid; a reward carried over from the first visit would
  // make this two.
  EXPECT_EQ(payer->paid.size(), 1u);
}

// ---------------------------------------------------------------- segment at load

TEST_F(AdsTest, ThePlayerAwayForDaysBecomesForeverFishAndSeesAnAdAtEveryPause) {
  nlohmann::json record;
  record["CheckPoint"] = 4;
  // The stored 0 is Fish, so the load has to change the segment, and that change is what gets sent
  // to analytics.
  record["UserPropertyType"] = 0;
  record["LastOffline"] = "2026-03-06T22:00:00+00:00";  // 3.5 days before the start
  DataManager* store = Boot(record);
  EXPECT_EQ(store->UserPropertyType, UserPropertyType::ForeverFish);
  EXPECT_EQ(SentSegments(), std::vector<std::string>{"ForeverFish"});
  store->PauseCount(store->PauseCount() + 1);
  EXPECT_TRUE(Networks().IsShowing());
}

TEST_F(AdsTest, APlayerAwayForTwoDaysStaysFishAndWaitsForSomePauses) {
  nlohmann::json record;
  record["CheckPoint"] = 4;
  record["UserPropertyType"] = 0;
  // Two days before the same start, which is too short an absence to change the segment.
  record["LastOffline"] = "2026-03-08T10:00:00+00:00";
  DataManager* store = Boot(record);
  EXPECT_EQ(store->UserPropertyType, UserPropertyType::Fish);
  EXPECT_TRUE(SentSegments().empty()) << "an unchanged segment is not sent";
  // The shortest wait drawn for a Fish is 2 pauses, so the first one cannot bring an ad, whatever
  // was drawn.
  store->PauseCount(store->PauseCount() + 1);
  EXPECT_FALSE(Networks().IsShowing());
}

}  // namespace

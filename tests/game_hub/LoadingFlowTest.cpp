// The loading scene end to end: which text of each dataset the game uses and stores, for
// every way the remote configuration can answer (or not), and what the loading screen shows.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <set>

#include "HubTestSupport.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace hub_test;

namespace {
// A skill-multiplier text that differs from the built-in one (freeze lasts 7 ticks), with
// its own spacing so a byte-for-byte copy can be told from a rewrite.
const std::string kRemoteSkills = "{ \"freeze\":{\"time\":7,\"dmg\":2.5},\n  \"fire\":{\"time\":3,\"dmg\":3},"
                                  "\"lightning\":{\"time\":0,\"dmg\":2} }";
// Another valid one, as a copy an earlier start stored (freeze lasts 6 ticks).
const std::string kStoredSkills =
    R"({"freeze":{"time":6,"dmg":2},"fire":{"time":3,"dmg":3},"lightning":{"time":0,"dmg":2}})";

// Tells by one number which skill text the game uses: 5 is the built-in one, 6 the copy stored by
// an earlier start and 7 the fetched one. Gives -1 without a hub or a freeze entry, so that a
// check fails with a number instead of crashing.
int FreezeTime() {
  const GamePlayResource* hub = GamePlayResource::Existing();
  if (hub == nullptr || !hub->SkillsMultiplier.freeze) return -1;
  return hub->SkillsMultiplier.freeze->time;
}

// A store as an earlier start of this version left it, with the skill copy of that start.
std::vector<std::string> EarlierStartOf(const std::string& version) {
  // While this equals the version being booted, the stored copies are kept. A different version
  // makes the start write the built-in texts over them.
  std::vector<std::string> prefs{"PP_LOCAL_VERSION=text:" + version};
  for (const DatasetInfo& info : DatasetCatalog::All()) {
    // Only the skill copy differs from its built-in text, so it alone shows whether a store was
    // used or overwritten.
    const std::string text = info.id == DatasetId::SkillsMul ? kStoredSkills : std::string(info.builtIn);
    prefs.push_back(std::string(info.copyKey) + "=text:" + text);
  }
  return prefs;
}
}  // namespace

// Each test chooses what the store holds and how the server answers, runs the loading scene and
// then compares two things: the text in use, through FreezeTime() or the hub's counts, and the
// text stored, through Copy(). The first frame brings the stored copies in order. A usable answer
// then leads into the main scene within a second, while a failed, late or unusable one leaves the
// loading scene waiting its full 5 s and the game on the stored copies.
class LoadingFlowTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::StartCapture(); }
};

TEST_F(LoadingFlowTest, FreshInstallWithoutNetworkStoresTheBuiltInTextsAndLoadsAfterFiveSeconds) {
  auto game = Boot(Start().Url(UnreachableUrl()));
  // Read after the boot and before the first frame, so the difference counts the saves of that
  // frame alone.
  const uint64_t commitsBefore = Preferences::CommittedTransactions();
  game->Frames(1);
  // The copies and the version were written together, in one save.
  EXPECT_EQ(Preferences::CommittedTransactions(), commitsBefore + 1);
  EXPECT_FALSE(Preferences::HasUnsavedChanges());
  EXPECT_EQ(Preferences::GetString("PP_LOCAL_VERSION"), "1.0.0");
  for (const DatasetInfo& info : DatasetCatalog::All()) EXPECT_EQ(Copy(info.id), info.builtIn) << info.copyKey;

  // The bar climbs 0.006 a frame from the second frame after the first on, up to 0.3.
  // What the screen shows: the bar, the label and the tip of the loading layout.
  const Image* bar = GameObject::Find("LoadingCanvas/Loading/Bar/ProgressBar")->GetComponent<Image>();
  const Text* label = GameObject::Find("LoadingCanvas/Loading/Txt")->GetComponent<Text>();
  const Text* tip = GameObject::Find("LoadingCanvas/Loading/TxtTip")->GetComponent<Text>();
  const SplashLoader* splash = GameObject::FindObjectOfType<SplashLoader>();
  ASSERT_TRUE(bar != nullptr && label != nullptr && tip != nullptr && splash != nullptr);
  EXPECT_NE(std::find(splash->TxtTips.begin(), splash->TxtTips.end(), tip->text()), splash->TxtTips.end())
      << "one of the five tips: " << tip->text();
  std::vector<float> fills;
  std::set<std::string> labels;
  // The small margin absorbs rounding in the summed frame times, so the loop does not run a frame
  // past 5 s.
  while (!InScene("Gameplay") && Clock::SinceStart() < 5.0 - 1e-6) {
    fills.push_back(bar->fillAmount());
    labels.insert(label->text());
    EXPECT_EQ(bar->fillAmount(), splash->fill());
    game->Frames(1);
  }
  // 0.3 takes 50 steps of 0.006, so more than 60 samples also cover the time the bar stands still.
  ASSERT_GT(fills.size(), 60u);
  EXPECT_EQ(fills[0], 0.0f);
  EXPECT_EQ(fills[1], 0.0f);
  EXPECT_NEAR(fills[2], 0.006f, 1e-6);
  // Sample n has seen n - 1 steps: sample 2 one step, sample 11 ten.
  EXPECT_NEAR(fills[11], 0.006f * 10, 1e-5);
  EXPECT_GE(fills.back(), 0.3f - 1e-5);
  // Rounding may leave the sum a hair under 0.3 after 50 steps and let one more through, so a
  // single step of overshoot is allowed.
  EXPECT_LT(fills.back(), 0.3f + 0.006f + 1e-5);
  // The set must match exactly: all four stages of the dots were seen, and no other label during
  // the wait.
  EXPECT_EQ(labels, (std::set<std::string>{"Loading data", "Loading data. ", "Loading data. . ", "Loading data. . . "}));
  EXPECT_FALSE(InScene("Gameplay")) << "the wait is 5 s";

  // Then the bar goes from 0.3 to 1 with the scene load, under "Loading resources".
  std::vector<float> loadingFills;
  std::string loadingLabel;
  // The limit of 60 frames ends the loop if the scene does not load, and the checks below then
  // fail instead of hanging.
  for (int i = 0; i < 60 && !InScene("Gameplay"); ++i) {
    game->Frames(1);
    // The loader is looked up again after every frame, because the pointer from before would
    // dangle once the loading screen has removed itself.
    if (const SplashLoader* s = GameObject::FindObjectOfType<SplashLoader>(); s != nullptr && !InScene("Gameplay")) {
      // rfind with position 0 matches at the start only, so whatever follows "Loading resources"
      // does not matter.
      if (s->fill() >= 0.3f - 1e-6f && s->label().rfind("Loading resources", 0) == 0) loadingFills.push_back(s->fill());
      loadingLabel = s->label();
    }
  }
  ASSERT_GE(loadingFills.size(), 2u);
  EXPECT_EQ(loadingLabel.rfind("Loading resources", 0), 0u) << loadingLabel;
  // The second part starts at 0.3 itself, even if the climb before it ended a step higher.
  EXPECT_FLOAT_EQ(loadingFills.front(), 0.3f);
  EXPECT_TRUE(std::is_sorted(loadingFills.begin(), loadingFills.end()));
  EXPECT_LE(loadingFills.back(), 1.0f);

  ASSERT_TRUE(RunUntilGameplay(*game));
  EXPECT_LT(Clock::SinceStart(), 5.5);
  // The loading screen may still be there in the frame that makes the main scene active, so it
  // gets one more to go.
  game->Frames(1);
  EXPECT_EQ(GameObject::FindObjectOfType<SplashLoader>(), nullptr) << "the loading screen removes itself";
  const GamePlayResource* hub = GamePlayResource::Existing();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->TotalStage(), 85);
  EXPECT_EQ(FreezeTime(), 5);

  EXPECT_TRUE(Log::CapturedContains("Fetching data..."));
  EXPECT_TRUE(Log::CapturedContains("Fetching data...FetchComplete"));
  EXPECT_TRUE(Log::CapturedContains("Fetch encountered an error."));
  EXPECT_TRUE(Log::CapturedContains("Fetch failed for unknown reason"));
  EXPECT_FALSE(Log::CapturedContains("Fetch completed successfully!")) << "a failed fetch never reports success";
}

TEST_F(LoadingFlowTest, AGoodFetchReplacesOneDatasetAndStoresItsTextByteForByte) {
  // Declared before the game and so destroyed after it: the server stays up for as long as the
  // game could ask.
  LoopbackServer server;
  server.Serve(ConfigBody({{"VersionGame", kVersionGame}, {"SkillsMul", kRemoteSkills}}));
  auto game = Boot(Start().Url(server.Url()));
  ASSERT_TRUE(RunUntilGameplay(*game));
  EXPECT_LT(Clock::SinceStart(), 1.0) << "the fetched texts came well before the limit";

  EXPECT_EQ(FreezeTime(), 7);
  EXPECT_EQ(Copy(DatasetId::SkillsMul), kRemoteSkills);
  // Datasets the answer lacks come as their defaults, the built-in texts, and are stored so.
  EXPECT_EQ(Copy(DatasetId::Level), BuiltIn(DatasetId::Level));
  EXPECT_EQ(Copy(DatasetId::Enemy), BuiltIn(DatasetId::Enemy));
  EXPECT_EQ(GamePlayResource::Existing()->TotalStage(), 85);
  EXPECT_TRUE(GamePlayResource::Existing()->dataLoaded());
  EXPECT_TRUE(Log::CapturedContains("Fetch completed successfully!"));
  EXPECT_TRUE(Log::CapturedContains("Remote data loaded and ready (last fetch time "));

  // The next start without network keeps what was stored.
  const std::string dir = game->dataDir();
  game.reset();
  auto again = Boot(Start().Url(UnreachableUrl()), dir);
  ASSERT_TRUE(RunUntilGameplay(*again));
  // With no server to ask, 7 can only come from the stored copy.
  EXPECT_EQ(FreezeTime(), 7);
}

TEST_F(LoadingFlowTest, AFetchedTextThatIsRefusedGivesWayToTheBuiltInTextAndLeavesTheCopy) {
  struct Case {
    const char* what;
    std::string skills;
  };
  // Each text fails at a later stage than the one before: it does not parse, it holds text where a
  // number belongs, or it is well formed but lacks the fire and lightning entries.
  const Case cases[] = {
      {"not JSON", "{\"freeze\": {\"time\": 7,"},
      {"the wrong type", R"({"freeze":{"time":"seven","dmg":2},"fire":{"time":3,"dmg":3},"lightning":{"time":0,"dmg":2}})"},
      {"parses but breaks a rule", R"({"freeze":{"time":7,"dmg":2}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackServer server;
    server.Serve(ConfigBody({{"VersionGame", kVersionGame}, {"SkillsMul", c.skills}}));
    auto game = Boot(Start().Url(server.Url()).Prefs(EarlierStartOf("1.0.0")));
    ASSERT_TRUE(RunUntilGameplay(*game));
    EXPECT_LT(Clock::SinceStart(), 1.0) << "the fetched texts were used";
    // 5 and not 6: a refused text is replaced by the built-in one for this run, even though a
    // valid stored copy exists.
    EXPECT_EQ(FreezeTime(), 5) << "the built-in text stands in";
    EXPECT_EQ(Copy(DatasetId::SkillsMul), kStoredSkills) << "the stored copy stays as it was";
    EXPECT_EQ(Copy(DatasetId::Level), BuiltIn(DatasetId::Level));
  }
}

TEST_F(LoadingFlowTest, WithoutVersionGameOrAnAnswerInTimeTheStoredCopiesAreUsedAfterFiveSeconds) {
  struct Case {
    const char* what;
    std::string body;
    double latency;
  };
  // The skill text is valid in all three cases. What spoils the answer is a VersionGame that is
  // absent or unreadable, or a delay of 6 s against a wait of 5 s.
  const Case cases[] = {
      {"no VersionGame", ConfigBody({{"SkillsMul", kRemoteSkills}}), 0},
      {"a VersionGame that does not parse", ConfigBody({{"VersionGame", "v3"}, {"SkillsMul", kRemoteSkills}}), 0},
      {"an answer after 6 s", ConfigBody({{"VersionGame", kVersionGame}, {"SkillsMul", kRemoteSkills}}), 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log::StartCapture();
    LoopbackServer server;
    server.Serve(c.body);
    auto game = Boot(Start().Url(server.Url()).Latency(c.latency).Prefs(EarlierStartOf("1.0.0")));
    ASSERT_TRUE(RunUntilGameplay(*game));
    // Holds for the first two cases too: an answer that comes at once but cannot be used does not
    // shorten the wait.
    EXPECT_GE(Clock::SinceStart(), 5.0);
    EXPECT_EQ(FreezeTime(), 6) << "the stored copy";
    // A late answer changes nothing until the next start.
    game->Wait(3);
    // At least 8 s have passed by now, so the answer held back for 6 s has arrived as well.
    EXPECT_EQ(FreezeTime(), 6);
    EXPECT_EQ(Copy(DatasetId::SkillsMul), kStoredSkills);
    // This line speaks of the fetch alone. It is logged even though none of the fetched texts were
    // used.
    EXPECT_TRUE(Log::CapturedContains("Fetch completed successfully!"));
  }
}

TEST_F(LoadingFlowTest, ANewApplicationVersionRestoresTheBuiltInTextsBeforeTheFetch) {
  auto game = Boot(Start().Url(UnreachableUrl()).Version("1.1.0").Prefs(EarlierStartOf("1.0.0")));
  game->Frames(1);
  // The stored copy with 6 ticks is valid but belongs to version 1.0.0, so the first frame of
  // 1.1.0 replaces it.
  EXPECT_EQ(Copy(DatasetId::SkillsMul), BuiltIn(DatasetId::SkillsMul));
  EXPECT_EQ(Preferences::GetString("PP_LOCAL_VERSION"), "1.1.0");
  ASSERT_TRUE(RunUntilGameplay(*game));
  EXPECT_EQ(FreezeTime(), 5);
}

TEST_F(LoadingFlowTest, DamagedStoredCopiesFallBackToTheBuiltInTextsAndAreRepaired) {
  struct Case {
    DatasetId id;
    const char* what;
    std::string copy;
  };
  const Case cases[] = {
      {DatasetId::Level, "not JSON", "[{\"id\":\"cp1\","},
      {DatasetId::Enemy, "the wrong type", R"({"EnemyBase": 5})"},
      {DatasetId::DailyReward, "breaks a rule (3 days, not 30)", R"({"DailyRewardBase":[{"Qty":1,"Type":0},{"Qty":1,"Type":0},{"Qty":1,"Type":0}]})"},
      {DatasetId::SkillsMul, "breaks a rule", R"({"freeze":{"time":1,"dmg":1}})"},
      {DatasetId::ChestPrice, "an empty text", ""},
  };
  std::vector<std::string> prefs = EarlierStartOf("1.0.0");
  // These follow the good entries for the same keys, so the test depends on a later entry
  // replacing an earlier one in the store.
  for (const Case& c : cases) prefs.push_back(CopyKey(c.id) + "=text:" + c.copy);
  auto game = Boot(Start().Url(UnreachableUrl()).Prefs(prefs));
  ASSERT_TRUE(RunUntilGameplay(*game));

  const GamePlayResource* hub = GamePlayResource::Existing();
  ASSERT_NE(hub, nullptr);
  // Each number stands for one damaged dataset: 85 stages for Level, 6 enemies for Enemy, 30 days
  // for DailyReward and 5 ticks for SkillsMul.
  EXPECT_EQ(hub->TotalStage(), 85);
  EXPECT_EQ(hub->DataEnemy2.EnemyBase.size(), 6u);
  EXPECT_EQ(hub->DataDailyReward.DailyRewardBase.size(), 30u);
  EXPECT_EQ(FreezeTime(), 5);
  for (const Case& c : cases) EXPECT_EQ(Copy(c.id), BuiltIn(c.id)) << c.what;
  // The repaired copies have been saved, not just changed in memory.
  EXPECT_FALSE(Preferences::HasUnsavedChanges());
}

TEST_F(LoadingFlowTest, AMissingCopyIsWrittenFromItsBuiltInTextAndTheOthersAreKept) {
  std::vector<std::string> prefs = EarlierStartOf("1.0.0");
  // The "=" is part of the match, so a key that merely begins with this one would not be removed
  // with it.
  std::erase_if(prefs, [](const std::string& p) { return p.rfind(CopyKey(DatasetId::UserClassMul) + "=", 0) == 0; });
  auto game = Boot(Start().Url(UnreachableUrl()).Prefs(prefs));
  // Shows that booting alone does not write the copy; the first frame does.
  EXPECT_FALSE(Preferences::HasKey(CopyKey(DatasetId::UserClassMul)));
  game->Frames(1);
  EXPECT_EQ(Copy(DatasetId::UserClassMul), BuiltIn(DatasetId::UserClassMul));
  EXPECT_EQ(Copy(DatasetId::SkillsMul), kStoredSkills);
  ASSERT_TRUE(RunUntilGameplay(*game));
  // 6 shows that a single missing copy does not reset the others, as a new version would.
  EXPECT_EQ(FreezeTime(), 6);
}

TEST_F(LoadingFlowTest, AFailedFetchIsLoggedByItsReasonAndNeverAsASuccess) {
  struct Case {
    const char* what;
    int status;  // 0: a body that is not a key-to-text object
    const char* line;
  };
  // A 429 answer carries a Retry-After header and gets a log line of its own; the other two share
  // the general one.
  const Case cases[] = {
      {"a server error", 500, "Fetch failed for unknown reason"},
      {"too many requests", 429, "Fetch throttled until "},
      {"an answer that is not an object", 0, "Fetch failed for unknown reason"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log::StartCapture();
    LoopbackServer server;
    if (c.status != 0) server.Fail(c.status);
    else server.Serve("[\"not\", \"an object\"]");
    auto game = Boot(Start().Url(server.Url()).Prefs(EarlierStartOf("1.0.0")));
    ASSERT_TRUE(RunUntilGameplay(*game));
    // These failures are known almost at once, yet the loading scene still waits its 5 s before it
    // turns to the stored copies.
    EXPECT_GE(Clock::SinceStart(), 5.0);
    EXPECT_EQ(FreezeTime(), 6) << "the stored copy";
    // "FetchComplete" means only that the fetch has ended, so it appears for failures too. The
    // success line is what must be absent.
    EXPECT_TRUE(Log::CapturedContains("Fetching data...FetchComplete"));
    EXPECT_TRUE(Log::CapturedContains("Fetch encountered an error."));
    EXPECT_TRUE(Log::CapturedContains(c.line));
    EXPECT_FALSE(Log::CapturedContains("Fetch completed successfully!"));
    EXPECT_FALSE(Log::CapturedContains("Remote data loaded and ready"));
  }
}

/*
 * Checks how settings are built in layers: the packaged file first, then a settings.json from the
 * data folder laid over it key by key. Some tests write that file and call Load(), while others
 * hand text straight to Apply() or FromTexts(). A refused value leaves the earlier one standing
 * and puts a message in the captured log, so those tests pair a log search with a comparison
 * against settings loaded beforehand. The captured log is shared within a test, so it is emptied
 * before a step whose own messages matter.
 */
#include "platform/services/ServiceSettings.h"
#include "ServicesTestSupport.h"

// Adds nothing to the fixture, but gives these tests their own suite name, which SetUp() builds
// into the scratch folder's path.
class ServiceSettingsTest : public ServicesTest {};

TEST_F(ServiceSettingsTest, PackagedFileIsCompleteAndClean) {
  // SetUp() has just emptied the data folder, so no override exists and these are the packaged
  // values alone.
  const ServiceSettings s = ServiceSettings::Load();
  const std::string log = Log::TakeCaptured();
  EXPECT_EQ(log.find("setting"), std::string::npos) << log;
  EXPECT_EQ(log.find("settings.json"), std::string::npos) << log;

  EXPECT_EQ(s.remoteConfig.url, "");
  EXPECT_DOUBLE_EQ(s.remoteConfig.timeoutSeconds, 10.0);
  EXPECT_FALSE(s.primaryAds.appId.empty());
  EXPECT_FALSE(s.primaryAds.bannerUnit.empty());
  EXPECT_FALSE(s.primaryAds.interstitialUnit.empty());
  EXPECT_FALSE(s.primaryAds.rewardedUnit.empty());
  EXPECT_FALSE(s.secondaryAds.appId.empty());
  EXPECT_NE(s.primaryAds.name, s.secondaryAds.name);
  // With a start position of 0, rfind can match only at the very beginning, so a result of 0 means
  // "starts with"; a later match would give npos.
  EXPECT_EQ(s.links.storePage.rfind("https://", 0), 0u);
  EXPECT_NE(s.links.supportEmail.find('@'), std::string::npos);
  for (const char* id : {"gem_pack_1", "gem_pack_2", "gem_pack_3", "gem_pack_4", "gem_pack_5", "gem_pack_6",
                         "gem_pack_market", "piece_pack_1", "piece_pack_2", "piece_pack_3", "piece_pack_4",
                         "special_package", "gem_pass_7_days", "boost_starter", "boost_expert", "boost_hero",
                         "piggy_bank", "no_ads"}) {
    const Product* p = s.FindProduct(id);
    // Stops the test here, since the next lines dereference p.
    ASSERT_NE(p, nullptr) << id;
    EXPECT_FALSE(p->title.empty()) << id;
    EXPECT_EQ(p->price.rfind("$", 0), 0u) << id;
  }
  // The 18 distinct ids above were all found, so a size of 18 also rules out any extra product.
  EXPECT_EQ(s.purchases.products.size(), 18u);
}

TEST_F(ServiceSettingsTest, DataFolderFileOverridesKeyByKey) {
  // gem_pack_1 gives only a price and test_pack is a new id, so this covers both merging into a
  // product and adding one.
  WriteFile(Dir() + "/settings.json", R"({
    "ads": { "primary": { "fill": 0.25 } },
    "remoteConfig": { "url": "file:///tmp/config.json" },
    "purchases": { "products": { "gem_pack_1": { "price": "$1.49" }, "test_pack": { "title": "Test", "price": "$0.01" } } }
  })");
  const ServiceSettings packaged = ServiceSettings::FromTexts(std::nullopt, std::nullopt);
  const ServiceSettings s = ServiceSettings::Load();
  EXPECT_DOUBLE_EQ(s.primaryAds.fill, 0.25);
  EXPECT_EQ(s.remoteConfig.url, "file:///tmp/config.json");
  const Product* gems = s.FindProduct("gem_pack_1");
  ASSERT_NE(gems, nullptr);
  EXPECT_EQ(gems->price, "$1.49");
  EXPECT_EQ(gems->title, "80 Gems");  // the packaged title stays
  ASSERT_NE(s.FindProduct("test_pack"), nullptr);
  // Everything else as packaged.
  EXPECT_DOUBLE_EQ(s.primaryAds.loadDelaySeconds, 1.0);
  EXPECT_EQ(s.secondaryAds.rewardedUnit, "rewardedVideo");
  EXPECT_EQ(s.FindProduct("no_ads")->price, "$2.99");
  EXPECT_DOUBLE_EQ(s.remoteConfig.timeoutSeconds, 10.0);
  (void)packaged;
}

TEST_F(ServiceSettingsTest, MalformedOverrideIsReportedAndIgnored) {
  // Loaded before the first bad file is written, so it holds what each failed override has to
  // leave in place.
  const ServiceSettings base = ServiceSettings::Load();
  // Nested far past what settings use: refused before parsing, whose copies recurse.
  const std::string deep = "{\"ads\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  // Truncated text, valid JSON whose top level is an array or a string, an empty file, and
  // brackets that balance but nest 100000 deep.
  for (const std::string& text : {std::string("{ \"ads\": "), std::string("[1, 2, 3]"), std::string("\"fill\""),
                                   std::string(), deep}) {
    // Cut short because the deep text runs to over 200000 characters.
    SCOPED_TRACE(text.substr(0, 40));
    WriteFile(Dir() + "/settings.json", text);
    // Without this, the message from the previous round would satisfy the check below even if this
    // round logged nothing.
    Log::TakeCaptured();
    const ServiceSettings s = ServiceSettings::Load();
    EXPECT_TRUE(Log::CapturedContains("settings.json (data folder)"));
    EXPECT_DOUBLE_EQ(s.primaryAds.fill, base.primaryAds.fill);
    EXPECT_EQ(s.purchases.products.size(), base.purchases.products.size());
    EXPECT_EQ(s.links.storePage, base.links.storePage);
  }
}

TEST_F(ServiceSettingsTest, BadValuesAndUnknownKeysKeepThePreviousValue) {
  struct Case {
    const char* text;
    const char* logged;
  };
  // Each text breaks one rule: wrong type, out of range (1.5 for a fill of 0 to 1), not whole
  // (2.5), or an unknown key. The expected message may be just the start of the full one.
  const std::vector<Case> cases = {
      {R"({"ads":{"primary":{"fill":"often"}}})", "ads.primary.fill should be a number from 0 to 1, true or false"},
      {R"({"ads":{"primary":{"fill":1.5}}})", "ads.primary.fill should be between 0 and 1"},
      {R"({"ads":{"primary":{"rewardAmount":2.5}}})", "ads.primary.rewardAmount should be a whole number"},
      {R"({"ads":{"primary":{"loadDelaySeconds":-1}}})", "ads.primary.loadDelaySeconds should be between"},
      {R"({"ads":"primary"})", "ads should be an object"},
      {R"({"remoteConfig":{"timeoutSeconds":0}})", "remoteConfig.timeoutSeconds should be between 1 and 120"},
      {R"({"remoteConfig":{"url":42}})", "remoteConfig.url should be a text"},
      {R"({"links":{"storepage":"https://x.example"}})", "unknown setting links.storepage ignored"},
      {R"({"purchases":{"products":{"gem_pack_1":"$5"}}})", "purchases.products.gem_pack_1 should be an object"},
  };
  const ServiceSettings base = ServiceSettings::Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Log::TakeCaptured();
    // A fresh copy for each case, so a value wrongly accepted in one cannot hide or cause a
    // failure in the next.
    ServiceSettings s = base;
    // Apply() returns true even though the value is refused: the text as a whole was usable, and
    // only the log tells of the bad key.
    EXPECT_TRUE(s.Apply(c.text, "settings.json (data folder)"));
    EXPECT_TRUE(Log::CapturedContains(c.logged)) << Log::TakeCaptured();
    EXPECT_DOUBLE_EQ(s.primaryAds.fill, base.primaryAds.fill);
    EXPECT_EQ(s.primaryAds.rewardAmount, base.primaryAds.rewardAmount);
    EXPECT_DOUBLE_EQ(s.primaryAds.loadDelaySeconds, base.primaryAds.loadDelaySeconds);
    EXPECT_DOUBLE_EQ(s.remoteConfig.timeoutSeconds, base.remoteConfig.timeoutSeconds);
    EXPECT_EQ(s.remoteConfig.url, base.remoteConfig.url);
    EXPECT_EQ(s.links.storePage, base.links.storePage);
    EXPECT_EQ(s.FindProduct("gem_pack_1")->price, base.FindProduct("gem_pack_1")->price);
  }
}

TEST_F(ServiceSettingsTest, FillIsAChanceOrASwitch) {
  ServiceSettings s;
  EXPECT_TRUE(s.Apply(R"({"ads":{"primary":{"fill":false},"secondary":{"fill":0.4}}})", "test"));
  EXPECT_DOUBLE_EQ(s.primaryAds.fill, 0.0);
  EXPECT_DOUBLE_EQ(s.secondaryAds.fill, 0.4);
  // Applied to the same object, so the switch has to replace the 0.0 left by the first call with
  // 1.0.
  EXPECT_TRUE(s.Apply(R"({"ads":{"primary":{"fill":true}}})", "test"));
  EXPECT_DOUBLE_EQ(s.primaryAds.fill, 1.0);
}

TEST_F(ServiceSettingsTest, MissingPackagedFileFallsBackToBuiltInValues) {
  // The first text is the packaged layer, absent here; the second is the override, which still
  // applies on top of the built-in values.
  const ServiceSettings s = ServiceSettings::FromTexts(std::nullopt, R"({"links":{"supportEmail":"a@b.example"}})");
  EXPECT_TRUE(Log::CapturedContains("packaged settings.json is missing"));
  EXPECT_EQ(s.links.supportEmail, "a@b.example");
  EXPECT_EQ(s.primaryAds.name, "Primary");
  EXPECT_DOUBLE_EQ(s.remoteConfig.timeoutSeconds, 10.0);
  // The built-in values hold no products, so without the packaged file the catalogue is empty.
  EXPECT_TRUE(s.purchases.products.empty());
}

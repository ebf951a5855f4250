/*
 * Runs the services together behind the single PumpFrame of PlatformServices and checks that each
 * one reaches its result within the same stretch of frames. Start comes first, then the handlers
 * and requests are set up, then the frames run, and Shutdown closes the test.
 */
#include "platform/services/PlatformServices.h"
#include "ServicesTestSupport.h"

class PlatformServicesTest : public ServicesTest {};

TEST_F(PlatformServicesTest, OnePumpDrivesEveryService) {
  PlatformServices services(ServiceSettings::Load());
  AddPump([&] { services.PumpFrame(); });
  services.Start();

  std::string token;
  std::vector<std::string> messages;
  std::vector<AdEvent::Type> adEvents;
  std::optional<PurchaseStore::Outcome> purchase;
  std::optional<RemoteConfig::TaskState> fetch;
  services.Push().SetTokenHandler([&](const std::string& t) { token = t; });
  services.Push().SetMessageHandler([&](const PushMessage& m) { messages.push_back(m.data); });
  services.Ads().Primary().SetListener([&](const AdEvent& e) { adEvents.push_back(e.type); });
  services.Notifications().RegisterChannel(
      {"channel_id", "Default Channel", NotificationChannel::Importance::High, "Generic notifications"});

  WriteFile(services.Push().InboxPath() + "/hello.txt", "hello");
  LocalNotification note;
  note.title = "Full Stamina";
  // Two seconds ahead, so this note is the part that needs a long run of frames; the 180 below
  // must carry the clock past it.
  note.fireTime = Clock::LocalNow().AddSeconds(2);
  services.Notifications().Schedule(note);
  services.Ads().Primary().Initialize();
  services.Ads().Primary().Load(AdFormat::RewardedVideo);
  // Answers the coming purchase in advance; no sheet presenter is set here that could ask a
  // player.
  services.Store().SetNextAnswer(PurchaseStore::Answer::Buy);
  services.Store().Purchase("no_ads", [&](const PurchaseStore::Result& r) { purchase = r.outcome; });
  services.Remote().Fetch(0, [&](RemoteConfig::TaskState s) { fetch = s; });  // no URL is packaged

  Frames(180);
  EXPECT_FALSE(token.empty());
  EXPECT_EQ(messages, std::vector<std::string>{"hello"});
  EXPECT_EQ(services.Notifications().Displayed().size(), 1u);
  // Initialize on its own raises no event; the single entry comes from Load.
  EXPECT_EQ(adEvents, std::vector<AdEvent::Type>{AdEvent::Type::Loaded});
  EXPECT_EQ(purchase, PurchaseStore::Outcome::Purchased);
  EXPECT_EQ(fetch, RemoteConfig::TaskState::Faulted);
  EXPECT_NE(services.Remote().Info().failureMessage.find("no remote configuration URL"), std::string::npos);
  // Ends the services while the variables captured by the handlers still exist; they are declared
  // after services and so are destroyed before it.
  services.Shutdown();
}

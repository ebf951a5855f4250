#pragma once
// All outside services of the game in one place, for the frame loop to own: build it after
// the seed, clock and data folder are set; Start() once; PumpFrame() once per frame on the
// main thread; Shutdown() at quit (cancels and joins the remote configuration's worker).
#include "platform/services/AdNetworks.h"
#include "platform/services/Analytics.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/PurchaseStore.h"
#include "platform/services/PushMessaging.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/ServiceSettings.h"

class PlatformServices {
 public:
  explicit PlatformServices(ServiceSettings settings);

  const ServiceSettings& Settings() const { return settings_; }
  RemoteConfig& Remote() { return remote_; }
  Analytics& Events() { return analytics_; }
  PushMessaging& Push() { return push_; }
  LocalNotifications& Notifications() { return notifications_; }
  AdNetworks& Ads() { return ads_; }
  PurchaseStore& Store() { return store_; }
  const LinkOpener& Links() const { return links_; }

  // Reads the kept notifications and starts push messaging.
  void Start();
  void PumpFrame();
  void Shutdown();

 private:
  ServiceSettings settings_;
  RemoteConfig remote_;
  Analytics analytics_;
  PushMessaging push_;
  LocalNotifications notifications_;
  AdNetworks ads_;
  PurchaseStore store_;
  LinkOpener links_;
};

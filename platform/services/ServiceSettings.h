#pragma once
// Settings of the outside services: ad identifiers and behaviour, product prices, links,
// the remote configuration source and timings. The packaged assets/settings.json holds
// the shipped values; a settings.json of the same shape in the data folder overrides it
// key by key. A malformed file, a value of the wrong type or out of range, and an unknown
// key are logged and ignored, so the values before them stay.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Product.h"

class ServiceSettings {
 public:
  struct AdNetworkValues {
    std::string name;
    std::string appId;  // application (first network) or game (second network) identifier
    std::string bannerUnit;
    std::string interstitialUnit;
    std::string rewardedUnit;
    double fill = 1.0;               // chance that a load finds an ad, 0..1 (true/false in files)
    double loadDelaySeconds = 1.0;   // from a load request to its report
    double retrySeconds = 30.0;      // a network that loads by itself tries again after a miss
    double interstitialSeconds = 5.0;
    double interstitialCloseAfterSeconds = 2.0;  // the close button appears after this
    double rewardedSeconds = 15.0;
    std::string rewardName = "Reward";
    int rewardAmount = 1;
  };
  struct RemoteConfigValues {
    std::string url;                 // empty: no remote configuration
    double timeoutSeconds = 10.0;    // whole request, real time
    double latencySeconds = 0.0;     // answers are held this long on the run clock
    double throttleSeconds = 60.0;   // a "too many requests" answer without Retry-After
  };
  struct PurchaseValues {
    double latencySeconds = 0.5;     // from Buy to the report, on the run clock
    std::vector<Product> products;
  };
  struct LinkValues {
    std::string storePage;
    std::string supportEmail;
  };
  struct PushValues {
    double pollSeconds = 1.0;        // how often the inbox is looked at
  };

  AdNetworkValues primaryAds;
  AdNetworkValues secondaryAds;
  RemoteConfigValues remoteConfig;
  PurchaseValues purchases;
  LinkValues links;
  PushValues push;

  ServiceSettings();

  // The packaged file, then the data folder's override.
  static ServiceSettings Load();
  // The same from texts (nullopt: no such file).
  static ServiceSettings FromTexts(std::optional<std::string_view> packaged, std::optional<std::string_view> override);

  // Lays one settings document over the current values; false when the text is not a JSON
  // object (nothing changes then). sourceName only labels the log lines.
  bool Apply(std::string_view text, std::string_view sourceName);

  const Product* FindProduct(std::string_view id) const;
};

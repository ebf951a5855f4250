#pragma once
// The running game's outside services: made at boot (after the clock, the seed and the data
// folder), pumped once per frame, shut down at quit while the scene still exists.
#include <string>

class PlatformServices;

class Services {
 public:
  // Loads the settings, builds and starts every service; a non-empty URL overrides the
  // remote configuration's address (--remote-config).
  static void Start(const std::string& remoteConfigUrl);
  static bool Running();
  // The services; starts them with the packaged settings if nobody has yet (tests).
  static PlatformServices& Get();
  static void Shutdown();
};

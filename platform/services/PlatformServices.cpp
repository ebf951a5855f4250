/*
 * Builds the services from one settings object and forwards start, frame and quit calls to them;
 * settings_ is declared first, so it is filled before the members that read it.
 */
#include "platform/services/PlatformServices.h"

PlatformServices::PlatformServices(ServiceSettings settings)
    : settings_(std::move(settings)),
      remote_(settings_.remoteConfig),
      push_(settings_.push),
      ads_(settings_),
      store_(settings_.purchases),
      links_(settings_.links) {}

void PlatformServices::Start() {
  notifications_.Load();
  push_.Start();
}

void PlatformServices::PumpFrame() {
  remote_.PumpFrame();
  push_.PumpFrame();
  notifications_.PumpFrame();
  ads_.PumpFrame();
  store_.PumpFrame();
}

void PlatformServices::Shutdown() { remote_.Shutdown(); }

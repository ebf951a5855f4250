/*
 * Keeps one set of services behind a global pointer, where null means not running. Start shuts a
 * running set down before building the next, and Get starts one on demand, so teardown code must
 * ask Running first.
 */
#include "platform/services/Services.h"

#include <memory>

#include "platform/services/PlatformServices.h"

namespace {
std::unique_ptr<PlatformServices> g_services;
}

void Services::Start(const std::string& remoteConfigUrl) {
  if (g_services) Shutdown();
  g_services = std::make_unique<PlatformServices>(ServiceSettings::Load());
  // Comes after loading, so it beats the settings files, and before Start, so the services start
  // with it.
  if (!remoteConfigUrl.empty()) g_services->Remote().SetUrl(remoteConfigUrl);
  g_services->Start();
}

bool Services::Running() { return g_services != nullptr; }

PlatformServices& Services::Get() {
  if (!g_services) Start("");
  return *g_services;
}

void Services::Shutdown() {
  if (!g_services) return;
  g_services->Shutdown();
  g_services.reset();
}

/*
 * Keeps the program's process-wide state in one AppState that the static methods read and write.
 * Most of it is plain stored values, while the device identifier is also kept in a file so that it
 * lasts between runs.
 */
#include "platform/sys/Application.h"

#include <SDL.h>

#include <fstream>
#include <random>
#include <sstream>

#include "platform/sys/DataFolder.h"
#include "platform/sys/Log.h"

#ifndef STICK_VERSION
#define STICK_VERSION "0.0.0"
#endif

namespace {
struct AppState {
  std::string versionOverride;
  std::string deviceId;
  int targetFps = 60;
  bool runInBackground = false;
  bool headless = false;
  bool quit = false;
  std::function<bool(const std::string&)> opener;
};

// A function-local static is built on first use, so it is ready even for calls made during static
// initialization.
AppState& S() {
  static AppState s;
  return s;
}

bool ValidDeviceId(const std::string& id) {
  if (id.size() != 32) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}
}  // namespace

std::string Application::version() { return S().versionOverride.empty() ? STICK_VERSION : S().versionOverride; }

void Application::SetVersionOverride(const std::string& version) { S().versionOverride = version; }

// Looks in memory, then in the file, and makes a new identifier last. The memory copy keeps it the
// same for the whole run even if the file cannot be written.
std::string Application::deviceUniqueIdentifier() {
  AppState& s = S();
  if (!s.deviceId.empty()) return s.deviceId;
  const std::string path = DataFolder::File("device-id");
  {
    // The inner scope closes this stream before the same path is opened for writing.
    std::ifstream in(path);
    std::string id;
    // Reading with >> stops at white space, so the newline written below is not part of the id.
    // Unusable content falls through and is replaced.
    if (in >> id && ValidDeviceId(id)) {
      s.deviceId = id;
      return id;
    }
  }
  std::random_device rd;
  std::ostringstream out;
  static const char* kHex = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) out << kHex[rd() % 16];
  s.deviceId = out.str();
  std::ofstream file(path, std::ios::trunc);
  file << s.deviceId << "\n";
  if (!file) Log::Warning(Log::Line("Could not keep the device identifier in ", path));
  return s.deviceId;
}

int Application::targetFrameRate() { return S().targetFps; }
void Application::SetTargetFrameRate(int fps) { S().targetFps = fps; }
bool Application::runInBackground() { return S().runInBackground; }
void Application::SetRunInBackground(bool run) { S().runInBackground = run; }
bool Application::isHeadless() { return S().headless; }
void Application::SetHeadless(bool headless) { S().headless = headless; }

bool Application::OpenURL(const std::string& url) {
  // A set opener comes before the headless check, so it receives links in headless runs too.
  if (S().opener) return S().opener(url);
  if (S().headless) {
    Log::Info(Log::Line("Open link (headless, not opened): ", url));
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning(Log::Line("Could not open link: ", SDL_GetError()));
    return false;
  }
  return true;
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) { S().opener = std::move(opener); }

// Only raises a flag, which stays up until ResetQuit; the code that runs the program has to poll
// quitRequested.
void Application::Quit() { S().quit = true; }
bool Application::quitRequested() { return S().quit; }
void Application::ResetQuit() { S().quit = false; }

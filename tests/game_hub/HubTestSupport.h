#pragma once
// Shared by the hub tests: a configuration server on loopback, a port nobody answers on,
// and a booted game whose loading scene runs on virtual time.
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "data/DatasetCatalog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Preferences.h"
#include "services/GamePlayResource.h"
#include "services/SplashLoader.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

namespace hub_test {

// An HTTP server on 127.0.0.1 for one test; its handlers run on its own thread.
class LoopbackServer {
 public:
  LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    server_->stop();
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Answers GET /config with this body.
  void Serve(std::string body) {
    server_->Get("/config", [body = std::move(body)](const httplib::Request&, httplib::Response& res) {
      res.set_content(body, "application/json");
    });
  }
  // Answers GET /config with an HTTP error status (and a Retry-After for 429).
  void Fail(int status) {
    server_->Get("/config", [status](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      if (status == 429) res.set_header("Retry-After", "120");
      res.set_content("{}", "application/json");
    });
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

 private:
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  std::thread thread_;
};

// A loopback address where nothing listens: the fetch fails at once.
inline std::string UnreachableUrl() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/config";
}

// A remote configuration body: key -> text, every text a JSON string.
inline std::string ConfigBody(const std::vector<std::pair<std::string, std::string>>& entries) {
  nlohmann::json body = nlohmann::json::object();
  for (const auto& [key, text] : entries) body[key] = text;
  return body.dump();
}

inline const char* kVersionGame = R"({"android":3,"ios":2})";

// How a start is set up: Start().Url(u).Latency(6).Prefs(p).
struct Start {
  std::string url;                 // remote configuration address; empty: none
  double latencySeconds = 0;       // how long the server's answer is held on the run clock
  std::string appVersion = "1.0.0";
  std::vector<std::string> prefs;  // seeded into the store before the first frame

  Start& Url(std::string u) { url = std::move(u); return *this; }
  Start& Latency(double s) { latencySeconds = s; return *this; }
  Start& Version(std::string v) { appVersion = std::move(v); return *this; }
  Start& Prefs(std::vector<std::string> p) { prefs = std::move(p); return *this; }
};

inline std::unique_ptr<GameHarness> Boot(const Start& start, std::string dataDir = {}) {
  GameHarness::Options options;
  options.dataDir = dataDir.empty() ? TempDir::Make("hub") : dataDir;
  options.remoteConfig = start.url;
  options.appVersion = start.appVersion;
  options.prefs = start.prefs;
  std::ofstream(options.dataDir + "/settings.json")
      << "{\"remoteConfig\": {\"latencySeconds\": " << start.latencySeconds << "}}";
  auto harness = std::make_unique<GameHarness>(options);
  EXPECT_TRUE(harness->booted()) << harness->bootError();
  return harness;
}

inline bool InScene(const std::string& name) {
  const Scene* scene = SceneManager::GetActiveScene();
  return scene != nullptr && scene->name() == name;
}

// Frames until the main scene is active; false after `maxFrames`.
inline bool RunUntilGameplay(GameHarness& game, int maxFrames = 600) {
  for (int i = 0; i < maxFrames; ++i) {
    if (InScene("Gameplay")) return true;
    game.Frames(1);
  }
  return InScene("Gameplay");
}

inline std::string Copy(DatasetId id) { return Preferences::GetString(DatasetCatalog::Get(id).copyKey); }
inline std::string BuiltIn(DatasetId id) { return std::string(DatasetCatalog::Get(id).builtIn); }
inline std::string CopyKey(DatasetId id) { return DatasetCatalog::Get(id).copyKey; }

}  // namespace hub_test

// How long the game takes from being started headless, in two ways: without a remote
// configuration to the end of the main scene's first frame (target 300 ms), and with a
// remote configuration server on the loopback that answers at once (the built-in dataset
// texts as its values) to its main menu taking taps, Play shown, on top and released
// (target 500 ms). Each start is a new process
// (this program started again with --once), timed from just before it is spawned, so
// loading the program and its libraries counts too. Starts with an empty cache folder (the
// very first start) and with the cache the first one left (every start after) are reported
// apart; the target is for the second kind. Build in Release to measure:
// cmake -DCMAKE_BUILD_TYPE=Release.
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "app/AutoPlayer.h"
#include "app/GameApp.h"
#include "data/DatasetCatalog.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/sys/Log.h"

namespace {
constexpr double kFirstFrameTargetMs = 300;
constexpr double kMenuTargetMs = 500;
constexpr int kRuns = 7;
constexpr int kFrameCap = 2000;  // a start that never reaches the main scene gives up

double MonotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

bool InMainScene() {
  const Scene* scene = SceneManager::GetActiveScene();
  return scene != nullptr && scene->name() == "Gameplay";
}

bool MenuTakesTaps() { return InMainScene() && AutoPlayer::TakesTap(AutoPlayer::kPlayButton); }

// A configuration server that answers every request at once with the same body.
class ConfigServer {
 public:
  ConfigServer() {
    nlohmann::json values = nlohmann::json::object();
    for (const DatasetInfo& d : DatasetCatalog::All()) values[d.remoteKey] = std::string(d.builtIn);
    const std::string body = values.dump();
    response_ = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                std::to_string(body.size()) + "\r\n\r\n" + body;
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof at;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || listen(fd_, 8) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &length) != 0)
      return;
    port_ = ntohs(at.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~ConfigServer() {
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    if (thread_.joinable()) thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }
  bool ok() const { return port_ != 0; }

 private:
  void Serve() {
    for (;;) {
      const int client = accept(fd_, nullptr, nullptr);
      if (client < 0) return;
      char request[4096];
      [[maybe_unused]] const ssize_t got = read(client, request, sizeof request);
      size_t sent = 0;
      while (sent < response_.size()) {
        const ssize_t n = write(client, response_.data() + sent, response_.size() - sent);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      close(client);
    }
  }
  std::string response_;
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// The child: boots, runs frames until the main scene has run a frame (no address) or its
// menu takes taps (an address), prints the monotonic time then and how long the boot itself
// took.
int Once(const std::string& dataDir, const std::string& url) {
  Log::SetEchoToStderr(false);
  const double start = MonotonicMs();
  AppOptions options;
  options.headless = true;
  options.dataDir = dataDir;
  const bool toMenu = url != "-";
  if (toMenu) options.remoteConfig = url;
  GameApp app(options);
  std::string error;
  if (!app.Boot(error)) {
    std::fprintf(stderr, "boot failed: %s\n", error.c_str());
    return 1;
  }
  const double booted = MonotonicMs();
  int frames = 0;
  const auto arrived = [toMenu] { return toMenu ? MenuTakesTaps() : InMainScene(); };
  while (!arrived() && frames < kFrameCap) {
    app.StepFrame();
    ++frames;
  }
  if (!arrived()) {
    std::fprintf(stderr, toMenu ? "the menu never took taps\n" : "the main scene never came\n");
    return 1;
  }
  if (!toMenu) {
    app.StepFrame();  // the main scene's first frame
    ++frames;
  }
  const double done = MonotonicMs();
  std::printf("%.3f %.3f %.3f %d\n", done, booted - start, done - booted, frames);
  std::fflush(stdout);
  app.Shutdown();
  return 0;
}

struct Start {
  double total, boot, frames;
  int frameCount;
};

bool Spawn(const char* self, const std::string& url, const std::string& dataDir, const std::string& cacheDir,
           Start& out) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return false;
  const double before = MonotonicMs();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    setenv("XDG_CACHE_HOME", cacheDir.c_str(), 1);
    execl(self, self, "--once", dataDir.c_str(), url.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  std::string text;
  char buffer[256];
  ssize_t n;
  while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  double doneAt = 0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(text.c_str(), "%lf %lf %lf %d", &doneAt, &out.boot, &out.frames, &out.frameCount) != 4) {
    std::fprintf(stderr, "a start failed (%s)\n", text.c_str());
    return false;
  }
  out.total = doneAt - before;
  return true;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void Report(const char* what, const std::vector<Start>& starts, double target) {
  std::vector<double> total, boot, frames;
  for (const Start& s : starts) {
    total.push_back(s.total);
    boot.push_back(s.boot);
    frames.push_back(s.frames);
  }
  const double median = Median(total);
  std::printf("%-26s median %6.1f ms  (best %6.1f, worst %6.1f; boot %5.1f, frames %5.1f over %d frames)", what, median,
              *std::min_element(total.begin(), total.end()), *std::max_element(total.begin(), total.end()),
              Median(boot), Median(frames), starts.empty() ? 0 : starts.front().frameCount);
  if (target > 0) std::printf("  (target <= %.0f)%s", target, median <= target ? "" : "  MISSED");
  std::printf("\n");
}
}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--once") == 0) return Once(argv[2], argv[3]);
  ConfigServer server;
  if (!server.ok()) {
    std::fprintf(stderr, "no loopback server\n");
    return 1;
  }
  namespace fs = std::filesystem;
  char pattern[] = "/tmp/startup_bench_XXXXXX";
  const char* made = mkdtemp(pattern);
  if (made == nullptr) return 1;
  const fs::path root(made);
  std::printf("startup bench: %d starts each, a new data folder each start\n", kRuns);
  bool ok = true;
  struct Kind {
    const char* name;
    std::string url;  // "-": no remote configuration, to the main scene's first frame
    double target;
  };
  const Kind kinds[] = {{"first frame", "-", kFirstFrameTargetMs}, {"menu taking taps", server.url(), kMenuTargetMs}};
  for (const Kind& kind : kinds) {
    const std::string tag = kind.url == "-" ? "frame" : "menu";
    const std::string warmCache = (root / ("cache-warm-" + tag)).string();
    std::vector<Start> cold, warm;
    for (int i = 0; i < kRuns && ok; ++i) {
      Start s{};
      const std::string data = (root / ("data-cold-" + tag + std::to_string(i))).string();
      const std::string cache = (root / ("cache-cold-" + tag + std::to_string(i))).string();
      ok = Spawn(argv[0], kind.url, data, cache, s);
      if (ok) cold.push_back(s);
    }
    Start first{};
    ok = ok && Spawn(argv[0], kind.url, (root / ("data-fill-" + tag)).string(), warmCache, first);  // fills the cache
    for (int i = 0; i < kRuns && ok; ++i) {
      Start s{};
      ok = Spawn(argv[0], kind.url, (root / ("data-warm-" + tag + std::to_string(i))).string(), warmCache, s);
      if (ok) warm.push_back(s);
    }
    if (!ok) break;
    std::printf("%s%s:\n", kind.name, kind.url == "-" ? " (no remote configuration)" : " (a configuration server answering at once)");
    Report("  first start (empty cache)", cold, 0);
    Report("  later starts (cache kept)", warm, kind.target);
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  return ok ? 0 : 1;
}

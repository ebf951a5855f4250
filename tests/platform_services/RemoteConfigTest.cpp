/*
 * Tests RemoteConfig against real loopback servers and local files. Fetch sends its request from a
 * worker thread, the answer is held until the pump sees that the latency has passed, and the
 * completion then runs on the worker. Fetched values replace the defaults only after Activate.
 * CompletionLog collects state, thread and frame under a mutex, because the test thread reads what
 * the worker writes. A usual test sets up server or file, then RemoteConfig, then the pump, calls
 * Fetch and runs frames until the expected number of completions is there. The rest covers
 * failures, throttling, caching, certificates, shutdown and unsuitable file addresses.
 */
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <fcntl.h>

#include <filesystem>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/services/RemoteConfig.h"
#include "ServicesTestSupport.h"

namespace {
// An HTTP (or, given an SSL server, HTTPS) server on loopback for one test.
class LoopbackServer {
 public:
  explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>(),
                          std::string scheme = "http")
      : server_(std::move(server)), scheme_(std::move(scheme)) {
    // The system picks a free port, so tests running side by side do not collide. Binding here,
    // before the thread starts, means Url has the real port from the beginning.
    port_ = server_->bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until stop is called and so needs a thread of its own. The wait
    // below keeps a test from sending a request before the server accepts any.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    // stop makes listen_after_bind return. The join has to follow, since destroying a thread that
    // is still joinable ends the program.
    server_->stop();
    thread_.join();
  }
  httplib::Server& Routes() { return *server_; }
  std::string Url(const std::string& path) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::string scheme_;
  int port_ = 0;
  std::thread thread_;
};

// Writes a fresh self-signed certificate for 127.0.0.1 and its key; nothing trusts it.
bool WriteSelfSignedCertificate(const std::string& certPath, const std::string& keyPath) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  bool ok = key != nullptr && cert != nullptr;
  if (ok) {
    // X.509 counts versions from zero, so 2 means version 3, the one that may carry extensions
    // such as the address below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from a minute ago for an hour, so the dates give no ground to refuse the certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, which makes the certificate self-signed.
    X509_set_issuer_name(cert, name);
    // Names the loopback address as an IP entry, so the address matches and the missing trust
    // remains as the reason for refusal.
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, const_cast<char*>("IP:127.0.0.1"));
    // The signature covers the finished certificate, so X509_sign comes last; it returns the
    // signature's length, hence the test for more than 0. X509_add_ext stores a copy, which is why
    // san is freed separately.
    ok = san != nullptr && X509_add_ext(cert, san, -1) == 1 && X509_sign(cert, key, EVP_sha256()) > 0;
    X509_EXTENSION_free(san);
  }
  if (ok) {
    FILE* c = std::fopen(certPath.c_str(), "wb");
    FILE* k = std::fopen(keyPath.c_str(), "wb");
    // The null cipher writes the key without a passphrase, so the server can load it without
    // asking for one.
    ok = c != nullptr && k != nullptr && PEM_write_X509(c, cert) == 1 &&
         PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    // Each file is closed on its own because either open may have failed. Closing also flushes the
    // data that the server reads afterwards.
    if (c != nullptr) std::fclose(c);
    if (k != nullptr) std::fclose(k);
  }
  X509_free(cert);
  EVP_PKEY_free(key);
  return ok;
}

// A loopback port nobody listens on.
int ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose one; getsockname then reports which it was, and closing the
  // socket leaves that port without a listener.
  addr.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  // The address holds the port in network byte order.
  return ntohs(addr.sin_port);
}

// What a fetch's completion saw, written from the worker.
struct CompletionLog {
  // Guards the three lists. A test that has seen the expected number from Count may read those
  // entries directly, as they were finished under this same lock.
  std::mutex mutex;
  std::vector<RemoteConfig::TaskState> states;
  std::vector<std::thread::id> threads;
  std::vector<long long> frames;

  RemoteConfig::FetchCompletion Recorder() {
    return [this](RemoteConfig::TaskState state) {
      // One lock for all three additions, so equal indexes in the lists belong to the same
      // completion.
      std::lock_guard lock(mutex);
      states.push_back(state);
      threads.push_back(std::this_thread::get_id());
      frames.push_back(Time::frameCount());
    };
  }
  size_t Count() {
    std::lock_guard lock(mutex);
    return states.size();
  }
};

// Mixes texts that contain JSON with a plain number and a nested object, so both ways of returning
// a value are covered.
const char* kGoodBody =
    R"({"DataLevel":"[1,2,3]","VersionGame":"{\"android\":3,\"ios\":2}","Count":5,"Inline":{"a":[1,true,null]}})";
}  // namespace

class RemoteConfigTest : public ServicesTest {
 protected:
  // By default an answer is not held back, and a request has 10 s before it times out.
  ServiceSettings::RemoteConfigValues Settings(double latency = 0, double timeout = 10) {
    ServiceSettings::RemoteConfigValues s;
    s.latencySeconds = latency;
    s.timeoutSeconds = timeout;
    return s;
  }
  // One key that kGoodBody replaces and one that it lacks.
  void Defaults(RemoteConfig& remote) {
    remote.SetDefaults({{"DataLevel", "built-in level"}, {"SkillsMul", "built-in skills"}});
  }
};

TEST_F(RemoteConfigTest, GoodAnswerCompletesOnTheWorkerAndValuesNeedActivation) {
  LoopbackServer server;
  server.Routes().Get("/config", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(kGoodBody, "application/json");
  });
  RemoteConfig remote(Settings());
  Defaults(remote);
  remote.SetUrl(server.Url("/config"));
  AddPump([&] { remote.PumpFrame(); });
  CompletionLog log;

  Frame();
  const long long askedAt = Time::frameCount();
  remote.Fetch(0, log.Recorder());
  // Pending is set inside Fetch, before any frame has run.
  EXPECT_EQ(remote.Info().status, RemoteConfig::LastFetchStatus::Pending);
  ASSERT_TRUE(FramesUntil([&] { return log.Count() == 1; }, 10));

  EXPECT_EQ(log.states[0], RemoteConfig::TaskState::Completed);
  EXPECT_NE(log.threads[0], std::this_thread::get_id());
  EXPECT_GT(log.frames[0], askedAt);
  const auto info = remote.Info();
  EXPECT_EQ(info.status, RemoteConfig::LastFetchStatus::Success);
  EXPECT_EQ(info.failureReason, RemoteConfig::FetchFailureReason::None);
  EXPECT_GT(info.fetchTimeMillis, 0);
  EXPECT_LE(info.fetchTimeMillis, Clock::NowMillis());

  // Fetched but not active yet: the defaults still answer.
  EXPECT_EQ(remote.GetValue("DataLevel"), "built-in level");
  // True when fetched values have newly become active; the second call finds nothing new and says
  // false.
  EXPECT_TRUE(remote.Activate());
  EXPECT_FALSE(remote.Activate());
  EXPECT_EQ(remote.GetValue("DataLevel"), "[1,2,3]");
  EXPECT_EQ(remote.GetValue("VersionGame"), R"({"android":3,"ios":2})");
  // Values that are not texts come back as their JSON text.
  EXPECT_EQ(remote.GetValue("Count"), "5");
  EXPECT_EQ(remote.GetValue("Inline"), R"({"a":[1,true,null]})");
  // A key the answer lacks keeps its default; a key nobody knows is empty.
  EXPECT_EQ(remote.GetValue("SkillsMul"), "built-in skills");
  EXPECT_EQ(remote.GetValue("Nowhere"), "");
}

TEST_F(RemoteConfigTest, SlowAnswerStaysPendingUntilTheRunClockPassesTheLatency) {
  LoopbackServer server;
  std::atomic<int> hits{0};
  server.Routes().Get("/config", [&](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.set_content(kGoodBody, "application/json");
  });
  RemoteConfig remote(Settings(2.0));
  remote.SetUrl(server.Url("/config"));
  AddPump([&] { remote.PumpFrame(); });
  CompletionLog log;

  const double start = Clock::SinceStart();
  remote.Fetch(0, log.Recorder());
  Frame();
  // The request itself went out at once; only the answer waits, and frames go on meanwhile.
  EXPECT_EQ(hits.load(), 1);
  // A held answer no longer counts as work in flight, otherwise frames would be waiting for it.
  EXPECT_EQ(InFlightIo::Count(), 0);
  // The small margin keeps rounding in the summed frame times from adding a round in which the
  // answer is already due.
  while (Clock::SinceStart() < start + 2.0 - 1e-6) {
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(remote.Info().status, RemoteConfig::LastFetchStatus::Pending);
    Frame();
  }
  Frame();  // the pump of this frame sees the due time; the completion ends before the next
  ASSERT_EQ(log.Count(), 1u);
  EXPECT_EQ(log.states[0], RemoteConfig::TaskState::Completed);
  EXPECT_EQ(remote.Info().status, RemoteConfig::LastFetchStatus::Success);
  // Released on the first frame at or after 2 s, never earlier.
  const double releasedAt = static_cast<double>(log.frames[0] - 1) * kFrame;
  EXPECT_GE(releasedAt + 1e-6, 2.0);
  EXPECT_LT(releasedAt, 2.0 + kFrame + 1e-6);
}

// One bad answer and the failure expected from it. An empty retryAfter means that the header is
// not sent, and messagePart is looked for in both the failure message and the log.
struct FailureCase {
  const char* name;
  int status;
  const char* body;
  const char* retryAfter;
  RemoteConfig::FetchFailureReason reason;
  const char* messagePart;
};

// GoogleTest finds this function through the parameter's type and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class RemoteConfigFailureTest : public RemoteConfigTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RemoteConfigFailureTest, BadAnswersFailWithAClearReasonAndKeepTheDefaults) {
  const FailureCase& c = GetParam();
  LoopbackServer server;
  server.Routes().Get("/config", [&](const httplib::Request&, httplib::Response& res) {
    res.status = c.status;
    if (c.retryAfter[0] != '\0') res.set_header("Retry-After", c.retryAfter);
    res.set_content(c.body, "application/json");
  });
  RemoteConfig remote(Settings());
  Defaults(remote);
  remote.SetUrl(server.Url("/config"));
  AddPump([&] { remote.PumpFrame(); });
  CompletionLog log;

  remote.Fetch(0, log.Recorder());
  ASSERT_TRUE(FramesUntil([&] { return log.Count() == 1; }, 10));
  EXPECT_EQ(log.states[0], RemoteConfig::TaskState::Faulted);
  const auto info = remote.Info();
  EXPECT_EQ(info.status, RemoteConfig::LastFetchStatus::Failure);
  EXPECT_EQ(info.failureReason, c.reason);
  EXPECT_NE(info.failureMessage.find(c.messagePart), std::string::npos) << info.failureMessage;
  EXPECT_TRUE(Log::CapturedContains(c.messagePart));
  // A failed fetch leaves nothing to activate.
  EXPECT_FALSE(remote.Activate());
  EXPECT_EQ(remote.GetValue("DataLevel"), "built-in level");
  // The fetch time records successes, so it is still 0 after a first fetch that failed.
  EXPECT_EQ(info.fetchTimeMillis, 0);
}

// The cases with status 404, 500 and 429 send a valid JSON object, so the status alone makes them
// fail. The answers with status 200 fail on their content. The last case also shows that the
// seconds from Retry-After reach the message.
INSTANTIATE_TEST_SUITE_P(
    Answers, RemoteConfigFailureTest,
    ::testing::Values(
        FailureCase{"NotJson", 200, "DataLevel = 1", "", RemoteConfig::FetchFailureReason::Error, "not valid JSON"},
        FailureCase{"Array", 200, "[\"DataLevel\"]", "", RemoteConfig::FetchFailureReason::Error, "an array, not an object"},
        FailureCase{"Text", 200, "\"DataLevel\"", "", RemoteConfig::FetchFailureReason::Error, "a text, not an object"},
        FailureCase{"Empty", 200, "", "", RemoteConfig::FetchFailureReason::Error, "not valid JSON"},
        FailureCase{"TooDeep", 200, "{\"a\":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}",
                    "", RemoteConfig::FetchFailureReason::Error, "nested too deeply"},
        FailureCase{"ServerError", 500, "{}", "", RemoteConfig::FetchFailureReason::Error, "HTTP 500"},
        FailureCase{"NotFound", 404, "{}", "", RemoteConfig::FetchFailureReason::Error, "HTTP 404"},
        FailureCase{"Throttled", 429, "{}", "120", RemoteConfig::FetchFailureReason::Throttled, "wait 120 s"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigTest, ThrottlingSetsItsEndAndRefusesFetchesUntilThen) {
  LoopbackServer server;
  std::atomic<int> hits{0};
  server.Routes().Get("/config", [&](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.status = 429;  // no Retry-After: the settings' wait applies
  });
  auto settings = Settings();
  settings.throttleSeconds = 30;
  RemoteConfig remote(settings);
  remote.SetUrl(server.Url("/config"));
  AddPump([&] { remote.PumpFrame(); });
  CompletionLog log;

  remote.Fetch(0, log.Recorder());
  ASSERT_TRUE(FramesUntil([&] { return log.Count() == 1; }, 10));
  const int64_t end = remote.Info().throttledEndMillis;
  // 30 s are 30000 ms. The tolerance of 100 ms allows for the frames that pass between the answer
  // and this line.
  EXPECT_NEAR(static_cast<double>(end - Clock::NowMillis()), 30000.0, 100.0);

  remote.Fetch(0, log.Recorder());
  ASSERT_TRUE(FramesUntil([&] { return log.Count() == 2; }, 10));
  EXPECT_EQ(hits.load(), 1);  // refused without asking the server
  EXPECT_EQ(remote.Info().failureReason, RemoteConfig::FetchFailureReason::Throttled);
  EXPECT_NE(remote.Info().failureMessage.find("throttled until"), std::string::npos);

  // One second beyond the 30 s wait, so the next fetch may go out again. The server still answers
  // 429, which is why the hit count is checked and not a success.
  Clock::Advance(31);
  remote.Fetch(0, log.Recorder());
  ASSERT_TRUE(FramesUntil([&] { return log.Count() == 3; }, 10));
  EXPECT_EQ(hits.load(), 2);
}

TEST_F(RemoteConfigTest, ConnectionRefusedNoUrlAndOtherSchemesFail) {
  struct Case {
    std::string url;
    const char* messagePart;
  };
  // No listener, no address, an unsupported scheme and a missing file. Each has to end as an
  // ordinary failure on the worker within two frames, with the defaults intact.
  const std::vector<Case> cases = {
      {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/config", "the request failed"},
      {"", "no remote configuration URL"},
      {"ftp://127.0.0.1/config", "only http, https and file"},
      {"file://" + Dir() + "/missing.json", "the request failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    RemoteConfig remote(Settings());
    Defaults(remote);
    remote.SetUrl(c.url);
    AddPump([&] { remote.PumpFrame(); });
    CompletionLog log;
    remote.Fetch(0, log.Recorder());
    Frame();
    Frame();
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.states[0], RemoteConfig::TaskState::Faulted);
    EXPECT_NE(log.threads[0], std::this_thread::get_id());
    EXPECT_EQ(remote.Info().status, RemoteConfig::LastFetchStatus::Failure);
    EXPECT_EQ(remote.Info().failureReason, RemoteConfig::FetchFailureReason::Error);
    EXPECT_NE(remote.Info().failureMessage.find(c.messagePart), std::string::npos) << remote.Info().failureMessage;
    EXPECT_EQ(remote.GetValue("SkillsMul"), "built-in skills");
    // The registered pump holds a reference to remote, which ends with this round. The object is
    // shut down and the pumps are cleared before that happens.
    remote.Shutdown();
    // The next case gets fresh pumps.
    MainThread::Clear();
    ClearPumps();
  }
}

TEST_F(RemoteConfigTest, HttpsChecksTheServerCertificate) {
  const std::string cert = Dir() + "/cert.pem";
  const std::string key = Dir() + "/key.pem";
  ASSERT_TRUE(WriteSelfSignedCertificate(cert, key));
  auto tls = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
  // Makes sure that the server took the certificate and key; otherwise the refusal below could
  // come from a broken server.
  ASSERT_TRUE(tls->is_valid());
  LoopbackServer server(std::move(tls), "https");
  std::atomic<int> hits{0};
  server.Routes().Get("/config", [&](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.set_content(kGoodBody, "application/json");
  });
  RemoteConfig remote(Settings());
  Defaults(remote);
  remote.SetUrl(server.Url("/config"));
  AddPump([&] { remote.PumpFrame(); });
  CompletionLog log;

  remote.Fetch(0, log.Recorder());
  ASSERT_TRUE(FramesUntil([&] { return log.Count() == 1; }, 10));
  // A certificate nobody vouches for is refused: the answer is never read.
  EXPECT_EQ(log.states[0], RemoteConfig::TaskState::Faulted);
  EXPECT_NE(remote.Info().failureMessage.find("certificate"), std::string::npos) << remote.Info().failureMessage;
  // The connection ends during the TLS handshake, before a request reaches the route.
  EXPECT_EQ(hits.load(), 0);
  EXPECT_EQ(remote.GetValue("DataLevel"), "built-in level");
}

TEST_F(RemoteConfigTest, UrlComesFromTheSettingsUntilTheAppGivesOne) {
  const std::string fileA = Dir() + "/a.json";
  const std::string fileB = Dir() + "/b.json";
  WriteFile(fileA, R"({"Key":"from settings"})");
  WriteFile(fileB, R"({"Key":"from the command line"})");
  auto settings = Settings();
  settings.url = "file://" + fileA;
  RemoteConfig remote(settings);
  AddPump([&] { remote.PumpFrame(); });
  CompletionLog log;

  EXPECT_EQ(remote.Url(), "file://" + fileA);
  remote.Fetch(0, log.Recorder());
  ASSERT_TRUE(FramesUntil([&] { return log.Count() == 1; }, 10));
  EXPECT_EQ(log.states[0], RemoteConfig::TaskState::Completed);
  remote.Activate();
  EXPECT_EQ(remote.GetValue("Key"), "from settings");

  // An address set by call takes the place of the one from the settings for later fetches.
  remote.SetUrl("file://" + fileB);
  remote.Fetch(0, log.Recorder());
  ASSERT_TRUE(FramesUntil([&] { return log.Count() == 2; }, 10));
  remote.Activate();
  EXPECT_EQ(remote.GetValue("Key"), "from the command line");
}

TEST_F(RemoteConfigTest, CacheExpiryServesAFreshFetchWithoutAsking) {
  LoopbackServer server;
  std::atomic<int> hits{0};
  server.Routes().Get("/config", [&](const httplib::Request&, httplib::Response& res) {
    ++hits;
    // Puts the request number into the value, so v1 and v2 tell which answer is active.
    res.set_content(R"({"Key":"v)" + std::to_string(hits.load()) + R"("})", "application/json");
  });
  RemoteConfig remote(Settings());
  remote.SetUrl(server.Url("/config"));
  AddPump([&] { remote.PumpFrame(); });
  CompletionLog log;

  remote.Fetch(0, log.Recorder());
  ASSERT_TRUE(FramesUntil([&] { return log.Count() == 1; }, 10));
  const int64_t firstFetch = remote.Info().fetchTimeMillis;
  Clock::Advance(60);
  // The last success is about 60 s old and thus younger than the 3600 s allowed. The fetch
  // completes from it, with no request and an unchanged fetch time.
  remote.Fetch(3600, log.Recorder());
  ASSERT_TRUE(FramesUntil([&] { return log.Count() == 2; }, 10));
  EXPECT_EQ(log.states[1], RemoteConfig::TaskState::Completed);
  EXPECT_EQ(hits.load(), 1);
  EXPECT_EQ(remote.Info().fetchTimeMillis, firstFetch);

  // Expiry 0, as the loading scene asks: always a new request.
  remote.Fetch(0, log.Recorder());
  ASSERT_TRUE(FramesUntil([&] { return log.Count() == 3; }, 10));
  EXPECT_EQ(hits.load(), 2);
  remote.Activate();
  EXPECT_EQ(remote.GetValue("Key"), "v2");
}

TEST_F(RemoteConfigTest, FetchAskedForWhilePendingEndsWithTheFirst) {
  const std::string file = Dir() + "/config.json";
  WriteFile(file, R"({"Key":"x"})");
  auto settings = Settings(1.0);
  settings.url = "file://" + file;
  RemoteConfig remote(settings);
  AddPump([&] { remote.PumpFrame(); });
  CompletionLog log;
  remote.Fetch(0, log.Recorder());
  Frame();
  // The first answer is still held for its 1 s latency. This call joins that fetch, so both
  // completions run in the same frame instead of the second starting another wait.
  remote.Fetch(0, log.Recorder());
  ASSERT_TRUE(FramesUntil([&] { return log.Count() == 2; }, 120));
  EXPECT_EQ(log.states[0], RemoteConfig::TaskState::Completed);
  EXPECT_EQ(log.states[1], RemoteConfig::TaskState::Completed);
  EXPECT_EQ(log.frames[0], log.frames[1]);
}

TEST_F(RemoteConfigTest, CheckCompletionOnTheWorkerCanStartTheFetchLikeTheLoadingScene) {
  const std::string file = Dir() + "/config.json";
  WriteFile(file, R"({"DataLevel":"remote level"})");
  auto settings = Settings();
  settings.url = "file://" + file;
  RemoteConfig remote(settings);
  Defaults(remote);
  AddPump([&] { remote.PumpFrame(); });

  // The game's hand-over: texts written first, then the flag with release order.
  std::string handedOver;
  std::atomic<bool> flag{false};
  // -1 marks that the check has not reported yet.
  std::atomic<int> dependency{-1};
  std::thread::id checkThread;
  Frame();
  const long long checkedAt = Time::frameCount();
  remote.CheckAndFixDependencies([&](RemoteConfig::DependencyStatus status) {
    dependency = static_cast<int>(status);
    checkThread = std::this_thread::get_id();
    // Starts the fetch from inside a completion, on the worker. A RemoteConfig that held a lock
    // while calling completions could block itself here.
    remote.Fetch(0, [&](RemoteConfig::TaskState state) {
      // On failure the flag stays false, and the loop below gives up after 10 frames instead of
      // hanging.
      if (state != RemoteConfig::TaskState::Completed) return;
      if (remote.Info().status != RemoteConfig::LastFetchStatus::Success) return;
      remote.Activate();
      handedOver = remote.GetValue("DataLevel");
      // Pairs with the acquire load in the loop: once the main thread sees true, it may read
      // handedOver and checkThread, which are plain variables.
      flag.store(true, std::memory_order_release);
    });
  });

  // Nothing reaches the main thread within the frame of the call; the same frames every run.
  EXPECT_FALSE(flag.load(std::memory_order_acquire));
  int framesWaited = 0;
  while (!flag.load(std::memory_order_acquire) && framesWaited < 10) {
    Frame();
    ++framesWaited;
  }
  ASSERT_TRUE(flag.load(std::memory_order_acquire));
  // An exact number, not an upper limit, so that a change in frame timing shows up.
  EXPECT_EQ(framesWaited, 2);
  EXPECT_EQ(dependency.load(), static_cast<int>(RemoteConfig::DependencyStatus::Available));
  EXPECT_NE(checkThread, std::this_thread::get_id());
  EXPECT_EQ(handedOver, "remote level");
  EXPECT_GT(Time::frameCount(), checkedAt);
}

TEST_F(RemoteConfigTest, ShutdownCancelsAHangingRequestAtOnce) {
  LoopbackServer server;
  std::mutex mutex;
  std::condition_variable changed;
  bool entered = false;
  bool release = false;
  server.Routes().Get("/hang", [&](const httplib::Request&, httplib::Response& res) {
    std::unique_lock lock(mutex);
    entered = true;
    changed.notify_all();
    // Holds the answer back until the test sets release. The limit of 90 s lies beyond the 60 s
    // timeout of the request, so the server does not end the wait first.
    changed.wait_for(lock, std::chrono::seconds(90), [&] { return release; });
    res.set_content("{}", "application/json");
  });
  // A timeout far beyond the test's patience: only a real cancel ends this fetch in time.
  RemoteConfig remote(Settings(0, 60));
  remote.SetUrl(server.Url("/hang"));
  CompletionLog log;
  remote.Fetch(0, log.Recorder());
  {
    std::unique_lock lock(mutex);
    // Waits until the request is inside the handler. A shutdown before that point would not meet a
    // hanging request.
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return entered; }));
  }
  // The headless loop would hold its next frame for this request.
  EXPECT_EQ(InFlightIo::Count(), 1);

  remote.Shutdown();
  bool answeredBeforeShutdownReturned;
  {
    std::lock_guard lock(mutex);
    answeredBeforeShutdownReturned = release;
    // Lets the handler go. LoopbackServer's destructor waits for its threads and would otherwise
    // sit out the rest of the 90 s.
    release = true;
  }
  changed.notify_all();
  EXPECT_FALSE(answeredBeforeShutdownReturned);
  // No frame has run since Shutdown, so Shutdown itself must see the completion through before it
  // returns.
  ASSERT_EQ(log.Count(), 1u);
  EXPECT_EQ(log.states[0], RemoteConfig::TaskState::Cancelled);
  // The completion says Cancelled, while the last fetch status has no such value here and reads
  // Failure.
  EXPECT_EQ(remote.Info().status, RemoteConfig::LastFetchStatus::Failure);
  EXPECT_EQ(InFlightIo::Count(), 0);

  // After quit a fetch ends at once as cancelled.
  remote.Fetch(0, log.Recorder());
  ASSERT_EQ(log.Count(), 2u);
  EXPECT_EQ(log.states[1], RemoteConfig::TaskState::Cancelled);
}

TEST_F(RemoteConfigTest, ShutdownCancelsAHeldAnswer) {
  const std::string file = Dir() + "/config.json";
  WriteFile(file, R"({"Key":"x"})");
  auto settings = Settings(30.0);
  settings.url = "file://" + file;
  RemoteConfig remote(settings);
  AddPump([&] { remote.PumpFrame(); });
  CompletionLog log;
  remote.Fetch(0, log.Recorder());
  // Enough frames for the file to be read, far too few for the 30 s latency: the answer is there
  // but held.
  Frames(3);
  EXPECT_EQ(log.Count(), 0u);
  remote.Shutdown();
  ASSERT_EQ(log.Count(), 1u);
  EXPECT_EQ(log.states[0], RemoteConfig::TaskState::Cancelled);
  EXPECT_EQ(InFlightIo::Count(), 0);
}

namespace {
// Should a reader block in the open of a pipe, a writer comes along after a while so that
// the test ends (failing) instead of hanging; gone at once when the test did not need it.
class PipeRescue {
 public:
  explicit PipeRescue(std::string pipe) : pipe_(std::move(pipe)) {
    thread_ = std::thread([this] {
      std::unique_lock lock(mutex_);
      while (!done_) {
        // Waiting gives up the lock, so the destructor can set done_. True means that the test is
        // over; after 5 s without that, the pipe is opened once and the wait begins again.
        if (changed_.wait_for(lock, std::chrono::seconds(5), [&] { return done_; })) return;
        // A non-blocking open for writing fails when the pipe has no reader. When a reader is
        // blocked in its own open, this succeeds and wakes it, and the close that follows gives it
        // the end of the file.
        const int fd = ::open(pipe_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
      }
    });
  }
  ~PipeRescue() {
    {
      std::lock_guard lock(mutex_);
      // Set under the lock, so the change cannot fall between the thread's check of done_ and its
      // going to sleep, where the notification would be lost.
      done_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }

 private:
  std::string pipe_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;
  std::thread thread_;
};
}  // namespace

TEST_F(RemoteConfigTest, AFileAddressIsReadOnlyWhenItNamesARegularFile) {
  const std::string pipe = Dir() + "/config.fifo";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string linkToPipe = Dir() + "/link.json";
  // The link shows that the type of its target decides, not that of the path named in the address.
  std::filesystem::create_symlink(pipe, linkToPipe);
  const std::string large = Dir() + "/large.json";
  WriteFile(large, "{}");
  // Grows the file to one byte over the limit without writing the content.
  std::filesystem::resize_file(large, RemoteConfig::kMaxAnswerBytes + 1);
  const std::string good = Dir() + "/good config.json";
  WriteFile(good, R"({"Key":"from a file"})");
  // Created after the pipe exists and destroyed at the end of the test, so it watches over the
  // loop below.
  PipeRescue rescue(pipe);

  struct Case {
    std::string url;
    const char* messagePart;
  };
  // The last address points to a readable file but names another host, so the host alone must
  // cause the refusal.
  const std::vector<Case> cases = {
      {"file://" + pipe, "not a regular file"},
      {"file://" + linkToPipe, "not a regular file"},
      {"file://" + Dir(), "not a regular file"},
      {"file://" + large, "larger than"},
      {"file://elsewhere" + good, "only local files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    RemoteConfig remote(Settings(0, 60));
    remote.SetUrl(c.url);
    AddPump([&] { remote.PumpFrame(); });
    CompletionLog log;
    remote.Fetch(0, log.Recorder());
    // Three frames at most: an open that waits for a writer on the pipe must not happen.
    ASSERT_TRUE(FramesUntil([&] { return log.Count() == 1; }, 3));
    EXPECT_EQ(log.states[0], RemoteConfig::TaskState::Faulted);
    EXPECT_NE(remote.Info().failureMessage.find(c.messagePart), std::string::npos) << remote.Info().failureMessage;
    remote.Shutdown();
    MainThread::Clear();
    ClearPumps();
  }

  // A plain file is read, its name percent-decoded; a link to one is followed.
  const std::string linkToGood = Dir() + "/good-link.json";
  std::filesystem::create_symlink(good, linkToGood);
  // %20 has to become the space in "good config.json", and localhost counts as the local machine,
  // unlike the host refused above.
  for (const std::string& url : {"file://" + Dir() + "/good%20config.json", "file://localhost" + linkToGood}) {
    SCOPED_TRACE(url);
    RemoteConfig remote(Settings());
    remote.SetUrl(url);
    AddPump([&] { remote.PumpFrame(); });
    CompletionLog log;
    remote.Fetch(0, log.Recorder());
    ASSERT_TRUE(FramesUntil([&] { return log.Count() == 1; }, 3));
    EXPECT_EQ(log.states[0], RemoteConfig::TaskState::Completed) << remote.Info().failureMessage;
    remote.Activate();
    EXPECT_EQ(remote.GetValue("Key"), "from a file");
    remote.Shutdown();
    MainThread::Clear();
    ClearPumps();
  }
}

// The remote configuration's answer (a JSON object of key to text), fetched from a file as
// the game fetches it, through the worker, the frame pump and activation. Promises: every
// fetch ends (no hang, whatever the answer); an answer that is taken gives each key the text
// the header promises (a string's text, any other value's compact JSON) and leaves the
// defaults under the keys it lacks; one that is refused says why and changes no value.
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/InFlightIo.h"
#include "platform/core/MainThread.h"
#include "platform/core/Time.h"
#include "platform/services/RemoteConfig.h"
#include "platform/sys/Clock.h"
#include "platform/sys/DataFolder.h"
#include "platform/sys/DateTime.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

const std::map<std::string, std::string> kDefaults{{"DataLevel", "built-in level"}, {"OtherConfig", "built-in other"}};

std::string answerPath;

void Frame() {
  constexpr double kFrame = 1.0 / 60.0;
  Time::BeginFrame(Clock::SinceStart(), static_cast<float>(kFrame));
  MainThread::RunPending();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietWorld();
  MainThread::BindToCurrentThread();
  const std::string dir = fuzz::ScratchFolder("remote_config");
  if (!DataFolder::Set(dir)) fuzz::Fail("no data folder");
  answerPath = dir + "/answer.json";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Clock::UseVirtual(Clock::FromLocal(DateTime{2026, 3, 10, 10, 0, 0, 0}));
  Time::Reset();
  MainThread::Clear();
  if (!fuzz::WriteFile(answerPath, fuzz::Text(data, size))) return 0;

  RemoteConfig remote(ServiceSettings::RemoteConfigValues{});
  remote.SetDefaults(kDefaults);
  remote.SetUrl("file://" + answerPath);
  std::optional<RemoteConfig::TaskState> ended;
  remote.Fetch(0, [&](RemoteConfig::TaskState state) { ended = state; });
  // Frames as the headless loop runs them: no clock step while worker I/O is in flight.
  for (int frame = 0; frame < 10 && !ended; ++frame) {
    Frame();
    remote.PumpFrame();
    if (!InFlightIo::WaitUntilIdle(std::chrono::seconds(30))) fuzz::Fail("the fetch's I/O never ended");
    Clock::Advance(1.0 / 60.0);
  }
  if (!ended) fuzz::Fail("the fetch never completed");
  const RemoteConfig::FetchInfo info = remote.Info();
  const bool activated = remote.Activate();

  if (*ended == RemoteConfig::TaskState::Completed) {
    if (info.status != RemoteConfig::LastFetchStatus::Success) fuzz::Fail("completed but not a success");
    if (!activated) fuzz::Fail("a new answer did not activate");
    const nlohmann::json root = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
    if (!root.is_object()) fuzz::Fail("an answer that is no JSON object was taken");
    for (const auto& item : root.items()) {
      const std::string expected =
          item.value().is_string()
              ? item.value().get<std::string>()
              : item.value().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      if (remote.GetValue(item.key()) != expected) fuzz::Fail("the value of \"" + item.key() + "\" is not its text");
    }
    for (const auto& [key, value] : kDefaults) {
      if (!root.contains(key) && remote.GetValue(key) != value) fuzz::Fail("a default was lost: " + key);
    }
  } else {
    if (info.status != RemoteConfig::LastFetchStatus::Failure || info.failureMessage.empty())
      fuzz::Fail("a refused answer gave no reason");
    if (activated) fuzz::Fail("a refused answer activated");
    for (const auto& [key, value] : kDefaults) {
      if (remote.GetValue(key) != value) fuzz::Fail("a refused answer changed " + key);
    }
  }
  remote.Shutdown();
  return 0;
}

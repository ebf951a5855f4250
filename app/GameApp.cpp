/*
 * Brings the game up, drives its frames and takes it down again. Boot checks the request first,
 * then sets up data folder, log, clock, random numbers, preferences and the engine's systems, and
 * loads the first scene. Run then either steps virtual time from a script or a limit, or paces
 * real frames in a window; both go through StepFrame. Script commands answer with a ScriptStep,
 * and RunLine turns that into frames or background time. The booted_ and finished_ flags confine
 * frames and the teardown to the span between a successful Boot and the first Shutdown.
 */
#include "app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "app/GameScenes.h"
#include "app/GameScreens.h"
#include "data/Constants.h"
#include "platform/anim/SkeletonViewer.h"
#include "platform/core/Engine.h"
#include "platform/core/InFlightIo.h"
#include "platform/core/ScriptCommands.h"
#include "platform/core/Screen.h"
#include "platform/core/SceneManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/io/Assets.h"
#include "platform/io/Preferences.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/services/AdFormat.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/PurchaseStore.h"
#include "platform/services/Services.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/serviceui/ServiceViews.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/sys/DataFolder.h"
#include "platform/sys/DateTime.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"
#include "platform/sys/TextFormat.h"
#include "platform/ui/LayoutViewer.h"
#include "platform/ui/UiCommands.h"
#include "platform/ui/UiSystem.h"

namespace {
// Virtual time moves in steps of this size, so script seconds and frames convert through it: 2
// seconds are 120 frames.
constexpr double kHeadlessFrame = 1.0 / 60.0;
// A worker request never keeps a headless frame waiting longer than its own timeout.
constexpr std::chrono::milliseconds kIoWaitLimit{30000};

// Read in binary so that the text arrives byte for byte. When the file can't be opened, `out` is
// left as it was.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}
}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

// After Run this does nothing, since Run has already shut down and set finished_. It matters for a
// booted app that is dropped without Run.
GameApp::~GameApp() { Shutdown(); }

// Returns false with the reason in `error`. booted_ is set only at the very end, so StepFrame and
// Shutdown do nothing until every step here has succeeded.
bool GameApp::Boot(std::string& error) {
  Application::SetHeadless(options_.headless);
  Application::ResetQuit();
  if (!options_.appVersion.empty()) Application::SetVersionOverride(options_.appVersion);
  // What the run was asked to do is checked before anything runs or is written.
  Screen::SetSize(options_.width, options_.height);
  // The commands have to be registered before ReadScript, which checks every script line against
  // them.
  RegisterCoreCommands();
  // The interface: click, drag, print and dump.
  UiCommands::Register();
  if (!CheckInspectionViews(error) || !ReadScript(error)) return false;
  // The log and the preference store both take their paths from DataFolder, so it is set before
  // either is opened.
  if (!DataFolder::Set(options_.dataDir)) {
    error = "cannot use the data folder " + DataFolder::Path();
    return false;
  }
  Log::OpenFile(DataFolder::File("game.log"));

  // Clock: virtual for headless runs; the start time's offset is the run's local zone.
  std::optional<int> offset;
  int64_t startMillis = 0;
  if (!options_.startTime.empty()) {
    auto t = DateTime::ParseIso8601(options_.startTime, &offset);
    if (!t) {
      error = "bad --start-time '" + options_.startTime + "'";
      return false;
    }
    Clock::SetFixedZone(offset);
    // The offset is in minutes and is taken off to get UTC: 09:30 at +07:00 has offset 420, so
    // 25,200,000 ms come off and the start is 02:30 UTC. Without an offset the text is read as
    // local time.
    startMillis = offset ? t->ToEpochMillisAsUtc() - static_cast<int64_t>(*offset) * 60000 : Clock::FromLocal(*t);
  } else {
    Clock::SetFixedZone(std::nullopt);
    // A headless run without --start-time begins at the present moment, so the real clock is
    // switched on before it is read and the virtual one starts from that value.
    Clock::UseReal();
    startMillis = Clock::NowMillis();
  }
  if (options_.headless) {
    Clock::UseVirtual(startMillis);
  } else if (!options_.startTime.empty()) {
    // A windowed run with a start time begins there and then moves on at real speed.
    Clock::UseRealFrom(startMillis);
  } else {
    Clock::UseReal();
  }
  // Without --seed each run draws a fresh seed from the system. The shuffle in Constants is seeded
  // separately, and only when a seed was given.
  Random::SetSeed(options_.seed ? *options_.seed : std::random_device{}());
  if (options_.seed) Constants::SeedShuffle(*options_.seed);

  if (!Preferences::Open(DataFolder::File("prefs.db"))) {
    Log::Warning("The preference store runs in memory only: progress will not be kept");
  }
  // Runs once the store is open and before the first scene loads, so scenes see the values from
  // their start.
  if (!ApplyPrefs(error)) return false;

  if (!options_.headless) {
    if (!Window::Open("Stick Siege", options_.width, options_.height, options_.fullscreen)) {
      error = "cannot open the window";
      return false;
    }
  }
  Engine::Init();
  Engine::SetRenderEnabled(!options_.headless);
  AudioSystem::Init(options_.headless);
  AudioSystem::LoadRecipes();
  Engine::AddBackgroundListener("audio", [](bool background) { AudioSystem::PauseAll(background); });
  Services::Start(options_.remoteConfig);
  // Services are pumped at the start of each frame, ahead of the later phases.
  Engine::AddSystem(FramePhase::FrameStart, "services", [] { Services::Get().PumpFrame(); });
  // Drawing in the Render phase (headless: only frames asked for as screenshots).
  RenderSystem::Init(options_.headless);
  PhysicsSystem::Init();
  // The interface: event routing, animators and layout each frame.
  UiSystem::Install();
  GameScreens::RegisterAll();
  // --- Service screens: the ad overlay, the banner and the purchase sheet live on their own
  // topmost canvases under a root that survives scene loads, presenting for the services.
  ServiceViews::Install();
  // --- end of the service screens
  GameScenes::RegisterAll(options_);
  // Loaded last, once the systems, screens and scenes it may need are registered.
  SceneManager::LoadSceneNow(GameScenes::FirstScene(options_));
  booted_ = true;
  return true;
}

bool GameApp::CheckInspectionViews(std::string& error) const {
  // The inspection views must have something to show.
  if (!options_.layout.empty()) {
    const std::vector<std::string> screens = LayoutViewer::ScreenNames();
    if (std::find(screens.begin(), screens.end(), options_.layout) == screens.end()) {
      std::string known;
      for (const std::string& name : screens) known.append(known.empty() ? "" : ", ").append(name);
      // Tells a layout file that exists but is not a screen from a name that matches nothing. Both
      // messages end with the list of valid names.
      error = Assets::Exists("layouts/" + options_.layout + ".xml") ? "'" + options_.layout + "' is not a screen"
                                                                     : "no layout named '" + options_.layout + "'";
      error.append("; the screen layouts are: ").append(known);
      return false;
    }
  }
  if (!options_.skeleton.empty()) {
    if (!Assets::Exists("skeletons/" + options_.skeleton + ".json")) {
      error = "no skeleton named '" + options_.skeleton + "'";
      return false;
    }
    // Check answers with an empty text when all is well, so `error` is also cleared on success.
    error = SkeletonViewer::Check(options_.skeleton, options_.animation);
    if (!error.empty()) return false;
  }
  return true;
}

bool GameApp::ReadScript(std::string& error) {
  // Reads the script into script_ without running it, so a mistake on the last line stops the boot
  // before the first line takes effect.
  script_.clear();
  if (options_.script.empty()) return true;
  std::ifstream in(options_.script);
  if (!in) {
    error = "cannot read the script " + options_.script;
    return false;
  }
  // Checked whole: a line that cannot run is reported before the first one runs.
  std::string line;
  while (std::getline(in, line)) {
    const std::string problem = ScriptCommands::CheckLine(line);
    // Blank and comment lines are kept too, so an index in script_ plus one is the line number in
    // the file. Pushing before the test makes size() the number of the line just read.
    script_.push_back(line);
    if (!problem.empty()) {
      error = options_.script + ":" + std::to_string(script_.size()) + ": " + problem;
      return false;
    }
  }
  return true;
}

// Writes each --pref into the store as an int or a text, chosen by the form of its value. Parse
// has already made sure that there is a key and an '='.
bool GameApp::ApplyPrefs(std::string& error) {
  if (options_.prefs.empty()) return true;
  for (const std::string& p : options_.prefs) {
    // Only the first '=' splits, so "A=B=C" gives key A and value "B=C".
    const size_t eq = p.find('=');
    const std::string key = p.substr(0, eq);
    const std::string value = p.substr(eq + 1);
    int64_t number = 0;
    if (!value.empty() && value[0] == '@') {
      std::string text;
      if (!ReadFile(value.substr(1), text)) {
        error = "--pref " + key + ": cannot read " + value.substr(1);
        return false;
      }
      // A file's content is stored as text even when it holds only digits.
      Preferences::SetString(key, text);
    } else if (value.rfind("text:", 0) == 0) {
      // The prefix forces text: "text:42" stores the string 42, where plain "42" would store an
      // int.
      Preferences::SetString(key, value.substr(5));
    } else if (TextFormat::ParseInt(value, number) && number >= INT32_MIN && number <= INT32_MAX) {
      // Only numbers that fit 32 bits become ints; 3000000000 falls through and is kept as text.
      Preferences::SetInt(key, static_cast<int32_t>(number));
    } else {
      Preferences::SetString(key, value);
    }
  }
  Preferences::Save();
  return true;
}

namespace {
// Exactly one finite number of 0 or more, else nothing. The checker of `wait` tests this result
// and its handler reads it.
std::optional<double> SecondsArg(const std::vector<std::string>& a) {
  double s = 0;
  if (a.size() != 1 || !TextFormat::ParseDouble(a[0], s) || s < 0 || !std::isfinite(s)) return std::nullopt;
  return s;
}

// The cap of 100,000,000 keeps the count within the int that the `frames` handler casts it to.
std::optional<int64_t> FramesArg(const std::vector<std::string>& a) {
  int64_t n = 0;
  if (a.size() != 1 || !TextFormat::ParseInt(a[0], n) || n < 0 || n > 100000000) return std::nullopt;
  return n;
}

std::optional<AdOutcome> AdArg(const std::vector<std::string>& a) {
  return a.size() == 2 && a[0] == "next" ? ParseAdOutcome(a[1]) : std::nullopt;
}

std::optional<PurchaseStore::Answer> PurchaseArg(const std::vector<std::string>& a) {
  return a.size() == 2 && a[0] == "next" ? PurchaseStore::ParseAnswer(a[1]) : std::nullopt;
}
}  // namespace

// Most commands come as a handler and a checker. The handlers read their arguments and unwrap the
// parsed values without testing them, so they may only run on arguments their checker accepted;
// ReadScript sees to that for scripts.
void GameApp::RegisterCoreCommands() {
  ScriptCommands::Register(
      "wait",
      [](const std::vector<std::string>& a) {
        ScriptStep step;
        const double s = *SecondsArg(a);
        if (Engine::InBackground()) {
          // No frame runs in the background, so the wait is passed on as plain seconds there.
          step.backgroundSeconds = s;
        } else {
          // Rounded to the nearest whole frame: 0.5 seconds give 30 frames, 0.01 gives 1 and 0.005
          // gives none.
          step.frames = static_cast<int>(std::llround(s / kHeadlessFrame));
        }
        return step;
      },
      [](const std::vector<std::string>& a) { return SecondsArg(a) ? std::string() : "wait wants a number of seconds"; });
  ScriptCommands::Register(
      "frames",
      [](const std::vector<std::string>& a) {
        ScriptStep step;
        const int64_t n = *FramesArg(a);
        if (Engine::InBackground()) {
          // The same length of time as the frames would take: 90 frames become 1.5 seconds.
          step.backgroundSeconds = static_cast<double>(n) * kHeadlessFrame;
        } else {
          step.frames = static_cast<int>(n);
        }
        return step;
      },
      [](const std::vector<std::string>& a) { return FramesArg(a) ? std::string() : "frames wants a count"; });
  ScriptCommands::Register(
      "background",
      [](const std::vector<std::string>&) {
        Engine::EnterBackground();
        return ScriptStep{};
      },
      ScriptCommands::Takes(0, "background takes no arguments"));
  ScriptCommands::Register(
      "foreground",
      [](const std::vector<std::string>&) {
        Engine::EnterForeground();
        return ScriptStep{};
      },
      ScriptCommands::Takes(0, "foreground takes no arguments"));
  ScriptCommands::Register(
      "pref",
      [](const std::vector<std::string>& a) {
        ScriptStep step;
        // Ints and texts are told apart by asking twice with different defaults.
        if (!Preferences::HasKey(a[0])) {
          // An output that is empty but set, so a missing key still prints a blank line and the
          // output keeps one answer per `pref`.
          step.output = std::string();
        } else if (Preferences::GetInt(a[0], 1) == Preferences::GetInt(a[0], 2)) {
          // Both defaults gave the same answer, so neither was used and the key holds an int.
          step.output = std::to_string(Preferences::GetInt(a[0]));
        } else {
          step.output = Preferences::GetString(a[0]);
        }
        return step;
      },
      ScriptCommands::Takes(1, "pref wants a key"));
  ScriptCommands::Register(
      "ad",
      [](const std::vector<std::string>& a) {
        Services::Get().Ads().SetNextOutcome(*AdArg(a));
        return ScriptStep{};
      },
      [](const std::vector<std::string>& a) {
        return AdArg(a) ? std::string() : "ad wants: ad next complete|skip|fail|nofill";
      });
  ScriptCommands::Register(
      "purchase",
      [](const std::vector<std::string>& a) {
        Services::Get().Store().SetNextAnswer(*PurchaseArg(a));
        return ScriptStep{};
      },
      [](const std::vector<std::string>& a) {
        return PurchaseArg(a) ? std::string() : "purchase wants: purchase next buy|cancel";
      });
  // `screenshot FILE` writes the next frame as PNG (in the background, where no
  // frame runs, the current state at once).
  ScriptCommands::Register(
      "screenshot",
      [](const std::vector<std::string>& a) {
        ScriptStep step;
        if (Engine::InBackground()) {
          if (!RenderSystem::WriteScreenshotNow(a[0])) step.error = "cannot write the screenshot " + a[0];
        } else {
          RenderSystem::RequestScreenshot(a[0]);
          // Asks for one frame, as the request is only met when a frame is drawn.
          step.frames = 1;
        }
        return step;
      },
      [](const std::vector<std::string>& a) {
        return a.size() == 1 && !a[0].empty() ? std::string() : "screenshot wants a file name";
      });
  ScriptCommands::Register("quit", [](const std::vector<std::string>&) {
    ScriptStep step;
    // Ends the run through Run's usual way out, with the final screenshot and Shutdown.
    step.exitCode = 0;
    return step;
  });
  ScriptCommands::Register("kill", [](const std::vector<std::string>&) {
    ScriptStep step;
    step.exitCode = 0;
    // Makes RunHeadless leave the process on the spot, without the quit dispatch or the final save
    // of the preferences.
    step.kill = true;
    return step;
  });
}

// Runs one frame for both kinds of run. Only headless moves the clock here; in a window the real
// clock moves by itself.
void GameApp::StepFrame() {
  if (!booted_ || finished_) return;
  if (options_.headless) {
    if (Engine::InBackground()) return;
    // Never race a worker: its answer must land in the same frame every run.
    if (InFlightIo::Count() > 0 && !InFlightIo::WaitUntilIdle(kIoWaitLimit))
      Log::Warning("Worker I/O still in flight after the wait limit");
    // The first frame runs at time 0 and each later one a step further, so frame 61 is the one at
    // 1 second.
    if (!firstFrame_) Clock::Advance(kHeadlessFrame);
  }
  firstFrame_ = false;
  Engine::RunFrame(Clock::SinceStart());
  ++framesRun_;
}

// The limit is tested before each frame, so a long `wait` ends as soon as --frames or --seconds is
// used up or the game asks to quit.
void GameApp::RunFrames(int n) {
  for (int i = 0; i < n && !finished_; ++i) {
    if (LimitReached() || Application::quitRequested()) return;
    StepFrame();
  }
}

// Moves the clock without a frame: the time counts towards --seconds but not towards --frames.
void GameApp::PassBackgroundTime(double seconds) { Clock::Advance(seconds); }

bool GameApp::LimitReached() const {
  if (options_.frames && framesRun_ >= *options_.frames) return true;
  // Sixty steps of 1/60 can add up to a hair under 1.0; the small allowance keeps that from
  // costing an extra frame.
  if (options_.seconds && Clock::SinceStart() + 1e-9 >= *options_.seconds) return true;
  return false;
}

// Runs one script line together with the time it asks for, and hands the step back for the caller
// to print or act on. Blank lines and those starting with '#' give an empty step.
ScriptStep GameApp::RunLine(const std::string& line) {
  ScriptStep step;
  const std::vector<std::string> words = ScriptCommands::Split(line);
  if (words.empty() || words[0][0] == '#') return step;
  const ScriptCommands::Handler* handler = ScriptCommands::Find(words[0]);
  if (handler == nullptr) {
    step.error = "unknown command '" + words[0] + "'";
    return step;
  }
  step = (*handler)(std::vector<std::string>(words.begin() + 1, words.end()));
  // A failed or ending command returns before any of its time passes.
  if (!step.error.empty() || step.exitCode) return step;
  if (step.backgroundSeconds > 0) PassBackgroundTime(step.backgroundSeconds);
  if (step.frames > 0) {
    if (Engine::InBackground()) {
      // A command may ask for frames while the app is in the background. None can run there, so 30
      // frames pass as half a second instead.
      PassBackgroundTime(step.frames * kHeadlessFrame);
    } else {
      RunFrames(step.frames);
    }
  }
  return step;
}

// The last screenshot has to come before Shutdown, while the renderer still exists. If it fails
// the code becomes 2, unless the run already ended with another error.
int GameApp::Run() {
  int code = options_.headless ? RunHeadless() : RunWindowed();
  // --screenshot draws the state the run ended in.
  if (!options_.screenshot.empty() && !RenderSystem::WriteScreenshotNow(options_.screenshot)) {
    std::cerr << "cannot write the screenshot " << options_.screenshot << "\n";
    if (code == 0) code = 2;
  }
  Shutdown();
  return code;
}

int GameApp::RunHeadless() {
  if (!options_.script.empty()) {
    int lineNo = 0;
    for (const std::string& line : script_) {
      ++lineNo;
      // Reaching a limit or a quit request before a line drops the rest of the script and still
      // counts as success.
      if (LimitReached() || Application::quitRequested()) return 0;
      ScriptStep step = RunLine(line);
      // Flushed line by line, so a program reading the output sees each answer as it comes. Output
      // is printed even if the step also reports an error.
      if (step.output) std::cout << *step.output << "\n" << std::flush;
      if (!step.error.empty()) {
        std::cerr << options_.script << ":" << lineNo << ": " << step.error << "\n";
        return 2;
      }
      if (step.kill) {
        std::cout << std::flush;
        Log::CloseFile();
        // _Exit skips destructors and exit handlers, so output is flushed and the log closed by
        // hand just before.
        std::_Exit(step.exitCode.value_or(0));
      }
      if (step.exitCode) return *step.exitCode;
    }
    return 0;
  }
  // Without a script or a limit, only a quit request from the game could end the loop below.
  if (!options_.frames && !options_.seconds) {
    std::cerr << "a headless run needs --script, --frames or --seconds\n";
    return 2;
  }
  while (!LimitReached() && !Application::quitRequested()) StepFrame();
  return 0;
}

int GameApp::RunWindowed() {
  using clock = std::chrono::steady_clock;
  auto next = clock::now();
  while (!Application::quitRequested() && !LimitReached()) {
    if (!Window::PumpEvents()) break;
    if (Engine::InBackground()) {
      Window::WaitForEvent(200);
      // Moves the deadline along, so time spent in the background does not look like lag when
      // frames resume.
      next = clock::now();
      continue;
    }
    StepFrame();
    Window::Present();
    const int fps = Application::targetFrameRate();
    if (fps > 0) {
      // Counted from the previous deadline, not from now, so late wake-ups do not add up. At 60
      // fps the step is 16,666 microseconds. A short delay is made up by skipping sleeps.
      next += std::chrono::microseconds(1000000 / fps);
      const auto now = clock::now();
      if (next > now) {
        std::this_thread::sleep_until(next);
      } else if (now - next > std::chrono::milliseconds(250)) {
        next = now;  // far behind (a stall): don't try to catch up
      }
    }
  }
  return 0;
}

// Takes everything down once; Run and the destructor both call it. The order matters, since later
// parts are still used by those that go first.
void GameApp::Shutdown() {
  if (!booted_ || finished_) return;
  // Set before the quit dispatch, so a call back into Shutdown or StepFrame from there returns at
  // once.
  finished_ = true;
  Engine::DispatchQuit();
  // Saved after the quit dispatch, so that values written in answer to it are kept.
  Preferences::Save();
  // --- Service screens: off the services before those go, so no presenter is left behind
  // (the screens themselves go with the engine, after the services).
  ServiceViews::Uninstall();
  // --- end of the service screens
  // Services first: the remote configuration's worker is cancelled and joined while the
  // scene it reports to still exists.
  Services::Shutdown();
  Engine::Shutdown();
  PhysicsSystem::Shutdown();
  AudioSystem::Shutdown();
  RenderSystem::Shutdown();  // fonts and textures before the window goes
  // The store stays open until the engine has gone, so it can still be reached while the engine
  // shuts down.
  Preferences::Close();
  // A headless run never opened a window.
  if (Window::IsOpen()) Window::Close();
  // Closed last, so the steps above can still log.
  Log::CloseFile();
}

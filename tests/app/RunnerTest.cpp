/*
 * Checks the game's command line and script runner from the outside, mostly by starting the real
 * binary. A test makes its own temporary folder, writes a script there if it needs one, passes the
 * folder as the data directory, and then judges the exit code, the printed text and the files left
 * behind. The background test instead drives a GameHarness inside this process, because it has to
 * read the frame counter and the clock between commands.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/io/Preferences.h"
#include "platform/sys/Clock.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

namespace {
struct Result {
  // Stays -1 when the process could not be started, and is set to -1 when it did not exit by
  // itself, for example after a signal.
  int exitCode = -1;
  std::string out;
};

// Runs the game binary with a shell-free argument list; stdout is captured, stderr merged.
Result RunGame(const std::string& args) {
  // popen hands this line to the shell, which carries out the 2>&1 and splits the arguments at
  // spaces, so paths in args must not contain any.
  const std::string cmd = std::string(STICK_GAME_BINARY) + " " + args + " 2>&1";
  Result r;
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return r;
  std::array<char, 4096> buf{};
  // The output is read to its end before pclose, since a child that fills the pipe would otherwise
  // block while this side waits for it.
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  // pclose returns a wait status, not the exit code, so the code has to be unpacked from it.
  const int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Every call for the same folder overwrites script.txt. The fixed name matters because the tests
// look for messages that begin with "script.txt:" and a line number.
std::string WriteScript(const std::string& dir, const std::string& text) {
  const std::string path = dir + "/script.txt";
  std::ofstream(path) << text;
  return path;
}

TEST(RunnerTest, BadFlagsAndScriptErrorsExitNonZeroWithAMessage) {
  const std::string dir = TempDir::Make("runner-errors");
  struct Case {
    std::string args;
    std::string message;
  };
  const Case cases[] = {
      {"--headless --size 12by7 --frames 1", "--size"},
      {"--headless --seed abc --frames 1", "--seed"},
      {"--headless --start-time yesterday --frames 1", "--start-time"},
      {"--headless --no-such-flag", "no-such-flag"},
      {"--headless --pref NOEQUALS --frames 1", "--pref"},
      {"--headless", "needs --script"},
      {"--headless --seed -1 --frames 1", "--seed: a seed is 0 or more"},
      {"--script x.txt --frames 1", "--headless"},
      {"--headless --animation idle --frames 1", "--skeleton"},
      {"--headless --layout nosuch --frames 1", "no layout named 'nosuch'; the screen layouts are: ad_overlay, black_market, buy_gem, buy_skill, buy_stamina, campaign, currency, daily_quest,"},
      {"--headless --layout theme --frames 1", "'theme' is not a screen; the screen layouts are: ad_overlay, black_market, buy_gem, buy_skill, buy_stamina, campaign, currency, daily_quest,"},
      {"--headless --layout gallery --frames 1", "'gallery' is not a screen"},
      {"--headless --skeleton hero --animation nosuch --frames 1", "the skeleton 'hero' has no animation 'nosuch'"},
      {"--headless --skeleton nosuch --frames 1", "no skeleton named 'nosuch'"},
  };
  for (const Case& c : cases) {
    // A crash would also give a non-zero code of -1, so the message has to be checked as well.
    Result r = RunGame(c.args + " --data-dir " + dir);
    EXPECT_NE(r.exitCode, 0) << c.args;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
  }
  // The first two lines are valid and the third is not, hence the 3 in the expected message.
  const std::string script = WriteScript(dir, "frames 2\nwait 0.5\nexplode now\n");
  Result r = RunGame("--headless --data-dir " + dir + " --script " + script);
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.out.find("script.txt:3: unknown command 'explode'"), std::string::npos) << r.out;
}

TEST(RunnerTest, AScriptIsCheckedWholeBeforeAnythingRuns) {
  const std::string dir = TempDir::Make("runner-script-check");
  const std::string shot = dir + "/shot.png";
  const std::string script = WriteScript(dir, "# a comment\nframes 5\nscreenshot " + shot + "\npref PP_DONE_TUT\n\nwait soon\n");
  Result r = RunGame("--headless --data-dir " + dir + " --script " + script);
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.out.find("script.txt:6: wait wants a number of seconds"), std::string::npos) << r.out;
  EXPECT_FALSE(std::ifstream(shot).good()) << "no line ran";
  EXPECT_FALSE(std::ifstream(dir + "/prefs.db").good()) << "the store was never opened";

  for (const char* bad : {"drag 1 2 3", "click", "dump now", "frames -1", "ad next maybe", "background now"}) {
    const std::string other = WriteScript(dir, std::string("frames 1\n") + bad + "\n");
    Result checked = RunGame("--headless --data-dir " + dir + " --script " + other);
    EXPECT_NE(checked.exitCode, 0) << bad;
    EXPECT_NE(checked.out.find("script.txt:2: "), std::string::npos) << bad << "\n" << checked.out;
  }
}

TEST(RunnerTest, PrefsSeededByFlagArePrintedAndSurviveAKill) {
  const std::string dir = TempDir::Make("runner-prefs");
  std::ofstream(dir + "/record.json") << R"({"Gold":5})";
  // A key that is not set prints as an empty line, which is why the expected output ends in two
  // line breaks.
  const std::string script = WriteScript(dir, "pref PP_INGAME_GOLD\npref PP_PLAYER_DATA\npref MISSING\nkill\nframes 5\n");
  // A value that starts with @ names a file whose text becomes the value, so PP_PLAYER_DATA holds
  // the JSON and not the path.
  Result r = RunGame("--headless --data-dir " + dir + " --pref PP_INGAME_GOLD=120 --pref PP_PLAYER_DATA=@" + dir +
                     "/record.json --script " + script + " --app-version 9.9");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("120\n{\"Gold\":5}\n\n"), std::string::npos) << r.out;
  // The child has ended by now, so this reads what it left on disk and nothing from its memory.
  ASSERT_TRUE(Preferences::Open(dir + "/prefs.db"));
  EXPECT_EQ(Preferences::GetInt("PP_INGAME_GOLD"), 120);
  EXPECT_EQ(Preferences::GetString("PP_PLAYER_DATA"), R"({"Gold":5})");
  Preferences::Close();
}

TEST(RunnerTest, BackgroundStopsSteppingWhileTheClockMoves) {
  GameHarness game;
  ASSERT_TRUE(game.booted()) << game.bootError();
  game.Frames(10);
  const long long frames = game.app().framesRun();
  const double before = Clock::SinceStart();
  game.Run("background");
  game.Run("wait 3600");
  game.Run("frames 30");
  EXPECT_EQ(game.app().framesRun(), frames) << "nothing is stepped in the background";
  // The 30 frames still move the clock by half a second at 60 a second, so 3600 and 0.5 seconds
  // make 3600.5.
  EXPECT_NEAR(Clock::SinceStart() - before, 3600.5, 1e-6);
  game.Run("foreground");
  game.Run("wait 1");
  // One second is 60 frames. An exact match also shows that the hour in the background is not
  // caught up afterwards.
  EXPECT_EQ(game.app().framesRun(), frames + 60);
  for (const char* bad : {"wait soon", "nope", "ad next maybe", "ad complete", "purchase next later", "frames -1"}) {
    EXPECT_NE(game.Run(bad, true).error, "") << bad;
  }
  for (const char* good : {"ad next complete", "ad next nofill", "purchase next buy", "purchase next cancel"}) {
    EXPECT_EQ(game.Run(good, true).error, "") << good;
  }
}

TEST(RunnerTest, TheWindowedGameRunsOnASoftwareRenderer) {
  // The dummy video driver has no GPU renderer: the window falls back to software drawing.
  const std::string dir = TempDir::Make("runner-window");
  Result r = RunGame("--frames 90 --data-dir " + dir + " --screenshot " + dir + "/window.png");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  // Without this line the test could pass on a GPU renderer and never touch the fallback.
  EXPECT_NE(r.out.find("Drawing the window in software"), std::string::npos) << r.out;
  EXPECT_TRUE(std::ifstream(dir + "/window.png").good());
}

TEST(RunnerTest, FrameAndSecondLimitsEndTheRun) {
  const std::string dir = TempDir::Make("runner-limits");
  // A frame limit is enough to start a headless run without a script.
  EXPECT_EQ(RunGame("--headless --frames 30 --data-dir " + dir).exitCode, 0);
  // The script alone would wait 100 seconds, so the limit of 2 falls in the middle of its first
  // line.
  const std::string script = WriteScript(dir, "wait 100\npref NEVER_PRINTED_MARKER\n");
  Result r = RunGame("--headless --seconds 2 --data-dir " + dir + " --script " + script);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out.find("\n\n"), std::string::npos) << "the limit ended the run before the second line";
}
}  // namespace

/*
 * Checks how asset names are turned into files over an ordered list of roots: a lookup takes the
 * first root that holds the file, a listing merges the roots, and a name that leads out of them is
 * refused. The fixture writes two small folder trees and one file beside them, then hands the
 * trees to Assets::SetRoots, whose setting lasts until it is changed. Failures show as an empty
 * result, in several cases with a log line, so the log is captured from the start of SetUp.
 */
#include "platform/io/Assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sys/Log.h"
#include "tests/platform_io/ScratchFolder.h"

namespace {

using Names = std::vector<std::string>;

// Two roots as the build lays them out: generated files first, then the sources; and a
// file beside them that no asset path may reach.
class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    Log::StartCapture();
    generated_ = scratch_.Path() / "build-assets";
    source_ = scratch_.Path() / "assets";
    // hit.wav lies in both roots with different content, so the text that comes back tells which
    // root answered.
    ScratchFolder::Write(generated_ / "sounds" / "hit.wav", "rendered hit");
    // The length 7 is needed because the content begins with a NUL; built from the literal alone,
    // the string would be empty.
    ScratchFolder::Write(generated_ / "fonts" / "main.ttf", std::string("\0\1\2font", 7));
    ScratchFolder::Write(source_ / "sounds" / "hit.wav", "stale copy");
    ScratchFolder::Write(source_ / "sounds" / "hit.sound", "recipe");
    ScratchFolder::Write(source_ / "sounds" / "coin.sound", "recipe");
    // A file one level down: "old" must show up among the folders of "sounds", and unused.sound
    // must not show up among its files.
    ScratchFolder::Write(source_ / "sounds" / "old" / "unused.sound", "recipe");
    ScratchFolder::Write(source_ / "Languages" / "en.xml", "<root/>");
    ScratchFolder::Write(scratch_.Path() / "secret.txt", "outside");
    Assets::SetRoots({generated_.string(), source_.string()});
  }
  void TearDown() override {
    // The roots outlive the fixture but its scratch folder does not, so the built-in ones are put
    // back.
    Assets::SetRoots({});
    Log::SetEchoToStderr(true);
  }

  ScratchFolder scratch_;
  std::filesystem::path generated_;
  std::filesystem::path source_;
};

TEST_F(AssetsTest, TheFirstRootHoldingAFileWins) {
  EXPECT_EQ(Assets::ReadText("sounds/hit.wav"), "rendered hit");
  EXPECT_EQ(Assets::ReadText("sounds/hit.sound"), "recipe");
  EXPECT_EQ(Assets::ReadText("Languages/en.xml"), "<root/>");
  const auto font = Assets::ReadBytes("fonts/main.ttf");
  ASSERT_TRUE(font.has_value());
  EXPECT_EQ(*font, (std::vector<uint8_t>{0, 1, 2, 'f', 'o', 'n', 't'}));
  // A "." part and a doubled slash are tidied away and do not count as leaving the folder.
  EXPECT_EQ(Assets::ReadText("./sounds//hit.sound"), "recipe");
}

TEST_F(AssetsTest, ResolvePathGivesTheAbsoluteFileOfTheWinningRoot) {
  const auto path = Assets::ResolvePath("sounds/hit.wav");
  ASSERT_TRUE(path.has_value());
  EXPECT_TRUE(std::filesystem::path(*path).is_absolute());
  // Compares the files themselves and not the spelling of their paths, so a temporary folder
  // reached through a symbolic link still matches.
  EXPECT_TRUE(std::filesystem::equivalent(*path, generated_ / "sounds" / "hit.wav"));
}

TEST_F(AssetsTest, MissingFilesGiveNothingAndALogLine) {
  EXPECT_FALSE(Assets::ReadText("sounds/missing.wav").has_value());
  EXPECT_TRUE(Log::CapturedContains("sounds/missing.wav"));
  EXPECT_FALSE(Assets::ReadBytes("sounds").has_value()) << "a folder is not a file";
  EXPECT_FALSE(Assets::ResolvePath("nothing/here.png").has_value());
  EXPECT_FALSE(Assets::Exists("sounds/missing.wav"));
  EXPECT_FALSE(Assets::Exists("sounds"));
  EXPECT_TRUE(Assets::Exists("sounds/coin.sound"));
}

TEST_F(AssetsTest, ListingsMergeEveryRootSortedWithoutDuplicates) {
  // hit.wav is in both roots but listed once, and the subfolder "old" is left out.
  EXPECT_EQ(Assets::List("sounds"), (Names{"coin.sound", "hit.sound", "hit.wav"}));
  EXPECT_EQ(Assets::List("sounds/"), (Names{"coin.sound", "hit.sound", "hit.wav"}));
  EXPECT_EQ(Assets::ListDirectories("sounds"), (Names{"old"}));
  // The order is by character code, which puts the capital L of "Languages" before the small
  // letters.
  EXPECT_EQ(Assets::ListDirectories(""), (Names{"Languages", "fonts", "sounds"}));
  EXPECT_EQ(Assets::List(""), Names{});
  EXPECT_EQ(Assets::List("no-such-folder"), Names{});
  EXPECT_TRUE(Log::CapturedContains("no-such-folder"));
}

TEST_F(AssetsTest, PathsThatLeaveTheAssetsFolderAreRefused) {
  const std::string outside = (scratch_.Path() / "secret.txt").string();
  // The file outside does exist, so an empty result comes from the refusal and not from a missing
  // file. The last path is 14 characters, a NUL and an "x", 16 in all; cut at the NUL it would
  // name a real asset.
  for (const std::string& path : {std::string("../secret.txt"), std::string("sounds/../../secret.txt"),
                                  std::string(".."), std::string("sounds/../.."), outside,
                                  std::string("/etc/passwd"), std::string("sounds/hit.wav\0x", 16)}) {
    // Takes away what the previous path logged, so "refused" has to come from this one.
    Log::TakeCaptured();
    EXPECT_FALSE(Assets::ReadText(path).has_value()) << path;
    EXPECT_TRUE(Log::CapturedContains("refused")) << path;
    EXPECT_FALSE(Assets::ReadBytes(path).has_value()) << path;
    EXPECT_FALSE(Assets::ResolvePath(path).has_value()) << path;
    EXPECT_FALSE(Assets::Exists(path)) << path;
    EXPECT_EQ(Assets::List(path), Names{}) << path;
    EXPECT_EQ(Assets::ListDirectories(path), Names{}) << path;
  }
}

TEST_F(AssetsTest, EmptyRootsRestoreTheBuiltInSearchOrder) {
  Assets::SetRoots({});
  const Names roots = Assets::Roots();
  // A test binary is not installed: the build tree's generated assets, then the sources.
  ASSERT_EQ(roots.size(), 2u);
  // Roots gives normalised paths, so the configured folder is normalised before the two are
  // compared.
  EXPECT_EQ(roots[0], std::filesystem::path(STICK_ASSETS_BUILD_DIR).lexically_normal().string());
  EXPECT_EQ(roots[1], std::filesystem::path(STICK_ASSETS_SOURCE_DIR).lexically_normal().string());
}

}  // namespace

// An installed game reads its packaged files (sounds, settings) from its own asset tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundFiles.h"
#include "platform/io/Assets.h"
#include "platform/services/PackagedFile.h"
#include "tests/support/TempDir.h"

namespace {
TEST(InstalledTreeTest, SoundsAndSettingsComeFromTheAssetRoots) {
  const std::filesystem::path root = TempDir::Make("installed-tree");
  std::filesystem::create_directories(root / "sounds");
  // The recipe is copied under another name, so finding "zap" shows that it was loaded from this
  // tree.
  std::filesystem::copy_file(std::filesystem::path(STICK_ASSETS_SOURCE_DIR) / "sounds" / "button.json",
                             root / "sounds" / "zap.json");
  // The temporary stream closes at the end of the statement, so the text is on disk before Read
  // asks for it.
  std::ofstream(root / "settings.json") << R"({"links": {}})";
  Assets::SetRoots({root.string()});
  EXPECT_EQ(SoundFiles::DefaultFolder(), (root / "sounds").string());
  std::string text;
  EXPECT_TRUE(PackagedFile::Read("settings.json", text));
  EXPECT_EQ(text, R"({"links": {}})");
  ASSERT_TRUE(AudioSystem::Init(true));
  // The sounds folder holds one file, so a higher count would mean that recipes came from
  // elsewhere too.
  EXPECT_EQ(AudioSystem::LoadRecipes(), 1);
  EXPECT_TRUE(AudioSystem::HasRecipe("zap"));
  AudioSystem::Shutdown();
  // The roots are shared by the whole process, so they are cleared for the tests that follow.
  Assets::SetRoots({});
}
}  // namespace

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AudioTestSupport.h"

namespace {
using namespace audio_test;

class RecipeLoading : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    const char* tmp = std::getenv("STICK_TEST_TMP");
    // One folder per test and process: ctest runs tests side by side.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::path(tmp != nullptr ? tmp : "/tmp") / "platform_audio" /
              (std::string(info->name()) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    AudioTest::TearDown();
  }
  void Write(const std::string& file, const std::string& text) { std::ofstream(folder_ / file) << text; }
  std::filesystem::path folder_;
};

TEST_F(RecipeLoading, AMalformedRecipeIsLoggedAndSkippedAndTheRestLoad) {
  Write("good.json", Beep(0.1));
  Write("Open Chest.json", Beep(0.2));  // names may hold spaces
  Write("broken.json", "{\"layers\": [{\"duration\": 0.1}");
  Write("odd wave.json", R"({"layers": [{"wave": "kazoo", "duration": 0.1}]})");
  Write("empty.json", "");
  Write("notes.txt", "not a recipe");
  std::filesystem::create_directories(folder_ / "folder.json");

  EXPECT_EQ(AudioSystem::LoadRecipesFrom(folder_.string()), 2);
  const std::string log = Log::TakeCaptured();
  EXPECT_NE(log.find("Sound recipe \"broken.json\" skipped"), std::string::npos) << log;
  EXPECT_NE(log.find("Sound recipe \"odd wave.json\" skipped: layers[0].wave: unknown wave \"kazoo\""),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Sound recipe \"empty.json\" skipped"), std::string::npos) << log;
  EXPECT_EQ(log.find("notes.txt"), std::string::npos);

  EXPECT_NE(AudioSystem::GetClip("good"), nullptr);
  EXPECT_NE(AudioSystem::GetClip("Open Chest"), nullptr);
  EXPECT_EQ(AudioSystem::GetClip("broken"), nullptr);
  EXPECT_EQ(AudioSystem::GetClip("odd wave"), nullptr);
  EXPECT_EQ(AudioSystem::ClipNames(), (std::vector<std::string>{"Open Chest", "good"}));
}

TEST_F(RecipeLoading, AMissingFolderLoadsNothingWithAWarning) {
  EXPECT_EQ(AudioSystem::LoadRecipesFrom((folder_ / "nowhere").string()), 0);
  EXPECT_TRUE(Log::CapturedContains("no sound recipes"));
  EXPECT_TRUE(AudioSystem::ClipNames().empty());
}

TEST_F(RecipeLoading, AReplacedRecipeIsRenderedAgain) {
  ASSERT_TRUE(AudioSystem::AddRecipe("beep", Beep(0.1)));
  const std::shared_ptr<AudioClip> before = AudioSystem::GetClip("beep");
  ASSERT_TRUE(AudioSystem::AddRecipe("beep", Beep(0.3)));
  EXPECT_NEAR(AudioSystem::GetClip("beep")->length(), 0.3, 1e-9);
  EXPECT_NEAR(before->length(), 0.1, 1e-9);  // a channel holding the old clip keeps it whole

  // A malformed replacement keeps the recipe that was there.
  EXPECT_FALSE(AudioSystem::AddRecipe("beep", "{"));
  EXPECT_NEAR(AudioSystem::GetClip("beep")->length(), 0.3, 1e-9);
}

}  // namespace

/*
 * Checks how recipe texts become clips, first from a folder of files, then through AddRecipe, and
 * last by way of the cache on disk. The fixture gives each test a folder of its own, which the
 * tests fill with good and bad input before asking AudioSystem for clips by name. Results are
 * judged by the captured log, the clip's length or its exact samples. AudioSystem's recipes are
 * shared state, so the base fixture clears them before and after each test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "AudioTestSupport.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/audio/SoundSynth.h"

namespace {
using namespace audio_test;

class RecipeLoading : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    const char* tmp = std::getenv("STICK_TEST_TMP");
    // One folder per test and process: ctest runs tests side by side.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name and the process id make the path, for example
    // "AMissingFolderLoadsNothingWithAWarning-4711".
    folder_ = std::filesystem::path(tmp != nullptr ? tmp : "/tmp") / "platform_audio" /
              (std::string(info->name()) + "-" + std::to_string(getpid()));
    // Process ids are reused, so files left by a run that was cut short could otherwise be loaded
    // here.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    AudioTest::TearDown();
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // loader opens the file. An existing file is replaced.
  void Write(const std::string& file, const std::string& text) { std::ofstream(folder_ / file) << text; }
  std::filesystem::path folder_;
};

TEST_F(RecipeLoading, AMalformedRecipeIsLoggedAndSkippedAndTheRestLoad) {
  Write("good.json", Beep(0.1));
  Write("Open Chest.json", Beep(0.2));  // names may hold spaces
  // The list and the outer object are never closed, so this fails as JSON; the next file is valid
  // JSON but names a wave that does not exist.
  Write("broken.json", "{\"layers\": [{\"duration\": 0.1}");
  Write("odd wave.json", R"({"layers": [{"wave": "kazoo", "duration": 0.1}]})");
  Write("empty.json", "");
  Write("notes.txt", "not a recipe");
  // A folder whose name ends in .json must not count as a recipe.
  std::filesystem::create_directories(folder_ / "folder.json");

  // Only good.json and Open Chest.json count; the bad files lower the count but do not stop the
  // loading.
  EXPECT_EQ(AudioSystem::LoadRecipesFrom(folder_.string()), 2);
  const std::string log = Log::TakeCaptured();
  EXPECT_NE(log.find("Sound recipe \"broken.json\" skipped"), std::string::npos) << log;
  EXPECT_NE(log.find("Sound recipe \"odd wave.json\" skipped: layers[0].wave: unknown wave \"kazoo\""),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Sound recipe \"empty.json\" skipped"), std::string::npos) << log;
  // Files with another ending are passed over silently, not reported as bad recipes.
  EXPECT_EQ(log.find("notes.txt"), std::string::npos);

  EXPECT_NE(AudioSystem::GetClip("good"), nullptr);
  EXPECT_NE(AudioSystem::GetClip("Open Chest"), nullptr);
  EXPECT_EQ(AudioSystem::GetClip("broken"), nullptr);
  EXPECT_EQ(AudioSystem::GetClip("odd wave"), nullptr);
  // Names lose their .json ending and come in byte order, where the capital "O" sorts before the
  // small "g".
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
  // Adding under a name already in use must also drop the clip rendered for it, or the next lookup
  // would still give 0.1 s.
  ASSERT_TRUE(AudioSystem::AddRecipe("beep", Beep(0.3)));
  EXPECT_NEAR(AudioSystem::GetClip("beep")->length(), 0.3, 1e-9);
  EXPECT_NEAR(before->length(), 0.1, 1e-9);  // a channel holding the old clip keeps it whole

  // A malformed replacement keeps the recipe that was there.
  EXPECT_FALSE(AudioSystem::AddRecipe("beep", "{"));
  EXPECT_NEAR(AudioSystem::GetClip("beep")->length(), 0.3, 1e-9);
}

// Rendered sounds are kept in the user's cache; the clip is the synthesiser's own whether
// the cache is empty, holds it, holds a damaged copy or cannot be written.
TEST_F(RecipeLoading, AClipIsTheSameWithAnEmptyFullDamagedOrUnwritableCache) {
  const std::string restore = std::getenv("XDG_CACHE_HOME") != nullptr ? std::getenv("XDG_CACHE_HOME") : "";
  // The cache is moved into the test's folder, so it starts empty, leaves the user's own alone and
  // goes away in TearDown.
  setenv("XDG_CACHE_HOME", (folder_ / "cache").c_str(), 1);
  const std::string text = Beep(0.25, 660);
  std::string error;
  const std::optional<SoundRecipe> recipe = SoundRecipe::Parse("beep", text, &error);
  ASSERT_TRUE(recipe.has_value()) << error;
  // The reference is rendered directly, without AudioSystem or its cache. The comparisons below
  // are sample for sample, so rendering must be repeatable.
  const std::vector<int16_t> made = SoundSynth::Render(*recipe)->samples();
  // Each call forgets the clip in memory first, so the samples have to come from the cache on disk
  // or a new rendering.
  auto clip = [&] {
    AudioSystem::ClearRecipes();  // drops the clip kept in memory
    EXPECT_TRUE(AudioSystem::AddRecipe("beep", text));
    return AudioSystem::GetClip("beep");
  };
  // With the error code, a cache folder that does not exist yet gives an empty list instead of an
  // exception.
  auto entries = [&] {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(folder_ / "cache", ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file()) found.push_back(it->path());
    return found;
  };
  EXPECT_EQ(clip()->samples(), made);  // rendered, then kept
  ASSERT_EQ(entries().size(), 1u);
  const auto fromCache = clip();
  EXPECT_EQ(fromCache->samples(), made);
  // Rate and name must be right for a cached clip too, not only its samples.
  EXPECT_EQ(fromCache->sampleRate(), recipe->sampleRate);
  EXPECT_EQ(fromCache->name(), "beep");
  // Damaged: rendered again and written anew.
  const auto entry = entries().front();
  std::string bytes;
  {
    // The inner block closes the reader before the same file is opened again for writing.
    std::ifstream in(entry, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Cutting two bytes off the end leaves a file that still exists but is too short.
  bytes.resize(bytes.size() - 2);
  std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;
  EXPECT_EQ(clip()->samples(), made);
  // The first call meets the damaged file, the second the one written in its place.
  EXPECT_EQ(clip()->samples(), made);
  // Another recipe text under the same name gets its own sound.
  AudioSystem::ClearRecipes();
  // Name and length stay the same and only the pitch changes from 660 to 440, so a cache that went
  // by name alone would return the old sound.
  ASSERT_TRUE(AudioSystem::AddRecipe("beep", Beep(0.25, 440)));
  EXPECT_NE(AudioSystem::GetClip("beep")->samples(), made);
  // A cache that cannot be written changes nothing.
  std::ofstream(folder_ / "blocked") << "a file where the cache folder would go";
  // No folder can be made beneath a plain file, so storing fails and the clip must still be
  // rendered.
  setenv("XDG_CACHE_HOME", (folder_ / "blocked").c_str(), 1);
  EXPECT_EQ(clip()->samples(), made);
  setenv("XDG_CACHE_HOME", restore.c_str(), 1);
}

}  // namespace

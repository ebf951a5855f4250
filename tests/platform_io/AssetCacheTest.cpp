// The cache of made assets: an entry is found only for exactly its source, a damaged one is
// dropped, other builds' folders are cleared, and a cache that cannot be written changes
// nothing but the time taken.
#include "platform/io/AssetCache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sys/Log.h"
#include "tests/platform_io/ScratchFolder.h"

namespace {
namespace fs = std::filesystem;

// Points XDG_CACHE_HOME at a folder of the test's own for its length.
class AssetCacheTest : public ::testing::Test {
 protected:
  // The variable belongs to the whole process, so its former value is saved here and put back in
  // TearDown; otherwise later tests would look for the cache in a scratch folder that is no longer
  // theirs.
  void SetUp() override {
    const char* old = std::getenv("XDG_CACHE_HOME");
    hadOld_ = old != nullptr;
    // Copied before setenv runs, because the pointer from getenv may stop being valid once the
    // variable changes.
    if (hadOld_) old_ = old;
    setenv("XDG_CACHE_HOME", scratch_.Path().c_str(), 1);
  }
  void TearDown() override {
    if (hadOld_) {
      setenv("XDG_CACHE_HOME", old_.c_str(), 1);
    } else {
      unsetenv("XDG_CACHE_HOME");
    }
    chmod(scratch_.Path().c_str(), 0755);
  }
  // The one entry file in the build's folder.
  fs::path OnlyEntry() const {
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // gives a path. With no entry the caller gets an empty path and the test is already marked as
    // failed.
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(AssetCache::BuildFolder())) found.push_back(e.path());
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? fs::path() : found.front();
  }
  static std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

  ScratchFolder scratch_;
  // Kept apart from old_, so a variable that was unset is told from one set to an empty text and
  // is unset again afterwards.
  bool hadOld_ = false;
  std::string old_;
};

TEST_F(AssetCacheTest, FolderFollowsXdgThenHome) {
  EXPECT_EQ(AssetCache::Folder(), scratch_.Path().string() + "/stick-siege");
  // rfind with position 0 can match only at the very start, so a result of 0 means that the
  // build's folder begins with this prefix.
  EXPECT_EQ(AssetCache::BuildFolder().rfind(AssetCache::Folder() + "/build-", 0), 0u);
  // A relative value must be passed over in favour of the home folder. That half is checked only
  // where HOME itself is an absolute path.
  setenv("XDG_CACHE_HOME", "relative/not/allowed", 1);
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    EXPECT_EQ(AssetCache::Folder(), std::string(home) + "/.cache/stick-siege");
  }
}

TEST_F(AssetCacheTest, FindsOnlyExactlyTheSourceItWasStoredFor) {
  EXPECT_FALSE(AssetCache::Find("sprite", "svg a").has_value());  // empty cache
  AssetCache::Store("sprite", "svg a", Bytes("pixels of a"));
  ASSERT_TRUE(AssetCache::Find("sprite", "svg a").has_value());
  EXPECT_EQ(*AssetCache::Find("sprite", "svg a"), Bytes("pixels of a"));
  EXPECT_FALSE(AssetCache::Find("sprite", "svg b").has_value());
  // The kind is part of the match: the same source text stored as a sprite is not found as a
  // sound.
  EXPECT_FALSE(AssetCache::Find("sound", "svg a").has_value());
  // Read in place: a head, then the rest where the caller says.
  char head[6] = {};
  std::string rest;
  // The 11 stored bytes are split by the size of the head: "pixels" fills its 6 bytes, and the
  // callback is asked for room for the other 5, " of a".
  ASSERT_TRUE(AssetCache::Read("sprite", "svg a", head, sizeof head, [&](size_t n) -> void* {
    rest.resize(n);
    return rest.data();
  }));
  EXPECT_EQ(std::string(head, 6) + rest, "pixels of a");
  // A caller that gives no room for the rest makes Read fail, though the entry itself is good.
  EXPECT_FALSE(AssetCache::Read("sprite", "svg a", head, sizeof head, [](size_t) -> void* { return nullptr; }));
}

TEST_F(AssetCacheTest, ADamagedEntryIsDroppedAndStoredAgain) {
  struct Case {
    const char* what;
    std::string (*damage)(std::string);
  };
  // Each function takes the bytes of a good entry and gives the damaged ones. The XOR with 0x5a
  // alters the last byte whatever it was and keeps the length, so a check of the size alone would
  // not notice it.
  const Case cases[] = {
      {"payload byte changed", [](std::string b) { b.back() ^= 0x5a; return b; }},
      {"cut short", [](std::string b) { return b.substr(0, b.size() - 3); }},
      {"header cut", [](std::string b) { return b.substr(0, 10); }},
      {"longer than said", [](std::string b) { return b + "x"; }},
      {"empty", [](std::string) { return std::string(); }},
      {"magic changed", [](std::string b) { b[0] = 'X'; return b; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AssetCache::Store("sound", "recipe", Bytes("pcm samples here"));
    const fs::path entry = OnlyEntry();
    ScratchFolder::Write(entry, c.damage(ScratchFolder::Read(entry)));
    EXPECT_FALSE(AssetCache::Find("sound", "recipe").has_value());
    // The lookup that rejects the entry also deletes its file.
    EXPECT_FALSE(fs::exists(entry));
    AssetCache::Store("sound", "recipe", Bytes("pcm samples here"));
    EXPECT_EQ(AssetCache::Find("sound", "recipe"), Bytes("pcm samples here"));
    // The next case then starts without an entry, so its first Store has to write one afresh.
    fs::remove(entry);
  }
}

TEST_F(AssetCacheTest, OtherBuildsFoldersGoWhenThisBuildFirstWrites) {
  const fs::path root = AssetCache::Folder();
  ScratchFolder::Write(root / "build-old" / "sprite-0.bin", "stale");
  ScratchFolder::Write(root / "notes.txt", "not ours to remove");
  AssetCache::Store("sprite", "svg", Bytes("new"));
  EXPECT_FALSE(fs::exists(root / "build-old"));
  EXPECT_TRUE(fs::exists(root / "notes.txt"));
  EXPECT_TRUE(AssetCache::Find("sprite", "svg").has_value());
}

TEST_F(AssetCacheTest, AnUnwritableCacheIsLoggedOnceAndOtherwiseIgnored) {
  // A file where the folder should be, then a folder without write permission.
  ScratchFolder::Write(scratch_.Path() / "stick-siege", "a file, not a folder");
  Log::StartCapture();
  AssetCache::Store("sprite", "svg", Bytes("pixels"));
  AssetCache::Store("sprite", "svg 2", Bytes("pixels"));
  EXPECT_FALSE(AssetCache::Find("sprite", "svg").has_value());
  fs::remove(scratch_.Path() / "stick-siege");
  fs::create_directories(AssetCache::BuildFolder());
  if (geteuid() != 0) {  // root writes anywhere
    // Mode 0555 still lets the folder be listed and read, but no file can be created in it.
    chmod(AssetCache::BuildFolder().c_str(), 0555);
    AssetCache::Store("sprite", "svg", Bytes("pixels"));
    EXPECT_FALSE(AssetCache::Find("sprite", "svg").has_value());
    chmod(AssetCache::BuildFolder().c_str(), 0755);
  }
  const std::string log = Log::TakeCaptured();
  // This check has to come first: with no such line both searches below would give npos and
  // compare equal. Once the text is known to be there, equal first and last positions mean that
  // the failed stores logged it a single time.
  EXPECT_NE(log.find("Cache: cannot write"), std::string::npos);
  EXPECT_EQ(log.find("Cache: cannot write"), log.rfind("Cache: cannot write"));
}
}  // namespace

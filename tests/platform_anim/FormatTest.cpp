// Skeleton files that break the format give null and a clear log line, never a crash.
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/BoundingBoxAttachment.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonDataCache.h"
#include "platform/anim/SkeletonJson.h"
#include "platform/sys/Log.h"
#include "tests/platform_anim/DollData.h"

namespace {
// The rest is pasted straight after the bones array, so it must start with its own comma; left
// empty, the file has bones and nothing more.
std::string Minimal(const std::string& bones, const std::string& rest = "") {
  return R"({"skeleton": "t", "version": 1, "bones": )" + bones + rest + "}";
}
}  // namespace

// The expected counts and times mirror kDollJson and have to change along with it.
TEST(Format, TheDollParsesWithEverythingFound) {
  auto data = MakeDoll();
  // Stops the test here on a failed parse, since the lines below dereference data.
  ASSERT_TRUE(data) << SkeletonJson::lastError();
  EXPECT_EQ(data->bones.size(), 5u);
  EXPECT_EQ(data->slots.size(), 6u);
  EXPECT_EQ(data->defaultSkin()->name(), "default");
  EXPECT_NE(data->FindSkin("wp/none"), nullptr);
  EXPECT_FLOAT_EQ(data->FindAnimation("atk")->duration(), 0.5f);
  // Mix times have a direction: only idle to atk is listed, with 0.2, so atk to idle falls back to
  // the default of 0.
  EXPECT_FLOAT_EQ(data->MixTime(data->FindAnimation("idle"), data->FindAnimation("atk")), 0.2f);
  EXPECT_FLOAT_EQ(data->MixTime(data->FindAnimation("atk"), data->FindAnimation("idle")), 0);
  EXPECT_EQ(data->ragdollStartBone, "hip");
}

// Each case breaks one rule in an otherwise small file. In the concave box the corner (1, 0.2)
// turns the other way: the cross product of the edges is 0.4 at (2, 0) but -2 at (1, 0.2).
TEST(Format, BrokenFilesAreRefusedWithTheirFault) {
  // Leaves the attachments array, the skin and the skins array open, so a case appends its
  // attachment and then closes them with ]}]. The slot is declared here so that the attachment
  // itself is what gets refused.
  const std::string box = R"(, "slots": [{"name": "s", "bone": "root"}], "skins": [{"name": "default", "attachments": [)";
  struct Case {
    const char* label;
    std::string text;
    // A piece of the expected error, matched anywhere in lastError(), so the rest of the message
    // may be reworded freely.
    const char* fault;
  } cases[] = {
      {"not json", "{\"skeleton\": ", "not valid JSON"},
      {"not an object", "[1, 2]", "not a JSON object"},
      {"wrong version", R"({"skeleton": "t", "version": 7, "bones": [{"name": "root"}]})", "unsupported version"},
      {"no bones", Minimal("[]"), "non-empty"},
      {"parent later", Minimal(R"([{"name": "root"}, {"name": "a", "parent": "b"}, {"name": "b", "parent": "root"}])"),
       "not listed before"},
      {"two roots", Minimal(R"([{"name": "root"}, {"name": "a"}])"), "lack a parent"},
      {"duplicate bone", Minimal(R"([{"name": "root"}, {"name": "root", "parent": "root"}])"), "duplicate bone"},
      {"slot on unknown bone", Minimal(R"([{"name": "root"}])", R"(, "slots": [{"name": "s", "bone": "x"}])"),
       "unknown bone"},
      {"concave box",
       Minimal(R"([{"name": "root"}])",
               box + R"({"slot": "s", "name": "b", "type": "box", "points": [[0,0],[2,0],[1,0.2],[2,2],[0,2]]}]}])"),
       "not convex"},
      {"box of nine points",
       Minimal(R"([{"name": "root"}])",
               box + R"({"slot": "s", "name": "b", "type": "box", "points": [[0,0],[1,0],[2,0.1],[3,0.3],[4,1],[3,3],[2,4],[1,4],[0,3]]}]}])"),
       "3 to 8 points"},
      {"unknown type", Minimal(R"([{"name": "root"}])", box + R"({"slot": "s", "name": "b", "type": "mesh"}]}])"),
       "unknown attachment type"},
      {"sprite leaving the folder",
       Minimal(R"([{"name": "root"}])", box + R"({"slot": "s", "name": "b", "type": "sprite", "sprite": "../x"}]}])"),
       "bad sprite name"},
      {"keys out of order",
       Minimal(R"([{"name": "root"}])", R"(, "animations": [{"name": "a", "bones": [{"bone": "root", "rotate": [[1, 0], [0, 5]]}]}])"),
       "time order"},
      {"key beyond duration",
       Minimal(R"([{"name": "root"}])", R"(, "animations": [{"name": "a", "duration": 0.5, "bones": [{"bone": "root", "rotate": [[1, 0]]}]}])"),
       "beyond the duration"},
      {"unknown event",
       Minimal(R"([{"name": "root"}])", R"(, "animations": [{"name": "a", "events": [{"time": 0, "name": "boom"}]}])"),
       "unknown event"},
      {"bad colour", Minimal(R"([{"name": "root"}])", R"(, "slots": [{"name": "s", "bone": "root", "color": "red"}])"),
       "bad colour"},
      {"nan-like number", Minimal(R"([{"name": "root", "x": 1e30}])"), "out of range"},
  };
  for (const Case& c : cases) {
    // Started anew for each case; otherwise a log line from an earlier case, which also names
    // t.json, would satisfy the check below.
    Log::StartCapture();
    EXPECT_EQ(SkeletonJson::Parse(c.text, "t.json"), nullptr) << c.label;
    EXPECT_NE(SkeletonJson::lastError().find(c.fault), std::string::npos) << c.label << ": " << SkeletonJson::lastError();
    EXPECT_TRUE(Log::CapturedContains("t.json")) << c.label;
  }
}

// The points run up, right, then down, which is clockwise with y up, so the parser has to turn
// their order round.
TEST(Format, ClockwiseBoxesAreStoredCounterClockwise) {
  const std::string text = Minimal(R"([{"name": "root"}])", R"(, "slots": [{"name": "s", "bone": "root"}],
    "skins": [{"name": "default", "attachments": [{"slot": "s", "name": "b", "type": "box", "points": [[0,0],[0,1],[1,1],[1,0]]}]}])");
  auto data = SkeletonJson::Parse(text, "t.json");
  ASSERT_TRUE(data) << SkeletonJson::lastError();
  // The cast is unchecked and holds because "b" is declared as a box; index 0 is the file's only
  // slot. A null stays null through it, so the check below still works.
  const auto* box = static_cast<const BoundingBoxAttachment*>(data->defaultSkin()->GetAttachment(0, "b"));
  ASSERT_NE(box, nullptr);
  // Sums the cross products of neighbouring points, which is twice the signed area. As written in
  // the file the square gives 0 - 1 - 1 + 0 = -2; stored counter-clockwise it gives 2. The modulo
  // pairs the last point with the first to close the outline.
  float area = 0;
  for (size_t i = 0; i < box->points.size(); ++i)
    area += Vec2::Cross(box->points[i], box->points[(i + 1) % box->points.size()]);
  EXPECT_GT(area, 0);
}

TEST(Format, CacheRefusesNamesThatCouldLeaveTheFolderAndRemembersMisses) {
  // The cache outlives a single test, so it is emptied here and again at the end: a miss
  // remembered from elsewhere would silence the log line expected below.
  SkeletonDataCache::Clear();
  for (const char* bad : {"../etc/passwd", "a/b", "", "hero.json", "x y"}) {
    Log::StartCapture();
    EXPECT_EQ(SkeletonDataCache::Get(bad), nullptr) << bad;
    EXPECT_TRUE(Log::CapturedContains("not a valid name")) << bad;
  }
  Log::StartCapture();
  EXPECT_EQ(SkeletonDataCache::Get("no_such_character"), nullptr);
  EXPECT_TRUE(Log::CapturedContains("no_such_character"));
  // Capturing starts over, so the first miss's line is gone and the check below sees only what the
  // second Get logs.
  Log::StartCapture();
  EXPECT_EQ(SkeletonDataCache::Get("no_such_character"), nullptr);
  EXPECT_FALSE(Log::CapturedContains("no_such_character"));  // told once
  SkeletonDataCache::Clear();
}

/*
 * Checks JsonRecord, which maps structs to JSON through a Fields template that passes each key and
 * member to a visitor. Tests parse short texts into Sample or a smaller record and compare the
 * values or the exact error, then cover writing, cloning and shared pointers. Missing and null
 * keys keep the defaults, and a wrong type fails the whole read without touching the target. The
 * static_asserts at the end settle at compile time which types qualify.
 */
#include "platform/io/JsonRecord.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

enum class Kind : int { Zero = 0, One = 1, Two = 2 };

struct Row {
  int hp = 10;
  // The same list serves reading and writing, so a member that is added to the struct but not
  // named here is neither parsed nor written.
  template <class V>
  void Fields(V& v) {
    v("hp", hp);
  }
};

struct Inner {
  float x = 1.5f;
  std::string label = "inner";
  template <class V>
  void Fields(V& v) {
    v("x", x);
    v("label", label);
  }
};

// The scalar defaults are non-zero, so a test can tell a kept default from a member that was
// reset. opt and ptr start absent and preset starts set, which gives null handling both starting
// states.
struct Sample {
  bool flag = true;
  int count = 7;
  int64_t big = 1;
  unsigned small = 3;
  float ratio = 0.5f;
  double precise = 0.25;
  std::string name = "default";
  Kind kind = Kind::Two;
  std::vector<int> list{1, 2, 3};
  std::array<int, 3> fixed{4, 5, 6};
  std::optional<std::vector<int>> opt;
  std::shared_ptr<Inner> ptr;
  std::shared_ptr<Inner> preset = std::make_shared<Inner>();
  std::map<std::string, int> byName;
  Inner nested;
  std::vector<Row> rows;
  nlohmann::json extra;

  template <class V>
  void Fields(V& v) {
    v("flag", flag);
    v("count", count);
    v("big", big);
    v("small", small);
    v("ratio", ratio);
    v("precise", precise);
    v("name", name);
    v("kind", kind);
    v("list", list);
    v("fixed", fixed);
    v("opt", opt);
    v("ptr", ptr);
    v("preset", preset);
    v("byName", byName);
    v("nested", nested);
    v("rows", rows);
    v("extra", extra);
  }
};

TEST(JsonRecord, MissingKeysKeepTheDefaults) {
  Sample s;
  std::string error;
  ASSERT_TRUE(JsonRecord::Parse(R"({"count": 42, "nested": {"label": "x"}})", s, &error)) << error;
  EXPECT_EQ(s.count, 42);
  EXPECT_TRUE(s.flag);
  EXPECT_EQ(s.name, "default");
  EXPECT_EQ(s.kind, Kind::Two);
  EXPECT_EQ(s.list, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(s.opt.has_value());
  EXPECT_EQ(s.ptr, nullptr);
  ASSERT_NE(s.preset, nullptr);
  EXPECT_EQ(s.nested.label, "x");
  EXPECT_FLOAT_EQ(s.nested.x, 1.5f);  // a nested record keeps its own defaults too
}

TEST(JsonRecord, UnknownKeysAreIgnored) {
  Sample s;
  ASSERT_TRUE(JsonRecord::Parse(R"({"count": 3, "nope": [1, {"a": 2}], "nested": {"zzz": false}})", s));
  EXPECT_EQ(s.count, 3);
}

TEST(JsonRecord, NullCountsAsMissing) {
  Sample s;
  ASSERT_TRUE(JsonRecord::Parse(
      R"({"count": null, "name": null, "opt": null, "ptr": null, "preset": null, "nested": null, "list": null})", s));
  EXPECT_EQ(s.count, 7);
  EXPECT_EQ(s.name, "default");
  EXPECT_FALSE(s.opt.has_value());
  EXPECT_EQ(s.ptr, nullptr);
  // Null does not clear a pointer that starts out set, so preset keeps its default record.
  EXPECT_NE(s.preset, nullptr);
  EXPECT_EQ(s.list, (std::vector<int>{1, 2, 3}));
}

TEST(JsonRecord, PresentNullableFieldsAreFilled) {
  Sample s;
  ASSERT_TRUE(JsonRecord::Parse(R"({"opt": [], "ptr": {"x": 2}, "byName": {"a": 1, "b": 2}, "extra": {"k": [1]}})", s));
  ASSERT_TRUE(s.opt.has_value());
  EXPECT_TRUE(s.opt->empty());  // an empty list is present, not absent
  ASSERT_NE(s.ptr, nullptr);
  EXPECT_FLOAT_EQ(s.ptr->x, 2.f);
  EXPECT_EQ(s.ptr->label, "inner");
  EXPECT_EQ(s.byName, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
  EXPECT_EQ(s.extra["k"][0], 1);
}

struct WrongTypeCase {
  const char* text;
  const char* error;
};

class JsonRecordWrongType : public ::testing::TestWithParam<WrongTypeCase> {};

TEST_P(JsonRecordWrongType, FailsTheWholeReadNamingTheKeyAndLeavesTheTargetAlone) {
  Sample s;
  // Values other than the defaults show that a failed read neither stores anything nor resets the
  // target.
  s.count = 99;
  s.name = "kept";
  std::string error;
  EXPECT_FALSE(JsonRecord::Parse(GetParam().text, s, &error));
  EXPECT_EQ(error, GetParam().error);
  EXPECT_EQ(s.count, 99);
  EXPECT_EQ(s.name, "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonRecordWrongType,
    ::testing::Values(
        WrongTypeCase{R"({"count": 1, "flag": 1})", "flag: expected a boolean"},
        WrongTypeCase{R"({"count": 3.0})", "count: expected an integer"},
        WrongTypeCase{R"({"count": "3"})", "count: expected an integer"},
        WrongTypeCase{R"({"count": true})", "count: expected an integer"},
        WrongTypeCase{R"({"count": 3000000000})", "count: integer out of range (-2147483648 to 2147483647)"},
        WrongTypeCase{R"({"small": -1})", "small: integer out of range (0 to 4294967295)"},
        WrongTypeCase{R"({"ratio": "0.5"})", "ratio: expected a number"},
        WrongTypeCase{R"({"ratio": 1e300})", "ratio: number out of range"},
        WrongTypeCase{R"({"name": 5})", "name: expected a string"},
        WrongTypeCase{R"({"kind": 1.5})", "kind: expected an integer"},
        WrongTypeCase{R"({"list": [1, 2.5]})", "list[1]: expected an integer"},
        WrongTypeCase{R"({"list": {"a": 1}})", "list: expected an array"},
        WrongTypeCase{R"({"list": [1, null]})", "list[1]: expected an integer"},
        WrongTypeCase{R"({"fixed": [1, 2]})", "fixed: expected an array of 3 entries"},
        WrongTypeCase{R"({"opt": [true]})", "opt[0]: expected an integer"},
        WrongTypeCase{R"({"ptr": 3})", "ptr: expected an object"},
        WrongTypeCase{R"({"nested": []})", "nested: expected an object"},
        WrongTypeCase{R"({"nested": {"x": "wide"}})", "nested.x: expected a number"},
        WrongTypeCase{R"({"byName": {"a": 1, "b": "two"}})", "byName.b: expected an integer"},
        WrongTypeCase{R"({"rows": [{"hp": 1}, {"hp": 2}, {"hp": 2.5}]})", "rows[2].hp: expected an integer"},
        WrongTypeCase{R"([1, 2])", "(root): expected an object"},
        WrongTypeCase{R"(null)", "(root): expected an object"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(JsonRecord, InvalidJsonFailsWithAMessage) {
  Sample s;
  std::string error;
  EXPECT_FALSE(JsonRecord::Parse(R"({"count": 3,)", s, &error));
  // Searching backwards from position 0 can match only at the very start, so this tests the prefix
  // and leaves the rest of the message open.
  EXPECT_EQ(error.rfind("invalid JSON: ", 0), 0u) << error;
  EXPECT_FALSE(JsonRecord::Parse("", s, &error));
  EXPECT_EQ(s.count, 7);
}

TEST(JsonRecord, NullElementOfARecordListIsADefaultRecord) {
  std::vector<Row> rows;
  // Null in a list of records becomes a default entry and keeps the list's length, whereas null in
  // a list of integers is an error.
  ASSERT_TRUE(JsonRecord::Parse(R"([{"hp": 1}, null])", rows));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].hp, 10);
}

TEST(JsonRecord, CaseInsensitiveKeysOnlyWhenAsked) {
  Sample exact;
  ASSERT_TRUE(JsonRecord::Parse(R"({"COUNT": 5, "Nested": {"LABEL": "y"}})", exact));
  EXPECT_EQ(exact.count, 7);

  Sample loose;
  JsonReadOptions options;
  options.caseInsensitiveKeys = true;
  ASSERT_TRUE(JsonRecord::Parse(R"({"COUNT": 5, "Nested": {"LABEL": "y"}})", loose, nullptr, options));
  EXPECT_EQ(loose.count, 5);
  // The option also applies inside nested records, where LABEL matches label.
  EXPECT_EQ(loose.nested.label, "y");

  Sample both;
  ASSERT_TRUE(JsonRecord::Parse(R"({"Count": 1, "count": 2})", both, nullptr, options));
  EXPECT_EQ(both.count, 2);  // the exact key wins
}

// The keys are deliberately not in alphabetical order: a plain nlohmann::json object sorts its
// keys and would give a, m, z instead of the order in Fields.
struct Ordered {
  int z = 1;
  int a = 2;
  int m = 3;
  template <class V>
  void Fields(V& v) {
    v("z", z);
    v("a", a);
    v("m", m);
  }
};

TEST(JsonRecord, WritesKeysInDeclarationOrder) {
  EXPECT_EQ(JsonRecord::Write(Ordered{}), R"({"z":1,"a":2,"m":3})");
}

TEST(JsonRecord, WritesFloatsInTheirShortestText) {
  struct Case {
    float value;
    const char* text;
  };
  // Widened to double, 0.3f would print as 0.30000001192092896, so floats have to be formatted at
  // their own precision. A whole value keeps its fraction, as 10.0, and the last case is the
  // largest finite float.
  for (const Case& c : {Case{0.3f, "0.3"}, Case{0.1f, "0.1"}, Case{2.5f, "2.5"}, Case{10.f, "10.0"},
                        Case{-1.2f, "-1.2"}, Case{3.4028235e38f, "3.4028235e+38"}}) {
    Inner inner;
    inner.x = c.value;
    EXPECT_EQ(JsonRecord::Write(inner), std::string(R"({"x":)") + c.text + R"(,"label":"inner"})") << c.text;
  }
  Sample s;
  s.precise = 0.1;
  EXPECT_NE(JsonRecord::Write(s).find(R"("precise":0.1,)"), std::string::npos);
}

TEST(JsonRecord, AbsentNullablesWriteAsNull) {
  Sample s;
  const auto json = JsonRecord::ToJson(s);
  EXPECT_TRUE(json["opt"].is_null());
  EXPECT_TRUE(json["ptr"].is_null());
  EXPECT_TRUE(json["preset"].is_object());
  EXPECT_EQ(json["kind"], 2);  // enums as integers
}

TEST(JsonRecord, RoundTripKeepsEveryValue) {
  Sample s;
  s.flag = false;
  s.count = -12;
  // Needs more than 32 bits, just as the 4000000000 below needs an unsigned 32-bit value.
  s.big = int64_t{1} << 62;
  s.small = 4000000000u;
  s.ratio = 0.7f;
  s.precise = 1.0 / 3.0;
  s.name = "é \"quoted\"";
  s.kind = Kind::One;
  // The target starts with 1, 2, 3, so an empty array has to empty the list and not count as
  // missing.
  s.list = {};
  s.fixed = {9, 8, 7};
  s.opt = std::vector<int>{5};
  s.ptr = std::make_shared<Inner>(Inner{0.3f, "p"});
  s.preset = nullptr;
  s.byName = {{"k", 3}};
  s.nested = Inner{-2.25f, "n"};
  s.rows = {Row{1}, Row{2}};
  s.extra = nlohmann::json::parse(R"({"any": [1, "two", null]})");

  Sample back;
  std::string error;
  ASSERT_TRUE(JsonRecord::Parse(JsonRecord::Write(s), back, &error)) << error;
  EXPECT_EQ(back.flag, false);
  EXPECT_EQ(back.count, -12);
  EXPECT_EQ(back.big, int64_t{1} << 62);
  EXPECT_EQ(back.small, 4000000000u);
  EXPECT_EQ(back.ratio, 0.7f);
  EXPECT_EQ(back.precise, 1.0 / 3.0);
  EXPECT_EQ(back.name, s.name);
  EXPECT_EQ(back.kind, Kind::One);
  EXPECT_TRUE(back.list.empty());
  EXPECT_EQ(back.fixed, s.fixed);
  EXPECT_EQ(back.opt, s.opt);
  ASSERT_NE(back.ptr, nullptr);
  EXPECT_EQ(back.ptr->x, 0.3f);
  EXPECT_EQ(back.ptr->label, "p");
  // null reads as missing, so the default record comes back where null was written
  EXPECT_NE(back.preset, nullptr);
  EXPECT_EQ(back.byName, s.byName);
  EXPECT_EQ(back.nested.x, -2.25f);
  ASSERT_EQ(back.rows.size(), 2u);
  EXPECT_EQ(back.rows[1].hp, 2);
  EXPECT_EQ(back.extra, s.extra);
  // Comparing the whole texts also covers members not checked above, such as nested.label. The
  // expected copy gets a default preset because s wrote null there and back kept its own default;
  // replacing the pointer in the copy leaves s unchanged.
  EXPECT_EQ(JsonRecord::Write(back), JsonRecord::Write([&] {
              Sample expected = s;
              expected.preset = std::make_shared<Inner>();
              return expected;
            }()));
}

TEST(JsonRecord, TopLevelListsReadAndWrite) {
  std::vector<std::vector<Row>> waves;
  // The empty object in the third wave reads as a default Row, and writing spells that default out
  // as hp 10.
  ASSERT_TRUE(JsonRecord::Parse(R"([[{"hp": 1}], [], [{"hp": 3}, {}]])", waves));
  ASSERT_EQ(waves.size(), 3u);
  EXPECT_EQ(waves[2][1].hp, 10);
  EXPECT_EQ(JsonRecord::Write(waves), R"([[{"hp":1}],[],[{"hp":3},{"hp":10}]])");
  std::string error;
  EXPECT_FALSE(JsonRecord::Parse(R"({"hp": 1})", waves, &error));
  EXPECT_EQ(error, "(root): expected an array");
}

TEST(JsonRecord, ReadingNeverChangesARecordSharedWithAnotherHolder) {
  Sample first;
  first.ptr = std::make_shared<Inner>();
  Sample second = first;  // both point at the same nested record
  // Reading has to give second an Inner of its own; storing 9 through the shared pointer would
  // change first as well.
  ASSERT_TRUE(JsonRecord::Parse(R"({"ptr": {"x": 9}})", second));
  EXPECT_FLOAT_EQ(second.ptr->x, 9.f);
  EXPECT_FLOAT_EQ(first.ptr->x, 1.5f);
}

TEST(JsonRecord, CloneIsDeep) {
  Sample source;
  source.ptr = std::make_shared<Inner>(Inner{4.f, "deep"});
  source.rows = {Row{5}};
  Sample copy = JsonRecord::Clone(source);
  ASSERT_NE(copy.ptr, nullptr);
  EXPECT_NE(copy.ptr.get(), source.ptr.get());
  EXPECT_EQ(copy.ptr->label, "deep");
  copy.ptr->label = "changed";
  copy.rows[0].hp = 6;
  EXPECT_EQ(source.ptr->label, "deep");
  EXPECT_EQ(source.rows[0].hp, 5);

  // Clone also takes a bare pointer: an empty one stays empty, a set one gets a new object.
  std::shared_ptr<Inner> none;
  EXPECT_EQ(JsonRecord::Clone(none), nullptr);
  auto some = std::make_shared<Inner>(Inner{2.f, "s"});
  auto cloned = JsonRecord::Clone(some);
  ASSERT_NE(cloned, nullptr);
  EXPECT_NE(cloned.get(), some.get());
  EXPECT_EQ(cloned->label, "s");
}

static_assert(JsonRecord::IsMappable<Sample>);
// The check looks through the vector and the shared_ptr, so a list qualifies only when its element
// type does.
static_assert(JsonRecord::IsMappable<std::vector<std::shared_ptr<Row>>>);
struct NoFields {
  int x = 0;
};
static_assert(!JsonRecord::IsMappable<NoFields>);
static_assert(!JsonRecord::IsMappable<std::vector<NoFields>>);

}  // namespace

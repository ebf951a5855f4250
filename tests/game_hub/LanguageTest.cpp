// The text tables: what the game's own tables hold and how a lookup reads an entry.
#include <gtest/gtest.h>

#include <cctype>

#include "data/DatasetSelection.h"
#include "platform/sys/Log.h"
#include "services/Language.h"

namespace {
// Reads the text tables in two ways: Shipped() parses the game's own tables into maps to compare
// them whole, while LoadTable() puts a small XML text in place of the vn one and the tests look
// keys up with GetKey. A key without an entry comes back as itself, and several checks use that to
// notice a missing text. Language is static state shared by the tests, so it is reset around each
// one, and the log is captured to see parse errors.
class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    Log::StartCapture();
    Language::Reset();
  }
  void TearDown() override { Language::Reset(); }

  // Loads a table given as XML text in place of the packaged vn one.
  static void LoadTable(const std::string& xml) {
    // Has to come before ChangeLanguage, which reads the table from here.
    Language::languageResource()[Languages::vn] = xml;
    Language::ChangeLanguage(Languages::vn);
  }
};

// Whether `number` stands in `text` as a whole number, not inside a longer one.
bool SaysNumber(const std::string& text, int number) {
  const std::string digits = std::to_string(number);
  // Goes on after a refused match. Looking for 20 in "120 of 20", the first hit follows a 1 and is
  // refused, and the second one counts.
  for (size_t at = text.find(digits); at != std::string::npos; at = text.find(digits, at + 1)) {
    // The cast matters for UTF-8 text: isdigit is undefined for negative values, which a plain
    // char may hold.
    const bool before = at > 0 && std::isdigit(static_cast<unsigned char>(text[at - 1]));
    const size_t end = at + digits.size();
    const bool after = end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]));
    if (!before && !after) return true;
  }
  return false;
}

// Gives an empty map both when the language has no text and when its table does not parse, so
// callers must check for empty before comparing.
std::map<std::string, std::string> Shipped(Languages lang) {
  const auto text = Language::languageResource().find(lang);
  if (text == Language::languageResource().end()) return {};
  return Language::ParseTable(text->second, Language::AssetPath(lang)).value_or(std::map<std::string, std::string>{});
}
}  // namespace

TEST_F(LanguageTest, BothShippedTablesLoadWithTheSameKeys) {
  const auto en = Shipped(Languages::en);
  const auto vn = Shipped(Languages::vn);
  ASSERT_FALSE(en.empty());
  // Equal sizes plus every en key found in vn prove the key sets equal, so no second loop over vn
  // is needed.
  ASSERT_EQ(en.size(), vn.size());
  for (const auto& [key, text] : en) {
    EXPECT_EQ(vn.count(key), 1u) << key;
    EXPECT_FALSE(text.empty()) << key;
  }
  Language::ChangeLanguage(Languages::en);
  EXPECT_EQ(Language::GetKey("LB_PLAY"), "PLAY");
  EXPECT_FALSE(Log::CapturedContains("XML error"));
}

TEST_F(LanguageTest, EveryBuiltInDailyQuestHasAnEnglishTitleThatNamesItsTarget) {
  const DatasetSelectionResult builtIn = DatasetSelection::Select(DatasetSelection::Texts{});
  ASSERT_EQ(builtIn.datasets.DataDailyQuest.DailyQuestBase.size(), 101u);
  Language::ChangeLanguage(Languages::en);
  for (const DailyQuest& quest : builtIn.datasets.DataDailyQuest.DailyQuestBase) {
    const std::string title = Language::GetKey(quest.I);
    EXPECT_NE(title, quest.I) << "no title";
    EXPECT_GT(title.size(), 8u) << quest.I;
    // The target is the quest's Q, never the number in its name (HEADSHOT_20 needs 50).
    if (quest.Q > 1) {
      EXPECT_TRUE(SaysNumber(title, quest.Q))
          << quest.I << ": \"" << title << "\" does not say " << quest.Q;
    }
  }
  EXPECT_EQ(Language::GetKey("HEADSHOT_20"), "Land 50 headshots");
  EXPECT_EQ(Language::GetKey("PASS_CHECKPOINT_12"), "Pass checkpoint 12");
}

TEST_F(LanguageTest, LookupsResolveEscapesTrimAndShowMissingKeysAsThey) {
  LoadTable(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<language>\n"
      "  <item key=\"two\">first\\nsecond</item>\n"
      "  <item key=\"padded\">   word  </item>\n"
      "  <item key=\"tags\">&amp;lt;b&amp;gt;bold&amp;lt;/b&amp;gt;</item>\n"
      "  <item key=\"crlf\">line\r\n</item>\n"
      "  <item key=\"lf\">ends</item>\n"
      "  <item key=\"twice\">old</item>\n"
      "  <item key=\"twice\">new</item>\n"
      "  <note key=\"other\">not an item</note>\n"
      "</language>\n");
  struct Case {
    const char* key;
    const char* shown;
  };
  // "tags" is escaped twice: the XML parser turns &amp;lt; into &lt;, and the lookup turns that
  // into <. For a repeated key the later item wins, elements other than item are passed over, and
  // a missing key comes back with its spaces untrimmed.
  const Case cases[] = {
      {"two", "first\nsecond"},  {"padded", "word"},          {"tags", "<b>bold</b>"}, {"crlf", "line"},
      {"lf", "ends"},            {"twice", "new"},            {"other", "other"},      {"missing", "missing"},
      {"  spaced key ", "  spaced key "},
  };
  for (const Case& c : cases) EXPECT_EQ(Language::GetKey(c.key), c.shown) << c.key;
  ASSERT_NE(Language::GetLanguageDictionary(), nullptr);
  // Looks into the table itself, since a line ending left there could be hidden by trimming in
  // GetKey.
  EXPECT_EQ(Language::GetLanguageDictionary()->at("crlf"), "line") << "a CR LF ending is cut off";
}

TEST_F(LanguageTest, AnItemReadsTheTextOfEveryElementInsideInOrderHoweverDeep) {
  // At this depth a walk that calls itself once per level would be likely to run out of stack, so
  // neither reading nor freeing the table may depend on such recursion.
  constexpr int kDepth = 300000;
  std::string deep;
  for (int i = 0; i < kDepth; ++i) deep += "<b>";
  deep += "core";
  for (int i = 0; i < kDepth; ++i) deep += "</b>";
  LoadTable("<language>\n"
            "  <item key=\"mixed\">a<b>b<i>c</i><i/>d</b>e<![CDATA[f]]><u><v>g</v></u></item>\n"
            "  <item key=\"deep\">[" + deep + "]</item>\n"
            "  <item key=\"after\">still read</item>\n"
            "</language>\n");
  // One letter per place where text can stand: before, inside, between and after nested elements,
  // and in a CDATA section. The empty <i/> adds nothing.
  EXPECT_EQ(Language::GetKey("mixed"), "abcdefg");
  EXPECT_EQ(Language::GetKey("deep"), "[core]");
  EXPECT_EQ(Language::GetKey("after"), "still read");
}

TEST_F(LanguageTest, ATableThatDoesNotParseLeavesTheKeysShowing) {
  EXPECT_EQ(Language::GetKey("LB_PLAY"), "LB_PLAY") << "before any table";
  LoadTable("<language><item key=\"a\">broken</language>");
  EXPECT_TRUE(Log::CapturedContains("does not parse"));
  // The broken table is refused as a whole; the part before the wrong closing tag is not kept.
  EXPECT_EQ(Language::GetKey("a"), "a");
}

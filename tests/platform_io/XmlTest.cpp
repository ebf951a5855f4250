/*
 * Checks that Xml parses text and packaged assets into a pugi document, and that a failure gives a
 * message with the source name, a log entry for broken text and an empty document. The fixture
 * captures the log and clears the asset roots after each test, as both are shared beyond a single
 * test.
 */
#include "platform/io/Xml.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/io/Assets.h"
#include "platform/sys/Log.h"
#include "tests/platform_io/ScratchFolder.h"

namespace {

class XmlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    Log::StartCapture();
  }
  void TearDown() override {
    Assets::SetRoots({});
    Log::SetEchoToStderr(true);
  }
};

TEST_F(XmlTest, ParsesATableWithItsDeclarationAndEscapes) {
  const std::string text =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<Language>\n"
      "  <item key=\"Play\">Play &amp; win</item>\n"
      "  <item key=\"Tip\">Line\\nnext</item>\n"
      "</Language>\n";
  pugi::xml_document doc;
  // Starts non-empty so that the check below proves a successful parse clears it.
  std::string error = "stale";
  ASSERT_TRUE(Xml::Parse(text, doc, "en.xml", &error));
  EXPECT_EQ(error, "");
  const pugi::xml_node root = doc.document_element();
  EXPECT_STREQ(root.name(), "Language");
  EXPECT_STREQ(root.find_child_by_attribute("item", "key", "Play").text().get(), "Play & win");
  EXPECT_STREQ(root.find_child_by_attribute("item", "key", "Tip").text().get(), "Line\\nnext");
}

TEST_F(XmlTest, BrokenTextsFailWithWhereAndWhy) {
  struct Case {
    std::string text;
    std::string where;
  };
  // Lines count from 1: the wrong closing tag is on the third line of the first text, the second
  // root on the second line of the last.
  for (const Case& c : {Case{"<a>\n  <b>\n</a>", "line 3"}, Case{"", "line 1"}, Case{"<a x=\"1></a>", "line 1"},
                        Case{"<a/>\n<b/>", "line 2"}}) {
    pugi::xml_document doc;
    std::string error;
    EXPECT_FALSE(Xml::Parse(c.text, doc, "layouts/Menu.xml", &error)) << c.text;
    EXPECT_NE(error.find("layouts/Menu.xml: XML error at " + c.where), std::string::npos) << error;
    EXPECT_TRUE(Log::CapturedContains("layouts/Menu.xml: XML error")) << c.text;
    EXPECT_FALSE(doc.document_element()) << "a failed parse leaves the document empty";
  }
}

TEST_F(XmlTest, ParseAssetReadsThePackagedFile) {
  ScratchFolder scratch;
  ScratchFolder::Write(scratch.Path() / "Languages" / "en.xml", "<root><item key=\"a\">A</item></root>");
  Assets::SetRoots({scratch.Path().string()});
  pugi::xml_document doc;
  ASSERT_TRUE(Xml::ParseAsset("Languages/en.xml", doc));
  EXPECT_STREQ(doc.document_element().child("item").text().get(), "A");

  // doc still holds the first file, so the last check proves that a missing asset empties it.
  std::string error;
  EXPECT_FALSE(Xml::ParseAsset("Languages/vn.xml", doc, &error));
  EXPECT_NE(error.find("Languages/vn.xml"), std::string::npos);
  EXPECT_FALSE(doc.document_element());
}

}  // namespace

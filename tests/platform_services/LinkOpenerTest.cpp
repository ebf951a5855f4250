/*
 * Checks which links LinkOpener passes on and how it builds mail links. A recording opener
 * replaces the real one, so nothing is launched and opened_ holds exactly the links that got
 * through.
 */
#include "platform/services/LinkOpener.h"
#include "ServicesTestSupport.h"

class LinkOpenerTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Always reports success, so a false result from Open means the link was refused before it got
    // here.
    LinkOpener::SetOpener([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    // The opener is set statically and captures this fixture, so it must be removed before the
    // fixture is destroyed.
    LinkOpener::SetOpener(nullptr);
    ServicesTest::TearDown();
  }
  std::vector<std::string> opened_;
};

TEST_F(LinkOpenerTest, OnlyHttpsAndMailtoLinksAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  };
  // The scheme is matched without regard to case. An https link needs a host, spaces, control
  // characters and non-ASCII letters are refused, and a mail link takes exactly one recipient.
  const std::vector<Case> cases = {
      {"https://store.example/apps/stick-siege", true},
      {"HTTPS://store.example/x", true},
      {"mailto:support@stick-siege.example?subject=Hi", true},
      {"http://store.example/apps/stick-siege", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"https://", false},
      {"https:///path-only", false},
      {"https://store.example/a b", false},
      {"https://store.example/\nline", false},
      {"https://st\xc3\xb6re.example/", false},
      {"mailto:first@a.example,second@b.example", false},
      {"mailto:", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    opened_.clear();
    EXPECT_EQ(LinkOpener::Open(c.url), c.opened);
    // The return value alone is not enough: a refused link must not reach the opener either.
    EXPECT_EQ(opened_.size(), c.opened ? 1u : 0u);
  }
  EXPECT_TRUE(Log::CapturedContains("Refused to open a link that is not https or mailto: javascript:alert(1)"));
  // Control characters do not reach the log as they are.
  EXPECT_FALSE(Log::CapturedContains("\nline"));
}

TEST_F(LinkOpenerTest, MailLinkEncodesSubjectAndBody) {
  // Letters, digits and the marks . _ ~ - stay as they are; the other characters here become % and
  // two capital hex digits.
  EXPECT_EQ(LinkOpener::PercentEncode("1.0.0 User a&b=c?d#e+f/g~h_i-j"),
            "1.0.0%20User%20a%26b%3Dc%3Fd%23e%2Bf%2Fg~h_i-j");
  // Encoding works byte by byte, so a two-byte UTF-8 letter becomes two groups.
  EXPECT_EQ(LinkOpener::PercentEncode("\xc3\xbc\n%"), "%C3%BC%0A%25");
  // The & and = in the subject are encoded, so "&cc=x" stays part of the text instead of adding a
  // field.
  EXPECT_EQ(LinkOpener::MailLink("support@stick-siege.example", "1.2 User 42&cc=x", ""),
            "mailto:support@stick-siege.example?subject=1.2%20User%2042%26cc%3Dx&body=");
  // Addresses that could smuggle a header or another recipient are refused.
  for (const char* bad : {"", "no-at-sign", "a@b@c", "x@evil.example?bcc=y@z", "a b@c.example", "@c.example", "a@"})
    EXPECT_EQ(LinkOpener::MailLink(bad, "s", "b"), "") << bad;
}

TEST_F(LinkOpenerTest, StorePageAndSupportMailComeFromTheSettings) {
  LinkOpener links({"https://store.example/apps/stick-siege", "support@stick-siege.example"});
  EXPECT_TRUE(links.OpenStorePage());
  EXPECT_TRUE(links.OpenSupportMail("1.0 User dev-1", ""));
  ASSERT_EQ(opened_.size(), 2u);
  EXPECT_EQ(opened_[0], "https://store.example/apps/stick-siege");
  EXPECT_EQ(opened_[1], "mailto:support@stick-siege.example?subject=1.0%20User%20dev-1&body=");

  opened_.clear();
  LinkOpener bad({"http://store.example", "support@x.example&to=other@y.example"});
  EXPECT_FALSE(bad.OpenStorePage());
  EXPECT_FALSE(bad.OpenSupportMail("s", "b"));
  LinkOpener empty({"", ""});
  EXPECT_FALSE(empty.OpenStorePage());
  // Covers all three refusals above, including the one with empty settings.
  EXPECT_TRUE(opened_.empty());
}

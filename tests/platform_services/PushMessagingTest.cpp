/*
 * Tests PushMessaging, which hands out a token and turns files dropped into an inbox folder into
 * messages. Start comes first, then the pump looks at the inbox at intervals, passes each
 * acceptable file to the message handler and deletes it. Without a handler the files stay where
 * they are. The tests also fix what must be left alone: links, subfolders, hidden and .tmp files,
 * and an inbox that is itself a link.
 */
#include <unistd.h>

#include "platform/services/PushMessaging.h"
#include "ServicesTestSupport.h"

namespace {
struct Delivered {
  PushMessage message;
  long long frame = 0;
  bool onMainThread = false;
};
}  // namespace

class PushMessagingTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The value is the number of seconds between two looks at the inbox.
    push_ = std::make_unique<PushMessaging>(ServiceSettings::PushValues{1.0});
    AddPump([this] { push_->PumpFrame(); });
  }
  // Kept apart from SetUp so that a test can choose when, or whether, a handler exists.
  void Listen() {
    push_->SetMessageHandler([this](const PushMessage& m) {
      delivered_.push_back({m, Time::frameCount(), MainThread::IsMainThread()});
    });
  }
  std::string Inbox() const { return Dir() + "/inbox"; }

  std::unique_ptr<PushMessaging> push_;
  std::vector<Delivered> delivered_;
};

TEST_F(PushMessagingTest, TokenArrivesOnALaterFrameAndRepeatsWithTheSeed) {
  std::vector<std::string> tokens;
  push_->SetTokenHandler([&](const std::string& t) { tokens.push_back(t); });
  push_->Start();
  EXPECT_TRUE(tokens.empty());
  Frame();
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].size(), 32u);
  EXPECT_EQ(tokens[0].find_first_not_of("0123456789abcdef"), std::string::npos);
  // The token must not turn up in the log.
  EXPECT_FALSE(Log::CapturedContains(tokens[0]));

  // A subscriber that comes later still gets it; the same seed gives the same token.
  PushMessaging again(ServiceSettings::PushValues{1.0});
  // No pump is registered for this second object, so its token has to reach the handler without a
  // PumpFrame call on it.
  again.Start();
  std::string late;
  again.SetTokenHandler([&](const std::string& t) { late = t; });
  Frame();
  EXPECT_EQ(late, tokens[0]);
}

TEST_F(PushMessagingTest, DroppedFileIsDeliveredWithItsRawTextAndRemoved) {
  push_->Start();
  Listen();
  // Uses up the look that is due at the start, so the files written next have to wait for a whole
  // interval.
  Frame();  // first look at the inbox
  WriteFile(Inbox() + "/b-offer.json", "{\"title\":\"second\"}");
  WriteFile(Inbox() + "/a-hello.txt", "raw data\nline two");
  const long long dropped = Time::frameCount();
  // Looked at once a virtual second.
  ASSERT_TRUE(FramesUntil([&] { return delivered_.size() == 2; }, 120));
  // A pump that looked into the folder at every frame would deliver too early and fail here.
  EXPECT_GE(Time::frameCount() - dropped, 59);
  // Delivery goes by file name: a-hello.txt comes first although b-offer.json was written before
  // it.
  EXPECT_EQ(delivered_[0].message.messageId, "a-hello.txt");
  EXPECT_EQ(delivered_[0].message.data, "raw data\nline two");
  EXPECT_EQ(delivered_[0].message.from, "inbox");
  EXPECT_EQ(delivered_[1].message.data, "{\"title\":\"second\"}");
  EXPECT_TRUE(delivered_[0].onMainThread);
  EXPECT_FALSE(std::filesystem::exists(Inbox() + "/a-hello.txt"));
  EXPECT_FALSE(std::filesystem::exists(Inbox() + "/b-offer.json"));
}

TEST_F(PushMessagingTest, MessagesWaitInTheInboxUntilSomeoneListens) {
  push_->Start();
  WriteFile(Inbox() + "/early.txt", "early");
  Frames(120);
  EXPECT_TRUE(std::filesystem::exists(Inbox() + "/early.txt"));
  Listen();
  // Five frames are far fewer than a one-second interval, so a waiting message is not held for
  // another full interval once a handler is there.
  ASSERT_TRUE(FramesUntil([&] { return delivered_.size() == 1; }, 5));
  EXPECT_EQ(delivered_[0].message.data, "early");
}

TEST_F(PushMessagingTest, NothingOutsideTheInboxIsReadOrRemoved) {
  push_->Start();
  Listen();
  const std::string outside = Dir() + "/secret.txt";
  WriteFile(outside, "do not read");
  // Start has created the inbox by now; create_symlink would throw if the folder were missing.
  std::filesystem::create_symlink(outside, Inbox() + "/link.txt");
  std::filesystem::create_symlink(Dir(), Inbox() + "/linked-dir");
  std::filesystem::create_directories(Inbox() + "/sub");
  WriteFile(Inbox() + "/sub/nested.txt", "nested");
  WriteFile(Inbox() + "/.partial", "hidden");
  WriteFile(Inbox() + "/writing.tmp", "half");
  // One byte over the limit, the smallest size that is refused.
  WriteFile(Inbox() + "/huge.txt", std::string(PushMessaging::kMaxMessageBytes + 1, 'x'));
  WriteFile(Inbox() + "/ok.txt", "fine");

  // Covers more than two intervals, so refused entries are met again and the check for repeated
  // log lines means something.
  Frames(130);
  ASSERT_EQ(delivered_.size(), 1u);
  EXPECT_EQ(delivered_[0].message.data, "fine");
  EXPECT_EQ(ReadFile(outside), "do not read");
  EXPECT_TRUE(std::filesystem::is_symlink(Inbox() + "/link.txt"));
  EXPECT_TRUE(std::filesystem::exists(Inbox() + "/sub/nested.txt"));
  EXPECT_TRUE(std::filesystem::exists(Inbox() + "/.partial"));
  EXPECT_TRUE(std::filesystem::exists(Inbox() + "/writing.tmp"));
  // The oversized file is the one refused entry that is deleted; the others stay in place.
  EXPECT_FALSE(std::filesystem::exists(Inbox() + "/huge.txt"));
  EXPECT_TRUE(Log::CapturedContains("inbox entry link.txt is not a plain file"));
  EXPECT_TRUE(Log::CapturedContains("huge.txt is larger than"));
  // Refusals are logged once, not at every look.
  const std::string log = Log::TakeCaptured();
  size_t count = 0;
  // Counts the matches by searching again from one character behind the last one.
  for (size_t at = log.find("link.txt is not a plain file"); at != std::string::npos;
       at = log.find("link.txt is not a plain file", at + 1))
    ++count;
  EXPECT_EQ(count, 1u);
}

TEST_F(PushMessagingTest, LinkedInboxIsNotFollowed) {
  const std::string elsewhere = Dir() + "/elsewhere";
  std::filesystem::create_directories(elsewhere);
  WriteFile(elsewhere + "/message.txt", "from elsewhere");
  // Made before Start, so that Start finds the inbox's name already taken by a link.
  std::filesystem::create_symlink(elsewhere, Inbox());
  push_->Start();
  Listen();
  // More than one interval, so at least one look at the inbox falls due.
  Frames(70);
  EXPECT_TRUE(delivered_.empty());
  EXPECT_TRUE(std::filesystem::exists(elsewhere + "/message.txt"));
}

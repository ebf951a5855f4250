// The notice box: its four forms, the defaults, the two layouts, one action per tap, and a
// notice taking the place of an open one.
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/Screens.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineLoop.h"
#include "ui/NoticeUIController.h"

#include <gtest/gtest.h>

namespace {

// Drives one NoticeUIController through its open calls (SetupEvent, ShowNotice, OnOpen) and its
// button handlers, then reads back its text fields, shown state and animation state. An action
// runs during the tap itself, but hiding waits for the closing animation, so a test has to advance
// the EngineLoop before it can expect the box to be gone. The last test loads the real layout
// instead of the plain object from SetUp, because it compares what the widgets of two instances
// draw.
class NoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* go = GameObject::Create("NoticeUIController");
    notice = go->AddComponent<NoticeUIController>();
    go->SetActive(false);
  }
  // Built as a member, so it already exists when SetUp creates the first GameObject, and it is
  // destroyed only after the test body and TearDown.
  EngineLoop loop;
  NoticeUIController* notice = nullptr;
};

TEST_F(NoticeTest, FormsAndDefaults) {
  struct Case {
    std::function<void()> open;
    std::string title, confirm, cancel;
    bool twoButtons;
  };
  // The rows run on the same notice without closing it, so each open must also overwrite what the
  // row before left. The second row passes no title and must show "Notice", not the "Hi" of the
  // first. The short forms take no layout flag and get two buttons.
  const Case cases[] = {
      {[&] { notice->SetupEvent("Hi", "text", nullptr, nullptr, false, "OK", std::nullopt); }, "Hi", "OK", "Cancel", false},
      {[&] { notice->SetupEvent(std::nullopt, "text", nullptr, nullptr, true, std::nullopt, "Later"); }, "Notice",
       "Confirm", "Later", true},
      {[&] { notice->SetupEvent("Title", "text", nullptr, nullptr); }, "Title", "Confirm", "Cancel", true},
      {[&] { notice->SetupEvent("text", nullptr, nullptr); }, "Notice", "Confirm", "Cancel", true},
      {[&] { notice->SetupEvent("text", nullptr); }, "Notice", "Confirm", "Cancel", true},
  };
  for (const Case& c : cases) {
    c.open();
    EXPECT_TRUE(notice->IsShown());
    EXPECT_EQ(notice->TxtContent, "text");
    EXPECT_EQ(notice->TxtTitle, c.title);
    EXPECT_EQ(notice->TxtConfirm, c.confirm);
    EXPECT_EQ(notice->TxtCancel, c.cancel);
    EXPECT_EQ(notice->IsTwoButtonLayout(), c.twoButtons);
  }
}

TEST_F(NoticeTest, TheLayoutHoldersFollowTheForm) {
  GameObject* two = GameObject::Create("ConfirmCancel", notice->transform());
  GameObject* one = GameObject::Create("ConfirmOnly", notice->transform());
  // The holders are assigned by hand, since this notice was not loaded from a layout. They are
  // switched in both directions below, so an open has to set both holders and cannot rely on how
  // the last one left them.
  notice->ConfirmCancel = two;
  notice->ConfirmOnly = one;
  notice->SetupEvent(std::nullopt, "x", nullptr, nullptr, false, "OK", std::nullopt);
  EXPECT_FALSE(two->activeSelf());
  EXPECT_TRUE(one->activeSelf());
  EXPECT_EQ(notice->TxtConfirm, "OK") << "the two-button confirm label holds the text too";
  notice->SetupEvent("x", nullptr);
  EXPECT_TRUE(two->activeSelf());
  EXPECT_FALSE(one->activeSelf());
}

TEST_F(NoticeTest, EachButtonRunsItsActionOnceAndTheNoticeCloses) {
  int confirmed = 0, cancelled = 0;
  notice->SetupEvent("x", [&] { ++confirmed; }, [&] { ++cancelled; });
  notice->OnConfirm();
  // This second tap lands while the closing animation still runs. The count stays at 1 only if the
  // first tap used up the action.
  notice->OnConfirm();
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(notice->AnimState(), "PopdownSystems");
  EXPECT_TRUE(notice->IsShown()) << "hidden only when the closing animation ends";
  loop.Seconds(0.35);
  EXPECT_FALSE(notice->IsShown());

  // The counters carry over from the first half, so confirmed is still 1 and only cancelled may
  // rise here.
  notice->SetupEvent("y", [&] { ++confirmed; }, [&] { ++cancelled; });
  notice->OnCancel();
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(confirmed, 1);

  // Opened with no time passed since the cancel, so the hide of "y" is still pending at this
  // point.
  notice->SetupEvent("z", nullptr);
  notice->OnConfirm();  // no action: only closes
  loop.Seconds(0.35);
  EXPECT_FALSE(notice->IsShown());
}

TEST_F(NoticeTest, ANoticeOpenedWhileTheLastOneClosesStaysOpen) {
  // The confirm action itself opens the next notice, so the second open happens inside OnConfirm
  // of the first. The hide belonging to the first must then not close the second, and half a
  // second is longer than the 0.35 s in which a close finishes elsewhere.
  notice->SetupEvent("first", [&] { notice->SetupEvent("second", nullptr); });
  notice->OnConfirm();
  loop.Seconds(0.5);
  EXPECT_TRUE(notice->IsShown());
  EXPECT_EQ(notice->TxtContent, "second");

  // Opened again as the screen base opens screens, while closing.
  notice->OnCancel();
  // OnOpen brings no text of its own, so the content of the closing notice has to survive, and its
  // pending hide has to be dropped.
  notice->OnOpen();
  loop.Seconds(0.5);
  EXPECT_TRUE(notice->IsShown());
  EXPECT_EQ(notice->TxtContent, "second");
}

TEST_F(NoticeTest, ALaterNoticeTakesThePlaceOfAnOpenOne) {
  int firstConfirmed = 0, replaced = 0, secondConfirmed = 0;
  NoticePrompt::Request request;
  request.content = "first";
  request.confirm = [&] { ++firstConfirmed; };
  request.replaced = [&] { ++replaced; };
  notice->ShowNotice(std::move(request));
  // The first notice is still unanswered, so its replaced callback runs once and its confirm
  // action is discarded. The tap below reaches the second action only.
  notice->SetupEvent("second", [&] { ++secondConfirmed; });
  EXPECT_EQ(replaced, 1);
  EXPECT_EQ(notice->TxtContent, "second");
  notice->OnConfirm();
  EXPECT_EQ(firstConfirmed, 0);
  EXPECT_EQ(secondConfirmed, 1);

  // An answered notice is not "replaced" by the next one.
  NoticePrompt::Request answered;
  answered.content = "third";
  // Raises the same counter as before, so an unwanted call for the cancelled third notice would
  // turn the final 1 into 2.
  answered.replaced = [&] { ++replaced; };
  notice->ShowNotice(std::move(answered));
  notice->OnCancel();
  notice->SetupEvent("fourth", nullptr);
  EXPECT_EQ(replaced, 1);
}

TEST_F(NoticeTest, ACopyDrawsOnItsOwnWidgetsAndLeavesTheOriginalsClosingAlone) {
  auto* original = Screens::Load<NoticeUIController>();
  ASSERT_TRUE(original->IsBound());
  GameObject* drawn = original->gameObject();
  auto textAt = [](const GameObject* root, const char* path) {
    return LayoutLoader::Find(root, path)->GetComponent<Text>()->text();
  };
  original->SetupEvent("Original", "text", nullptr, nullptr);
  original->OnConfirm();  // closing: its hide is pending

  // Copied while the original is closing. The copy has to draw on the widgets under its own root;
  // if it kept the original's, the texts set next would appear in the wrong box.
  GameObject* copied = GameObject::Instantiate(drawn);
  auto* copy = copied->GetComponent<NoticeUIController>();
  copy->SetupEvent("Copy", "copied text", nullptr, nullptr, false, "Fine", std::nullopt);
  EXPECT_EQ(textAt(copied, "Window/TxtTitle"), "Copy");
  EXPECT_EQ(textAt(copied, "Window/TxtContent"), "copied text");
  EXPECT_FALSE(LayoutLoader::Find(copied, "Window/ConfirmCancel")->activeSelf()) << "the copy shows one button";
  EXPECT_EQ(textAt(drawn, "Window/TxtTitle"), "Original");
  EXPECT_EQ(textAt(drawn, "Window/TxtContent"), "text");
  EXPECT_TRUE(LayoutLoader::Find(drawn, "Window/ConfirmCancel")->activeSelf());
  loop.Seconds(0.5);
  EXPECT_FALSE(original->IsShown()) << "showing the copy does not cancel the original's hide";
  EXPECT_TRUE(copy->IsShown());
}

}  // namespace

// The screens' common showing and hiding, the popup that closes on "Down", and the helper
// that centres a scroll view on an item or glides to it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "tests/support/EngineLoop.h"
#include "ui/GameScreen.h"
#include "ui/PobdownObject.h"
#include "ui/ScrollRectEnsureVisible.h"

namespace {
// These tests check the timing of showing and hiding, then the geometry of a scroll view, on small
// layouts written in the code and advanced by hand through an EngineLoop. The popup tests open and
// close a screen and look at its animator state, its active flag and a count of finished closes
// just before and just after the expected end. The scroll tests share a fixture whose round sizes
// let every expected position be worked out by hand.
class Popup : public GameScreen {
 public:
  int closed = 0;
  // Answering false leaves the opening to each test's own OnOpen call.
  bool OpenWhenLoaded() const override { return false; }

 protected:
  void Bind(ScreenBinder&) override {}
  void OnClosed() override {
    GameScreen::OnClosed();
    ++closed;
  }
};

const char* kPopupLayout = R"(<layout name="t_popup">
  <canvas name="Popup" mode="overlay"><animator controller="popup"/><panel name="Window" size="400 300"/></canvas>
</layout>)";

template <class T>
T* LoadPopup(const char* xml = kPopupLayout) {
  GameObject* root = LayoutLoader::LoadText("t_popup", xml);
  auto* popup = root->AddComponent<T>();
  // The component is added while the root is active and the root is hidden afterwards, so OnOpen
  // really activates the popup, and that activation plays the entry animation.
  root->SetActive(false);
  return popup;
}
}  // namespace

TEST(ScreenShowing, APopupHidesAfterItsClosingStateAndThenRunsWhatFollows) {
  EngineLoop loop;
  Popup* popup = LoadPopup<Popup>();
  popup->OnOpen();
  loop.Frame();
  EXPECT_TRUE(popup->IsOpen());
  auto* anim = popup->GetComponent<Animator>();
  EXPECT_EQ(anim->currentStateName(), "Popup") << "activation plays the entry animation";

  popup->OnClose();
  EXPECT_EQ(anim->currentStateName(), "PopdownSystems");
  EXPECT_TRUE(popup->IsClosing());
  popup->OnClose();  // a second close changes nothing
  // The two waits bracket the closing time: still visible after 0.3 seconds, gone after 0.4.
  loop.Seconds(0.3);
  EXPECT_TRUE(popup->gameObject()->activeSelf()) << "still playing its way out";
  EXPECT_EQ(popup->closed, 0);
  loop.Seconds(0.1);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(popup->closed, 1) << "what follows the close runs once, when it is hidden";
}

TEST(ScreenShowing, OpeningAgainDuringTheCloseKeepsThePopupUp) {
  EngineLoop loop;
  Popup* popup = LoadPopup<Popup>();
  popup->OnOpen();
  loop.Frames(30);
  popup->OnClose();
  // At 0.2 seconds the close is still under way. The half second after reopening runs well past
  // its end, so a close that was still pending would hide the popup and raise the count.
  loop.Seconds(0.2);
  popup->OnOpen();
  EXPECT_EQ(popup->GetComponent<Animator>()->currentStateName(), "Popup") << "it opens again from the start";
  loop.Seconds(0.5);
  EXPECT_TRUE(popup->IsOpen());
  EXPECT_EQ(popup->closed, 0) << "the dropped close never runs its follow-up";
}

TEST(ScreenShowing, APopdownObjectClosesOnItsDownTriggerInHalfASecond) {
  EngineLoop loop;
  PobdownObject* popup = LoadPopup<PobdownObject>();
  popup->OnOpen();
  loop.Frames(30);
  popup->OnClose();
  // The trigger needs a frame before the animator enters its state, whereas the ordinary popup
  // changes state within OnClose itself.
  loop.Frame();
  EXPECT_EQ(popup->GetComponent<Animator>()->currentStateName(), "Down");
  loop.Seconds(0.45);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  loop.Seconds(0.1);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

namespace {
// A horizontal strip of five 300-wide cards in a 600-wide window: the content is 1500
// wide, 900 of it hidden.
class Centring : public ::testing::Test {
 protected:
  void SetUp() override {
    root = LayoutLoader::LoadText("t_strip", R"(<layout name="t_strip">
      <canvas name="Strip" mode="overlay" scaler="none">
        <scroll name="Carousel" size="600 300" horizontal="true" vertical="false" movement="clamped">
          <content name="Content" anchor="left-stretch" size="1500 0" layout="horizontal" controlWidth="false">
            <group name="Card0" size="300 300"/><group name="Card1" size="300 300"/><group name="Card2" size="300 300"/>
            <group name="Card3" size="300 300"/><group name="Card4" size="300 300"/>
          </content>
        </scroll>
      </canvas></layout>)");
    GameObject* carousel = LayoutLoader::Find(root, "Carousel");
    helper = carousel->AddComponent<ScrollRectEnsureVisible>();
    helper->speed = 2;
    scroll = carousel->GetComponent<ScrollRect>();
    // The layout has to place the cards and size the content before any distance is measured.
    loop.Frames(2);
  }
  RectTransform* Card(int i) {
    // The path includes a Viewport that the layout text does not name, because the scroll element
    // creates it between itself and the content.
    return static_cast<RectTransform*>(LayoutLoader::Find(root, "Carousel/Viewport/Content/Card" + std::to_string(i))
                                           ->transform());
  }

  EngineLoop loop;
  GameObject* root = nullptr;
  ScrollRectEnsureVisible* helper = nullptr;
  ScrollRect* scroll = nullptr;
};
}  // namespace

TEST_F(Centring, CentringPutsTheCardInTheMiddleAndClampsAtTheEnds) {
  ASSERT_TRUE(helper->maskTransform) << "the window is found among the children";
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-4);
  // Card 2's centre is at 750 of 1500: the middle of the strip.
  helper->CenterOnItem(*Card(2));
  loop.Frame();
  // The position is the hidden width to the left divided by all the hidden width: (750 - 300) /
  // 900 = 0.5.
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-3);
  EXPECT_NEAR(helper->GetDistanceToCenter(*Card(2)), 0, 0.5f);
  // Card 3's centre is at 1050 and the window's middle now at 750, hence 300. Cards 0 and 4 have
  // their centres at 150 and 1350, hence 1200.
  EXPECT_NEAR(helper->GetDistanceToCenter(*Card(3)), 300, 0.5f);
  EXPECT_NEAR(helper->GetDistanceBetween(*Card(0), *Card(4)), 1200, 0.5f);
  helper->CenterOnItem(*Card(2));
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-3) << "an item already centred stays";
  // Card 0 and card 4 cannot reach the middle: the view stops at its ends.
  helper->CenterOnItem(*Card(0));
  // Centring card 0 would need (150 - 300) / 900, below 0, and card 4 would need (1350 - 300) /
  // 900, about 1.17. Both are cut to the range from 0 to 1.
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-4);
  helper->CenterOnItem(*Card(4));
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-4);
}

TEST_F(Centring, AGlideGainsSpeedEachFrameAndAGlideCalledAgainStartsOver) {
  helper->ScrollToItem(*Card(3));
  ASSERT_TRUE(helper->IsGliding());
  float last = scroll->horizontalNormalizedPosition();
  float lastStep = 0;
  // Five frames must end before the glide reaches card 3 at (1050 - 300) / 900, about 0.83, since
  // a last step cut short at the target would break the growing sequence.
  for (int i = 0; i < 5; ++i) {
    loop.Frame();
    const float now = scroll->horizontalNormalizedPosition();
    EXPECT_GT(now - last, lastStep) << "each frame's step is longer than the one before";
    lastStep = now - last;
    last = now;
  }
  // Asked again mid-glide: from where it is, the step back at 0.
  helper->ScrollToItem(*Card(1));
  loop.Frame();
  // The glide now runs backwards, so the step is compared by its size. Had the speed been carried
  // over, this step would be no shorter than the last one.
  const float firstStep = std::abs(scroll->horizontalNormalizedPosition() - last);
  EXPECT_LT(firstStep, lastStep);
  loop.Seconds(3);
  EXPECT_FALSE(helper->IsGliding());
  // Card 1's centre at 450 in the middle of the 600 window: (450 - 300) / 900.
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), (450.f - 300.f) / 900.f, 1e-3);
}

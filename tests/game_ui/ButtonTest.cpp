// The game's button: press feedback, sounds, the bound action, suspension against the
// disabled look, the badge, tooltips, and its looks taken from a layout's button.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInfo.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/SoundController.h"
#include "tests/support/EngineLoop.h"
#include "ui/UIButton.h"

namespace {
// Each test drives one button by calling its pointer handlers directly, with no real input. The
// fixture supplies a running engine loop, an audio system with two known sounds and the
// SoundController whose channels show what was played.
class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The audio system is global, so it is shut down and its recipes cleared before the new start.
    // Otherwise sounds from an earlier test could still be there.
    AudioSystem::Shutdown();
    AudioSystem::ClearRecipes();
    AudioSystem::Init(true);
    // The names are the ones the tests look for: "button" for an empty soundStr and "equip" for a
    // set one. Each clip lasts half a second, and the checks follow the click without a frame in
    // between.
    for (const char* name : {"button", "equip"})
      AudioSystem::AddRecipe(name, R"({"length": 0.5, "layers": [{"wave": "square", "freq": 880, "duration": 0.5}]})");
    loop_ = std::make_unique<EngineLoop>();
    sound_ = GameObject::Create("SoundController")->AddComponent<SoundController>();
    loop_->Frame();
  }
  void TearDown() override {
    // The loop goes first, so the objects that use the sound channels are not left running on an
    // audio system that is already shut down.
    loop_.reset();
    AudioSystem::Shutdown();
    AudioSystem::ClearRecipes();
  }

  // A button with a plate image (normal and pressed sprites), a label and a badge.
  UIButton* MakeButton() {
    GameObject* go = GameObject::Create("Button");
    go->AddComponent<RectTransform>();
    auto* plate = go->AddComponent<Image>();
    // The plate gets its sprite before UIButton is added, because the button takes its own image
    // and remembers that sprite as NormalSprite.
    plate->SetSprite(normal_);
    GameObject* label = GameObject::Create("Text", go->transform());
    label->AddComponent<RectTransform>();
    label->AddComponent<Text>();
    GameObject* badge = GameObject::Create("Badge", go->transform());
    badge->AddComponent<RectTransform>();
    // Badge and effect start inactive, so a later active state must come from the button.
    badge->SetActive(false);
    GameObject* effect = GameObject::Create("ClickEffect", go->transform());
    effect->SetActive(false);
    auto* button = go->AddComponent<UIButton>();
    button->Notification = badge;
    button->ClickEffect = effect;
    // The one label serves both as the text recoloured by the disabled look and as the badge's
    // count.
    button->TxtNoti = label->GetComponent<Text>();
    loop_->Frame();
    return button;
  }

  // Which sounds are playing, in channel order ("" for a free channel).
  std::string Playing() const {
    std::string out;
    // Each playing clip adds its name and a space, so a single sound reads "button " with the
    // trailing space, and two at once would show both names.
    for (AudioChannel* c : sound_->EffectChannels())
      if (c->IsPlaying() && c->clip()) out += c->clip()->name() + " ";
    return out;
  }
  void StopSounds() {
    for (AudioChannel* c : sound_->EffectChannels()) c->Stop();
  }

  std::unique_ptr<EngineLoop> loop_;
  SoundController* sound_ = nullptr;
  // The sprites are kept here so that the tests can compare the plate's sprite with the very
  // object they set.
  std::shared_ptr<Sprite> normal_ = Sprite::LoadAsset("sprites/icons/button_green.svg");
  std::shared_ptr<Sprite> pressed_ = Sprite::LoadAsset("sprites/icons/button_yellow.svg");
  const PointerInfo tap_{};
};
}  // namespace

TEST_F(ButtonTest, APressShrinksAndSwapsTheSpriteAndAClickSoundsThenActs) {
  UIButton* button = MakeButton();
  button->SpriteOnPress = pressed_;
  int clicks = 0;
  button->SetUpEvent([&] { ++clicks; });
  Image* plate = button->Image.Get();
  ASSERT_NE(plate, nullptr) << "the button takes its own image";
  EXPECT_EQ(button->NormalSprite, normal_);

  button->OnPointerDown(tap_);
  EXPECT_FLOAT_EQ(button->transform()->localScale().x, UIButton::kPressedScale);
  EXPECT_EQ(plate->sprite(), pressed_);
  EXPECT_TRUE(button->ClickEffect->activeSelf());
  button->OnPointerUp(tap_);
  EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1);
  EXPECT_EQ(plate->sprite(), normal_);
  // Press and release alone do not act. The count is 1 after all three events, so only the click
  // ran the action.
  button->OnPointerClick(tap_);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Playing(), "button ") << "the empty sound name plays \"button\"";

  // The first sound would still be playing and would show up beside "equip", so the channels are
  // stopped first.
  StopSounds();
  button->soundStr = "equip";
  button->OnPointerClick(tap_);
  EXPECT_EQ(Playing(), "equip ");
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ASuspendedButtonIgnoresPressAndClickButStillComesBackToSize) {
  UIButton* button = MakeButton();
  int clicks = 0;
  button->SetUpEvent([&] { ++clicks; });
  // The button is pressed, and so shrunk, before it is suspended. If the release were ignored like
  // the other events, it would stay small.
  button->OnPointerDown(tap_);
  button->SuspendClick(true);
  EXPECT_TRUE(button->IsSuspended());
  button->OnPointerUp(tap_);
  EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1) << "a pointer-up while suspended resets the scale";
  button->OnPointerDown(tap_);
  EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1) << "no press effect while suspended";
  button->OnPointerClick(tap_);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Playing(), "") << "no sound while suspended";

  button->SuspendClick(false);
  button->OnPointerClick(tap_);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TheDisabledLookOnlyChangesTheLook) {
  UIButton* button = MakeButton();
  button->SpriteOnPress = pressed_;
  int clicks = 0;
  button->SetUpEvent([&] { ++clicks; });
  Text* label = button->TxtNoti.Get();

  // Without a disabled sprite the plate is switched off.
  button->OnDisableButton();
  EXPECT_FALSE(button->Enable);
  EXPECT_FALSE(button->Image->enabled());
  EXPECT_EQ(label->color, button->DisableColorText);
  // The pressed sprite is set in this test, so the disabled look alone keeps it and the click
  // effect away.
  button->OnPointerDown(tap_);
  EXPECT_EQ(button->Image->sprite(), normal_) << "no pressed sprite on the disabled look";
  EXPECT_FALSE(button->ClickEffect->activeSelf());
  button->OnPointerUp(tap_);
  button->OnPointerClick(tap_);
  EXPECT_EQ(clicks, 1) << "a disabled look does not stop the click";
  EXPECT_EQ(Playing(), "button ");

  // With a disabled sprite the plate stays on and swaps its picture, where without one it was
  // switched off. Enabling in between brings back the plate and the text colour, so the second
  // disable starts from the normal look.
  button->DisableSprite = Sprite::LoadAsset("sprites/icons/button_grey.svg");
  button->OnEnableButton();
  EXPECT_TRUE(button->Enable);
  EXPECT_TRUE(button->Image->enabled());
  EXPECT_EQ(label->color, button->EnableColorText);
  button->OnDisableButton();
  EXPECT_TRUE(button->Image->enabled());
  EXPECT_EQ(button->Image->sprite(), button->DisableSprite);
}

TEST_F(ButtonTest, WithoutAPressedSpriteThePlateStaysAndNoEffectShows) {
  UIButton* button = MakeButton();
  // SpriteOnPress is left unset. The click effect depends on it too, so neither the plate nor the
  // effect changes.
  button->OnPointerDown(tap_);
  EXPECT_EQ(button->Image->sprite(), normal_);
  EXPECT_FALSE(button->ClickEffect->activeSelf());
  // The flag is set while the button is still shrunk. The release brings it back to 1, and the
  // next press then leaves it there.
  button->isNotScale = true;
  button->OnPointerUp(tap_);
  button->OnPointerDown(tap_);
  EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1) << "isNotScale keeps the size";
}

TEST_F(ButtonTest, TheBadgeShowsAndHidesWithItsCount) {
  UIButton* button = MakeButton();
  button->ShowNotification();
  EXPECT_TRUE(button->Notification->activeSelf());
  // Showing the badge and setting its count are separate calls, and SetNotiText only has to change
  // the text.
  button->SetNotiText("5");
  EXPECT_EQ(button->TxtNoti->text(), "5");
  button->HideNotification();
  EXPECT_FALSE(button->Notification->activeSelf());
}

TEST_F(ButtonTest, ATooltipButtonOnlyShowsItsTooltipWhileHeld) {
  UIButton* button = MakeButton();
  GameObject* tip = GameObject::Create("Tip", button->transform());
  tip->SetActive(false);
  // In tooltip mode a press shows the tip instead of shrinking the button, and a click does not
  // run the bound action.
  button->IsTooltip = true;
  button->Tooltip = tip;
  int clicks = 0;
  button->SetUpEvent([&] { ++clicks; });
  button->OnPointerDown(tap_);
  EXPECT_TRUE(tip->activeSelf());
  EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1);
  button->OnPointerUp(tap_);
  EXPECT_FALSE(tip->activeSelf());
  button->OnPointerClick(tap_);
  EXPECT_EQ(clicks, 0);
  // A drag shows and hides the tip just as press and release do.
  button->OnBeginDrag();
  EXPECT_TRUE(tip->activeSelf());
  button->OnEndDrag();
  EXPECT_FALSE(tip->activeSelf());
}

/*
 * Turns pointer events into the button's look, sound and action. Awake gathers the sprites and
 * colours, the pointer methods use them for press feedback, and a click plays the sound before it
 * runs the bound action. Two separate flags steer this: Suspend stops presses and clicks, while
 * Enable only decides whether the pressed sprite may show. Tooltip buttons branch off first in
 * each pointer method and do nothing but show or hide their tooltip.
 */
#include "ui/UIButton.h"

#include <utility>

#include "platform/anim/Animation.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/anim/TrackEntry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/ButtonLook.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Text.h"
#include "services/SoundController.h"

UIButton* UIButton::On(GameObject& go) {
  if (auto* button = go.GetComponent<UIButton>()) return button;
  return go.AddComponent<UIButton>();
}

void UIButton::SetUpEvent(Action action, int sound) {
  soundIndex = sound;
  // There is one action slot, so binding again replaces the earlier action; an empty action leaves
  // a button that only makes its sound.
  clickAction = std::move(action);
}

void UIButton::SetUpEvent(Action action, float timeUnlock, bool changeParrent) {
  TimeUnlock = timeUnlock;
  // Without changeParrent the first parent recorded stays, even if the button has since been moved
  // under another object.
  if (changeParrent || !parent) parent = transform()->parent();
  clickAction = std::move(action);
}

void UIButton::Awake() {
  if (!Image) Image = GetComponent<::Image>();
  // The sprite shown at waking is the one a release puts back, so it is read before any press can
  // swap it.
  if (::Image* image = Image.Get()) NormalSprite = image->sprite();
  // The layout's looks stand in for what the scene left unset.
  if (const auto* look = GetComponent<ButtonLook>(); look != nullptr && !looksRead_) {
    // Read once only. Sprites already set are kept, while the text colours are taken from the look
    // whatever the fields held.
    looksRead_ = true;
    if (!EnabldeSprite) EnabldeSprite = look->normalSprite;
    if (!DisableSprite) DisableSprite = look->disabledSprite;
    if (!SpriteOnPress) SpriteOnPress = look->pressedSprite;
    EnableColorText = look->textColor;
    DisableColorText = look->disabledTextColor;
    if (const auto* outline = GetComponentInChildren<Outline>(true)) EnableColorOutline = outline->effectColor;
  }
  if (SkeletonGraphic* skeleton = Skeleton.Get()) {
    // The listener hangs on the animation state, so it is added only after Initialize succeeds.
    if (skeleton->Initialize()) {
      const Ref<SkeletonGraphic> graphic(skeleton);
      // When "on" has played through, "idle" takes over and loops. The name test keeps the
      // completions of "idle" itself from starting it afresh on each round.
      skeleton->state()->AddCompleteListener([graphic](TrackEntry& entry) {
        SkeletonGraphic* g = graphic.Get();
        if (g != nullptr && entry.animation() != nullptr && entry.animation()->name() == "on")
          g->state()->SetAnimation(0, "idle", true);
      });
    }
  }
}

void UIButton::OnPointerDown(const PointerInfo&) {
  if (IsTooltip) {
    ShowTooltip(true);
    return;
  }
  if (Suspend) return;
  transform()->SetLocalScale(isNotScale ? Vec2{1, 1} : Vec2{kPressedScale, kPressedScale});
  ShowPressSprite(true);
}

void UIButton::OnPointerUp(const PointerInfo&) {
  if (IsTooltip) {
    ShowTooltip(false);
    return;
  }
  // Suspend is not tested here: a button suspended while held down must still return to full size.
  transform()->SetLocalScale({1, 1});
  ShowPressSprite(false);
}

void UIButton::OnPointerClick(const PointerInfo&) {
  if (IsTooltip || Suspend) return;
  if (SoundController* sound = SoundController::Existing()) sound->PlaySound(soundStr.empty() ? "button" : soundStr);
  if (clickAction) {
    // The action may rebind or destroy the button: run a copy.
    Action action = clickAction;
    action();
  }
}

void UIButton::OnBeginDrag() {
  if (IsTooltip) ShowTooltip(true);
}

void UIButton::OnDrag() {
  if (IsTooltip) ShowTooltip(true);
}

void UIButton::OnEndDrag() {
  if (IsTooltip) ShowTooltip(false);
}

void UIButton::ShowPressSprite(bool pressed) {
  ::Image* image = Image.Get();
  // The Enable test keeps a press from replacing the disabled plate.
  if (image == nullptr || !NormalSprite || !SpriteOnPress || !Enable) return;
  image->SetSprite(pressed ? SpriteOnPress : NormalSprite);
  if (pressed) {
    if (GameObject* effect = ClickEffect.Get()) effect->SetActive(true);
  }
}

void UIButton::ShowTooltip(bool shown) {
  if (GameObject* tip = Tooltip.Get()) tip->SetActive(shown);
}

void UIButton::OnDisableButton() {
  if (::Image* image = Image.Get()) {
    // Without a disabled sprite the image is switched off altogether, which is why OnEnableButton
    // switches it on before choosing a sprite.
    if (DisableSprite)
      image->SetSprite(DisableSprite);
    else
      image->SetEnabled(false);
  }
  SetTextColours(DisableColorText, DisableColorOutline);
  if (::Image* icon = ImgIcon.Get()) icon->SetSprite(IconOff);
  if (Text* label = TxtOnOff.Get()) {
    label->SetText(TextOff);
    label->color = DisableColorLabel;
  }
  Enable = false;
}

void UIButton::OnEnableButton() {
  if (::Image* image = Image.Get()) {
    image->SetEnabled(true);
    if (EnabldeSprite) image->SetSprite(EnabldeSprite);
  }
  SetTextColours(EnableColorText, EnableColorOutline);
  if (::Image* icon = ImgIcon.Get()) icon->SetSprite(IconOn);
  if (Text* label = TxtOnOff.Get()) {
    label->SetText(TextOn);
    label->color = EnableColorLabel;
  }
  Enable = true;
}

void UIButton::SetTextColours(Color text, Color outline) {
  // Every plain text and outline among the children; the on/off label keeps its own colours.
  const Text* onOff = TxtOnOff.Get();
  for (Text* t : gameObject()->GetComponentsInChildren<Text>(true))
    if (t != onOff) t->color = text;
  for (Outline* o : gameObject()->GetComponentsInChildren<Outline>(true)) o->effectColor = outline;
}

void UIButton::ShowNotification() {
  if (GameObject* badge = Notification.Get()) badge->SetActive(true);
}

void UIButton::HideNotification() {
  if (GameObject* badge = Notification.Get()) badge->SetActive(false);
}

void UIButton::SetNotiText(const std::string& text) {
  if (Text* t = TxtNoti.Get()) t->SetText(text);
}

#pragma once
// The game's button: every clickable element is one. It shrinks while pressed, swaps to its
// pressed sprite, plays its click sound and runs the one action bound with SetUpEvent. A
// suspended button ignores presses and clicks; the disabled look (OnDisableButton) only
// changes how it looks, so a button that must not act is both suspended and disabled. A
// tooltip button only shows its tooltip while held.
//
// Its looks come from the layout: a `<button>`'s plates and label colours (ButtonLook) fill
// the sprite and colour fields that the scene left unset when the button wakes.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/IPointerClickReceiver.h"
#include "platform/ui/IPointerDownReceiver.h"
#include "platform/ui/IPointerUpReceiver.h"
#include "platform/ui/ISuspendable.h"

class GameObject;
class Image;
class SkeletonGraphic;
class Text;
class Transform;

class UIButton : public Component,
                 public IPointerUpReceiver,
                 public IPointerDownReceiver,
                 public IPointerClickReceiver,
                 public ISuspendable {
 public:
  using Action = std::function<void()>;
  static constexpr float kPressedScale = 0.9f;

  Ref<GameObject> Notification;
  Ref<GameObject> ClickEffect;
  std::shared_ptr<Sprite> EnabldeSprite;
  std::shared_ptr<Sprite> DisableSprite;
  Color EnableColorText = Color::White();
  Color DisableColorText{0.85f, 0.85f, 0.85f, 1};
  Color EnableColorOutline{0.149f, 0.196f, 0.220f, 1};
  Color DisableColorOutline{0.3f, 0.3f, 0.3f, 1};
  Ref<Transform> parent;
  Action clickAction;
  bool isNotScale = false;
  bool canclick = true;
  float TimeUnlock = 1;
  bool Suspend = false;
  bool Enable = true;
  std::shared_ptr<Sprite> NormalSprite;
  std::shared_ptr<Sprite> SpriteOnPress;
  Ref<::Image> Image;
  bool notPlayMusic = false;
  Ref<Text> TxtNoti;
  int soundIndex = 0;
  std::string soundStr;
  Ref<::Image> ImgIcon;
  std::shared_ptr<Sprite> IconOn;
  std::shared_ptr<Sprite> IconOff;
  Ref<Text> TxtOnOff;
  std::string TextOn;
  std::string TextOff;
  Color EnableColorLabel = Color::White();
  Color DisableColorLabel = Color::Black();
  Ref<SkeletonGraphic> Skeleton;
  bool IsTooltip = false;
  Ref<GameObject> Tooltip;

  // The form every screen uses; the sound index is kept and nothing reads it.
  void SetUpEvent(Action action, int soundIndex = 0);
  // The other form: keeps TimeUnlock and the parent (when asked, or when none is set).
  void SetUpEvent(Action action, float timeUnlock, bool changeParrent);
  void SuspendClick(bool active) { Suspend = active; }
  bool IsSuspended() const override { return Suspend; }

  void OnEnableButton();
  void OnDisableButton();
  void ShowNotification();
  void HideNotification();
  void SetNotiText(const std::string& text);

  void OnPointerDown(const PointerInfo& pointer) override;
  void OnPointerUp(const PointerInfo& pointer) override;
  void OnPointerClick(const PointerInfo& pointer) override;
  // For tooltip buttons, where the scene binds drags; other buttons ignore them.
  void OnBeginDrag();
  void OnDrag();
  void OnEndDrag();

  // The button's own object, found or given a button (the screens' bound buttons).
  static UIButton* On(GameObject& go);

 protected:
  void Awake() override;
  bool ReceivesFrameCallbacks() const override { return false; }

 private:
  void ShowPressSprite(bool pressed);
  void SetTextColours(Color text, Color outline);
  void ShowTooltip(bool shown);

  bool looksRead_ = false;
};

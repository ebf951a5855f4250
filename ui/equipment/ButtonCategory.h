#pragma once
// A filter tab of the equipment screen: on and off looks. The tab named "All" shows a text
// (white when on, half transparent when off); the others swap their icon.
#include <memory>

#include "platform/core/Ref.h"
#include "ui/UIButton.h"

class Animator;
class Image;
class Sprite;
class Text;

class ButtonCategory : public UIButton {
 public:
  Ref<::Animator> Animator;
  Ref<::Image> Icon;
  std::shared_ptr<Sprite> OnSprite;
  std::shared_ptr<Sprite> OffSprite;
  Ref<::Text> Text;

  // The tab on a layout button: found, or made with its parts (Icon, Text, its animator).
  static ButtonCategory* On(GameObject& tab, std::shared_ptr<Sprite> onSprite, std::shared_ptr<Sprite> offSprite);

  void OnEnableButton();
  void OnDisableButton();

  void VisitRefs(RefVisitor& v) override;

 private:
  void Look(bool on);
};

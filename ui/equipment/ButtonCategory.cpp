/*
 * Gives a layout button its on and off looks. On attaches and fills the component once;
 * OnEnableButton and OnDisableButton then both go through Look, which sets the flag, the animator
 * trigger and the text or icon together.
 */
#include "platform/core/RefVisitor.h"
#include "ui/equipment/ButtonCategory.h"
#include "platform/core/RefVisitor.h"

#include "platform/core/RefVisitor.h"
#include <utility>
#include "platform/core/RefVisitor.h"

#include "platform/core/RefVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/equipment/CardParts.h"

// A tab that already has the component is returned as it is, and the sprites passed in are
// ignored.
ButtonCategory* ButtonCategory::On(GameObject& tab, std::shared_ptr<Sprite> onSprite, std::shared_ptr<Sprite> offSprite) {
  if (auto* found = tab.GetComponent<ButtonCategory>()) return found;
  auto* made = tab.AddComponent<ButtonCategory>();
  made->Animator = tab.GetComponent<::Animator>();
  made->Icon = CardParts::ChildComponent<::Image>(&tab, "Icon");
  made->Text = CardParts::ChildComponent<::Text>(&tab, "Text");
  made->OnSprite = std::move(onSprite);
  made->OffSprite = std::move(offSprite);
  return made;
}

void ButtonCategory::OnEnableButton() { Look(true); }

void ButtonCategory::OnDisableButton() { Look(false); }

void ButtonCategory::Look(bool on) {
  Enable = on;
  if (::Animator* animator = Animator.Get()) animator->SetTrigger(on ? "On" : "Off");
  // Chosen by name, so a tab renamed from this would go to the icon swap instead.
  if (name() == "All") {
    if (::Text* text = Text.Get()) text->color = on ? Color::White() : Color::White().WithAlpha(0.5f);
    return;
  }
  if (::Image* icon = Icon.Get()) icon->SetSprite(on ? OnSprite : OffSprite);
}

void ButtonCategory::VisitRefs(RefVisitor& v) {
  UIButton::VisitRefs(v);
  v(Animator);
  v(Icon);
  v(Text);
}

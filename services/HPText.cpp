#include "services/HPText.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tools/SmartPool.h"

void HPText::Awake() {
  // The template names its label; a text made without one uses its own.
  if (!Text) Text = GetComponentInChildren<::Text>(true);
  if (!RectTransform) RectTransform = dynamic_cast<::RectTransform*>(transform());
}

void HPText::OnEnable() {
  DelayedCalls::Kill(despawn_);
  despawn_ = DelayedCalls::After(this, kShowSeconds, [this] { SmartPool::Instance()->Despawn(gameObject()); });
}

// A call left over from the text's last showing must not cut its next one short.
void HPText::OnDisable() { DelayedCalls::Kill(despawn_); }

void HPText::SetText(const std::string& text) {
  if (::Text* t = Text.Get()) t->SetText(text);
}

void HPText::SetColor(Color colour) {
  if (::Text* t = Text.Get()) t->color = colour;
}

void HPText::SetScale(Vec2 scale) { transform()->SetLocalScale(scale); }

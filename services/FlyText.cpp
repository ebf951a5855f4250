#include "services/FlyText.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "tools/SmartPool.h"

void FlyText::Awake() {
  if (!text) text = GetComponentInChildren<Text>(true);
}

// A call left over from the text's last showing must not cut its next one short.
void FlyText::OnDisable() { DelayedCalls::Kill(despawn_); }

void FlyText::SetText(const std::string& txt) {
  if (Text* t = text.Get()) t->SetText(txt);
  DelayedCalls::Kill(despawn_);
  despawn_ = DelayedCalls::After(this, kShowSeconds, [this] { SmartPool::Instance()->Despawn(gameObject()); });
}

void FlyText::SetColor(Color clr) {
  if (Text* t = text.Get()) t->color = clr;
}

void FlyText::SetScale(float sc) { transform()->SetLocalScale({sc, sc}); }

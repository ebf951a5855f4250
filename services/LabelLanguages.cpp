/*
 * Ties a text widget to the language table: Awake registers it, Start shows its text, each
 * language change calls SetText again, and OnDestroy unregisters it.
 */
#include "services/LabelLanguages.h"

#include "platform/core/GameObject.h"
#include "platform/sys/Log.h"
#include "platform/ui/Text.h"
#include "services/Language.h"

void LabelLanguages::Awake() {
  current_label = GetComponent<Text>();
  Language::AddLableLanguage(this);
}

void LabelLanguages::Start() { SetText(); }

void LabelLanguages::OnDestroy() { Language::RemoveLaleLanguage(this); }

void LabelLanguages::SetText() {
  Text* label = current_label.Get();
  if (label == nullptr) {
    Log::Error("Null " + gameObject()->name);
    return;
  }
  // A KEY without an entry comes back as itself.
  label->SetText(Language::ToLabelText(Language::GetKey(KEY)));
}

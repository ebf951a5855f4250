#include "services/LabelLanguages.h"

#include "platform/core/GameObject.h"
#include "platform/sys/Log.h"
#include "services/Language.h"

void LabelLanguages::Awake() { Language::AddLableLanguage(this); }

void LabelLanguages::Start() { SetText(); }

void LabelLanguages::OnDestroy() { Language::RemoveLaleLanguage(this); }

void LabelLanguages::SetText() {
  // PENDING-UI text widget
  Log::Error("Null " + gameObject()->name);
}

#pragma once
// On a text label: shows the selected language's text of KEY, and again whenever the
// language changes.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Text;

class LabelLanguages : public Component {
 public:
  std::string KEY;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Shows the text of KEY; without a text widget on the object it only logs.
  virtual void SetText();

 private:
  Ref<Text> current_label;
};

#pragma once
// One of the four slots of the special-package page (and of the daily market's copy): the
// package's icon and caption, from the shop's table.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "ui/store/SpecialPackageItem.h"

class Image;
class Text;

class SpecialPackageItemEditor : public Component {
 public:
  Ref<Text> TxtName;
  Ref<::Image> Icon;
  int Id = 0;
  SpecialPackageItem Data;

  void InitData(int id);
  void SetupData();
  // The caption shown (the random-item packages get theirs from the shop).
  void SetCaption(const std::string& caption);

  void VisitRefs(RefVisitor& v) override {
    v(TxtName);
    v(Icon);
  }

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};

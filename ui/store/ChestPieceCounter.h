#pragma once
// The chest view's piece counter: the kind's piece icon and "x" with the count.
#include "data/enums/Category.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"

class Image;
class Text;

class ChestPieceCounter : public Component {
 public:
  Ref<Image> Icon;
  Ref<Text> TxtQty;
  ::Category Category = ::Category::Helmet;

  void SetupData(::Category category);
  void SetQty(int qty);

  void VisitRefs(RefVisitor& v) override {
    v(Icon);
    v(TxtQty);
  }

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};

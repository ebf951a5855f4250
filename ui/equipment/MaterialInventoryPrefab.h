#pragma once
// The piece counter: a piece kind's icon with an "x" count, red when there is none.
#include "data/enums/Category.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"

class GameObject;
class Image;
class Text;

class MaterialInventoryPrefab : public Component {
 public:
  static constexpr const char* kLayout = "piece_counter";
  // The counter on a widget built from the counter layout: found, or made and bound.
  static MaterialInventoryPrefab* On(GameObject& counter);

  Ref<::Image> Icon;
  Ref<Text> TxtQty;
  ::Category Category = ::Category::Helmet;

  // Shows the kind's piece icon.
  void SetupData(::Category category);
  // "x" + qty with thousands separators; red at 0 or less, else white.
  void SetQty(int qty);
  // The player's count of this kind.
  void LoadQty();

  void VisitRefs(RefVisitor& v) override;

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};

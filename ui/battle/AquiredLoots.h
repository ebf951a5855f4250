#pragma once
// What the battle gained, on the result panel: a piece counter for each kind of piece won,
// then a card for each item picked up. Rebuilt from the battle driver whenever the list is
// shown; its layout group arranges the rows.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Transform;

class AquiredLoots : public Component {
 public:
  Ref<Transform> Loots;
  // Rows copied under Loots: the piece counter (Icon, TxtQty) and the item card (Frame,
  // Icon, TxtLevel). Both stay hidden themselves.
  Ref<GameObject> PieceTemplate;
  Ref<GameObject> ItemTemplate;

  void SetupData();

 protected:
  void OnEnable() override { SetupData(); }
};

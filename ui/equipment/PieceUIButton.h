#pragma once
// A piece pack of the shop's piece page: gems for pieces of every kind and coins, handed out
// through the reward popup. Its values are set where the page places it.
#include <array>

#include "ui/UIButton.h"

class Transform;

class PieceUIButton : public UIButton {
 public:
  int GemCost = 0;
  std::array<int, 4> PieceEarn{};  // helmet, shield, armour, weapon
  int ID = 0;                      // the pack's rank, for analytics
  int CoinEarn = 0;

  // The pack on a layout button: found, or made and bound to its buy.
  static PieceUIButton* On(GameObject& button);
  // The four gem-priced packs of the shop's piece page ("GemPacks/Pack1..4/BtnBuy" under
  // it), with their prices and contents.
  static void PlaceOn(Transform& page);

  // Short of gems, the shop shows its gem page; otherwise the gems are paid and the pieces
  // and coins handed out.
  void OnBuy();
  // The analytics event of a pack's rank ("" for a rank without one).
  static const char* EventOf(int id);
};

#pragma once
// One thing the player can buy with real money, as the store sheet shows it.
#include <string>

struct Product {
  std::string id;     // the key the game grants by ("gem_pack_1", "no_ads", ...)
  std::string title;  // shown on the purchase sheet
  std::string price;  // display text with its currency ("$0.99")
};

#pragma once
// The paid packs: what a gem pack and a piece pack hand out, and which hand-out each store
// product leads to.
#include <optional>
#include <string>
#include <string_view>

#include "store/RewardBundle.h"

class ShopPacks {
 public:
  static constexpr int kGemPacks = 6;
  static constexpr int kPiecePacks = 4;
  // The daily market's own gem pack.
  static constexpr int kMarketGemPack = 7;

  // Gems of gem pack 1 to 6 (80 to 14000) and of the market's pack (150); nothing for any
  // other number.
  static std::optional<int> GemPackGems(int pack);
  // Gems and pieces of each kind of piece pack 1 to 4; nothing for any other number.
  static std::optional<RewardBundle> PiecePack(int pack);

  enum class Grant { None, GemPack, PiecePack, SpecialPackage, GemPass, NoAds };
  struct Product {
    Grant grant = Grant::None;
    int pack = 0;
  };
  // "gem_pack_3" -> gem pack 3, "gem_pack_market", "piece_pack_2", "special_package",
  // "gem_pass_7_days", "no_ads"; anything else grants nothing here.
  static Product ForProduct(std::string_view productId);
  static std::string GemPackProduct(int pack);
  static std::string PiecePackProduct(int pack);
  static constexpr const char* kSpecialPackageProduct = "special_package";
  static constexpr const char* kGemPassProduct = "gem_pass_7_days";
  static constexpr const char* kNoAdsProduct = "no_ads";
  static constexpr const char* kMarketGemPackProduct = "gem_pack_market";
};

/*
 * Maps store product ids to pack numbers and pack numbers to what they hand out. A caller takes
 * the id through ForProduct, then passes the pack it gets to GemPackGems or PiecePack, which look
 * it up in the constant tables. Packs count from 1 while the tables count from 0. Nothing here
 * credits a player or keeps state.
 */
#include "store/ShopPacks.h"

#include <array>

namespace {

constexpr std::array<int, ShopPacks::kGemPacks> kGemPackGems{80, 500, 1200, 2500, 6500, 14000};
constexpr int kMarketGems = 150;
struct PiecePackValues {
  int gem;
  int piecesEach;
};
constexpr std::array<PiecePackValues, ShopPacks::kPiecePacks> kPiecePackValues{{{50, 10}, {100, 20}, {200, 40}, {500, 80}}};

// The pack number after `prefix`, when the rest is one of 1 to `count`.
int PackNumber(std::string_view id, std::string_view prefix, int count) {
  if (id.substr(0, prefix.size()) != prefix) return 0;
  const std::string_view rest = id.substr(prefix.size());
  // Just one digit may follow, so count can be at most 9. With a count of 6, "gem_pack_6" gives 6,
  // while "gem_pack_7", "gem_pack_0" and "gem_pack_12" give 0, which ForProduct takes as no match.
  if (rest.size() != 1 || rest[0] < '1' || rest[0] > '0' + count) return 0;
  return rest[0] - '0';
}

}  // namespace

std::optional<int> ShopPacks::GemPackGems(int pack) {
  if (pack >= 1 && pack <= kGemPacks) return kGemPackGems[static_cast<size_t>(pack - 1)];
  if (pack == kMarketGemPack) return kMarketGems;
  return std::nullopt;
}

std::optional<RewardBundle> ShopPacks::PiecePack(int pack) {
  if (pack < 1 || pack > kPiecePacks) return std::nullopt;
  const PiecePackValues& values = kPiecePackValues[static_cast<size_t>(pack - 1)];
  RewardBundle reward;
  reward.gem = values.gem;
  // Every kind gets the same amount: pack 2 gives 100 gems and 20 pieces of each.
  reward.pieces.fill(values.piecesEach);
  return reward;
}

ShopPacks::Product ShopPacks::ForProduct(std::string_view id) {
  if (id == kMarketGemPackProduct) return {Grant::GemPack, kMarketGemPack};
  if (const int pack = PackNumber(id, "gem_pack_", kGemPacks)) return {Grant::GemPack, pack};
  if (const int pack = PackNumber(id, "piece_pack_", kPiecePacks)) return {Grant::PiecePack, pack};
  if (id == kSpecialPackageProduct) return {Grant::SpecialPackage, 0};
  if (id == kGemPassProduct) return {Grant::GemPass, 0};
  if (id == kNoAdsProduct) return {Grant::NoAds, 0};
  return {};
}

std::string ShopPacks::GemPackProduct(int pack) {
  return pack == kMarketGemPack ? kMarketGemPackProduct : "gem_pack_" + std::to_string(pack);
}

std::string ShopPacks::PiecePackProduct(int pack) { return "piece_pack_" + std::to_string(pack); }

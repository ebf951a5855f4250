#include "data/Constants.h"

#include "platform/core/GameObject.h"

#include <cmath>
#include <limits>

#include "platform/sys/Clock.h"
#include "platform/sys/TextFormat.h"

std::string Constants::FormatNum(int64_t num) { return TextFormat::Grouped(num, ','); }

std::string Constants::FormatTimes(int64_t num) {
  // Appended rather than "x" + text: GCC 12 reports a false overlap in that operator+.
  std::string text = "x";
  text += FormatNum(num);
  return text;
}

int Constants::ToInt(float num) {
  if (std::isnan(num)) return 0;
  // Compare in double: the int limits are not all exact floats.
  const double truncated = std::trunc(static_cast<double>(num));
  if (truncated >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (truncated <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(truncated);
}

double Constants::ConvertToUnixTime(const DateTime& time) {
  static const int64_t kEpoch2000Millis = DateTime{}.ToEpochMillisAsUtc();
  return static_cast<double>(time.ToEpochMillisAsUtc() - kEpoch2000Millis) / 1000.0;
}

std::vector<int> Constants::GetIncreaseIntList(int max) {
  std::vector<int> list;
  if (max <= 0) return list;
  list.reserve(static_cast<size_t>(max));
  for (int i = 0; i < max; ++i) list.push_back(i);
  return list;
}

RandomStream& Constants::ShuffleRng() {
  // The clock is the virtual one in headless runs, so even an unseeded run repeats.
  static RandomStream rng(static_cast<uint64_t>(Clock::NowMillis()));
  return rng;
}

void Constants::SeedShuffle(uint64_t seed) { ShuffleRng().Seed(seed); }

void Constants::SetLayerRecursively(GameObject* obj, int newLayer) {
  if (obj == nullptr) return;
  obj->layer = newLayer;
  for (Transform* child : obj->transform()->children()) SetLayerRecursively(child->gameObject(), newLayer);
}

#pragma once
// The values every subsystem reads: preference-store keys, the built-in dataset texts,
// timings and base values, the chapter carousel's names and star thresholds, and helpers
// for numbers, dates and lists. Set once and never changed.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sys/DateTime.h"
#include "platform/sys/Random.h"

class GameObject;

class Constants {
 public:
  // Preference-store keys; each text equals its own name.
  static constexpr const char* PP_PLAYER_DATA = "PP_PLAYER_DATA";
  static constexpr const char* PP_SKIP_REVIVE_COUNT = "PP_SKIP_REVIVE_COUNT";
  static constexpr const char* PP_SKIP_SM_COUNT = "PP_SKIP_SM_COUNT";
  static constexpr const char* PP_INGAME_GOLD = "PP_INGAME_GOLD";
  static constexpr const char* PP_INGAME_GEM = "PP_INGAME_GEM";
  static constexpr const char* PP_SILVER_CHEST_TIME = "PP_SILVER_CHEST_TIME";
  static constexpr const char* PP_GOLDEN_CHEST_TIME = "PP_GOLDEN_CHEST_TIME";
  static constexpr const char* PP_FREE_GOLD_TIME = "PP_FREE_GOLD_TIME";
  static constexpr const char* PP_FREE_PIECE_TIME = "PP_FREE_PIECE_TIME";
  static constexpr const char* PP_DONE_TUT = "PP_DONE_TUT";
  static constexpr const char* PP_USE_GACHA_OLD = "PP_USE_GACHA_OLD";
  static constexpr const char* PP_DAILY_QUEST_FINISHED = "PP_DAILY_QUEST_FINISHED";
  static constexpr const char* PP_LOCAL_VERSION = "PP_LOCAL_VERSION";
  // The dataset copies.
  static constexpr const char* PP_DATA_EQUIP = "PP_DATA_EQUIP";
  static constexpr const char* PP_DATA_LEVEL = "PP_DATA_LEVEL";
  static constexpr const char* PP_DATA_ENEMY = "PP_DATA_ENEMY";
  static constexpr const char* PP_DATA_BOSS = "PP_DATA_BOSS";
  static constexpr const char* PP_DATA_GACHA_MUL = "PP_DATA_GACHA_MUL";
  static constexpr const char* PP_DATA_DAILY_QUEST = "PP_DATA_DAILY_QUEST";
  static constexpr const char* PP_DATA_DAILY_REWARD = "PP_DATA_DAILY_REWARD";
  static constexpr const char* PP_DATA_SM_MUL = "PP_DATA_SM_MUL";
  static constexpr const char* PP_DATA_EQUIP_MUL = "PP_DATA_EQUIP_MUL";
  static constexpr const char* PP_DATA_MINI_BOSS = "PP_DATA_MINI_BOSS";
  static constexpr const char* PP_MANA_SKILL_PRICE = "PP_MANA_SKILL_PRICE";
  static constexpr const char* PP_OTHER_CONFIG = "PP_OTHER_CONFIG";
  static constexpr const char* PP_CHEST_PRICE = "PP_CHEST_PRICE";
  static constexpr const char* PP_USER_CLASS_MUL = "PP_USER_CLASS_MUL";
  static constexpr const char* PP_SKILLS_MUL = "PP_SKILLS_MUL";

  // The built-in dataset texts (embedded from data/texts at build time).
  static const std::string_view STR_DATA_EQUIP;
  static const std::string_view STR_DATA_LEVEL;
  static const std::string_view STR_DATA_ENEMY;
  static const std::string_view STR_DATA_BOSS;
  static const std::string_view STR_DATA_GACHA_MUL;
  static const std::string_view STR_DATA_DAILY_QUEST;
  static const std::string_view STR_DATA_DAILY_REWARD;
  static const std::string_view STR_DATA_SM_MUL;
  static const std::string_view STR_DATA_EQUIP_MUL;
  static const std::string_view STR_DATA_MINI_BOSS;
  static const std::string_view STR_MANA_SKILL_PRICE;
  static const std::string_view STR_OTHER_CONFIG;
  static const std::string_view STR_CHEST_PRICE;
  static const std::string_view STR_USER_CLASS_MUL;
  static const std::string_view STR_SKILLS_MUL;

  // Timings (seconds) and base values.
  static constexpr int STARTER_PACK_SALE_TIME = 259200;
  static constexpr int BASE_HP = 500;
  static constexpr float BASE_FIRERATE = 0.f;
  static constexpr int BASE_DAMAGE = 50;
  static constexpr int FREE_GOLD_TIME = 120;
  static constexpr int PIGGY_BANK_TIME = 172800;
  static constexpr int SILVER_CHEST_TIME = 86400;
  static constexpr int GOLDEN_CHEST_TIME = 432000;
  static constexpr int FREE_PIECE_TIME = 180;
  static constexpr int FREE_SPIN_TIME = 300;
  static constexpr int STAMINA_TIME = 60;
  static constexpr int PiggyBankBot = 600;
  static constexpr int PiggyBankTop = 1000;

  // The chapter carousel, one entry per chapter.
  static constexpr std::array<std::string_view, 3> CHAPTER_NAME{"KING OF SPARTA", "LEGEND OF FOREST", "COMING SOON"};
  static constexpr std::array<int, 3> Star_Can_Get{60, 75, 75};
  static constexpr std::array<int, 3> Star_To_Unlock{0, 50, 110};

  // Rarity colours (Common to SuperRare) of item names, rarity words and stat lines, as the
  // hex the colour tags take.
  static constexpr std::array<std::string_view, 5> RankColor{"ffffff", "41ff00", "00a2ff", "cf3cff", "ff952d"};

  // Digits grouped in threes with a comma, whatever the machine's locale: 1234567 -> "1,234,567".
  static std::string FormatNum(int64_t num);
  // A counter's "x1,200".
  static std::string FormatTimes(int64_t num);
  // Truncation toward zero (2.9 -> 2, -2.9 -> -2); saturates at the int range, NaN gives 0.
  static int ToInt(float num);
  static float ToFloat(int num) { return static_cast<float>(num); }
  // Seconds from 2000-01-01 00:00:00 to `time`, on its fields as they are (no zone conversion).
  static double ConvertToUnixTime(const DateTime& time);
  // 0, 1, ..., max - 1; empty for max <= 0.
  static std::vector<int> GetIncreaseIntList(int max);
  // Puts an object and all its descendants on a drawing layer, depth first; null does nothing.
  static void SetLayerRecursively(GameObject* obj, int newLayer);

  // In-place shuffle with the class's own generator: while n > 1, k = next in [0, n),
  // n = n - 1, swap entries k and n. Every order is equally likely.
  template <class List>
  static void Shuffle(List& list) {
    RandomStream& rng = ShuffleRng();
    for (size_t n = list.size(); n > 1; --n) {
      const auto k = static_cast<size_t>(rng.Range(0, static_cast<int>(n)));
      using std::swap;
      swap(list[k], list[n - 1]);
    }
  }

  // Reseeds the shuffle generator; the app calls it with the run's seed (--seed) so that a
  // seeded run shuffles the same way every time. Without it the generator is seeded from
  // the clock when first used.
  static void SeedShuffle(uint64_t seed);

 private:
  static RandomStream& ShuffleRng();
};

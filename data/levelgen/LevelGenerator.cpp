/*
 * Turns the checkpoint plans of LevelTable into levels and those into JSON text. Generate runs
 * Build, where one Composer draws each checkpoint until Covers accepts it, then Format writes the
 * text and LevelRules parses and checks it. The random choices all come from the Composer's single
 * DrawStream, so the number and order of draws are part of the result: a draw added, dropped or
 * moved changes what follows it. When Build or the check fails, the caller gets an empty result
 * and a message in error.
 */
#include "data/levelgen/LevelGenerator.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string_view>
#include <utility>

#include "data/levelgen/LevelRules.h"
#include "data/levelgen/LevelTable.h"
#include "platform/sys/TextFormat.h"

namespace {

// Spelled out here (splitmix64 and plain rejection) so that the text does not depend on any
// standard library's distributions.
class DrawStream {
 public:
  explicit DrawStream(uint64_t seed) : state_(seed) {}
  // The state moves on by an odd constant, so it passes through all 2^64 values before repeating;
  // the mixing works on a copy and never feeds back into the state.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // [lo, hi]
  int Between(int lo, int hi) {
    // A range of one value takes no draw, so narrowing a kind from levels 4 to 5 down to level 4
    // alone shifts the draws that follow.
    if (hi <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
    // Values from the largest multiple of span upward are drawn again, since a plain remainder
    // would slightly favour low results. With a span of 7 that rejects just the top two values.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t v = Next();
    while (v >= limit) v = Next();
    return lo + static_cast<int>(v % span);
  }
  // Fisher-Yates from the back: slot n - 1 swaps with one of the first n entries, itself included,
  // and is then settled. Four entries take three picks; an empty or single-entry list takes none.
  template <class T>
  void Shuffle(std::vector<T>& list) {
    for (size_t n = list.size(); n > 1; --n) {
      const size_t k = static_cast<size_t>(Between(0, static_cast<int>(n) - 1));
      std::swap(list[k], list[n - 1]);
    }
  }

 private:
  uint64_t state_;
};

// Weight sets per number of delay choices; each adds up to 1.
const std::vector<std::vector<float>>& WeightSets(size_t choices) {
  static const std::vector<std::vector<std::vector<float>>> sets{
      {},
      {{1.f}},
      {{0.5f, 0.5f}, {0.6f, 0.4f}, {0.4f, 0.6f}, {0.7f, 0.3f}, {0.3f, 0.7f}, {0.8f, 0.2f}, {0.2f, 0.8f}},
      {{0.4f, 0.3f, 0.3f}, {0.3f, 0.4f, 0.3f}, {0.3f, 0.3f, 0.4f}, {0.5f, 0.3f, 0.2f}, {0.2f, 0.3f, 0.5f},
       {0.6f, 0.2f, 0.2f}, {0.2f, 0.4f, 0.4f}},
      {{0.25f, 0.25f, 0.25f, 0.25f}, {0.4f, 0.2f, 0.2f, 0.2f}, {0.1f, 0.2f, 0.3f, 0.4f}, {0.3f, 0.3f, 0.2f, 0.2f}},
  };
  // The cap means that more than four choices would still get sets of four weights. SoldierWave
  // asks for one to four; entry 0 has no set to pick from.
  return sets[std::min(choices, sets.size() - 1)];
}

class Composer {
 public:
  explicit Composer(uint64_t seed) : draw_(seed) {}

  DataLevelNew Checkpoint(const LevelCheckpointPlan& plan) {
    DataLevelNew cp;
    cp.id = "cp" + std::to_string(plan.number);
    cp.star.type = plan.star;
    cp.star.qty.assign(plan.thresholds.begin(), plan.thresholds.end());
    for (int s = 1; s <= plan.stages; ++s) {
      // A fixed stage is taken whole and uses no draws.
      if (auto fixed = LevelTable::FixedStage(plan.number, s)) {
        cp.stage.push_back(*fixed);
      } else {
        cp.stage.push_back(Stage(plan, s));
      }
    }
    return cp;
  }

 private:
  DataLevelStageNew Stage(const LevelCheckpointPlan& plan, int s) {
    DataLevelStageNew stage;
    stage.id = "stage" + std::to_string(s);
    const bool last = s == plan.stages;

    for (const auto& drop : plan.equipDrops) {
      if (drop.stage != s) continue;
      std::vector<ItemDropData> items;
      for (const auto& id : drop.ids) items.push_back({id, 1.f});
      stage.drop = std::move(items);
    }
    stage.piece = std::make_shared<PieceDropData>();
    // The last stage gives its pieces for certain, but a checkpoint with a single stage stays at
    // 0.25. CheckDrops in the rules repeats this formula, so both must change together.
    stage.piece->prob = (last && plan.stages > 1) ? 1.f : 0.25f;
    stage.piece->quan = plan.piecesPerDrop;
    for (const auto& drop : plan.skillDrops) {
      if (drop.stage != s) continue;
      stage.skill = std::make_shared<SkilldropData>();
      stage.skill->type = drop.type;
      stage.skill->prob = drop.prob;
    }

    const int soldiers = plan.soldiersPerStage[static_cast<size_t>(s - 1)];
    // Splits near the middle and keeps at least two soldiers for each wave: 25 gives 12 plus -2 to
    // 2, so 10 to 14 first and 15 to 11 after. The stage needs at least 4 soldiers, because clamp
    // is undefined when its low bound exceeds its high one.
    const int first = std::clamp(soldiers / 2 + draw_.Between(-2, 2), 2, soldiers - 2);
    // Applied to the second soldier wave below. The rules find that wave through kOddWeightsWave,
    // so the constant has to name the same one.
    const bool odd = plan.number == LevelTable::kOddWeightsCheckpoint && s == LevelTable::kOddWeightsStage;
    stage.wave.push_back(SoldierWave(plan, first, false));
    stage.wave.push_back(SoldierWave(plan, soldiers - first, odd));

    const std::string boss = plan.BossId();
    // The boss becomes the third wave here. The rules expect three waves for a miniboss but two
    // for "b1", so a stage ending with "b1" has to be a fixed one.
    if (last && !boss.empty()) {
      DataLevelWaveNew wave;
      wave.time.push_back({LevelTable::kBossDelay, 1.f});
      wave.enemies.push_back({boss, 1, 1});
      stage.wave.push_back(std::move(wave));
    }
    return stage;
  }

  DataLevelWaveNew SoldierWave(const LevelCheckpointPlan& plan, int count, bool oddWeights) {
    DataLevelWaveNew wave;

    // Delay choices: all of them, weighed 0.4 each, for the one odd wave; otherwise one to
    // three (four where the checkpoint has four) with a weight set that adds up to 1.
    std::vector<float> delays = plan.delays;
    // Runs for the odd wave too, although its result is unused there: the shuffle still takes
    // draws, so moving it into the other branch would change the text from that wave on.
    draw_.Shuffle(delays);
    if (oddWeights) {
      for (float delay : plan.delays) wave.time.push_back({delay, LevelTable::kOddWeight});
    } else {
      const int most = std::min<int>(static_cast<int>(delays.size()), delays.size() >= 4 ? 4 : 3);
      const size_t choices = static_cast<size_t>(draw_.Between(1, most));
      const auto& sets = WeightSets(choices);
      const auto& weights = sets[static_cast<size_t>(draw_.Between(0, static_cast<int>(sets.size()) - 1))];
      for (size_t i = 0; i < choices; ++i) wave.time.push_back({delays[i], weights[i]});
    }

    // Group sizes: g groups of 1 to 12 adding up to count.
    const int fewest = std::max(LevelTable::kMinGroupsPerWave, (count + LevelTable::kMaxGroupSize - 1) / LevelTable::kMaxGroupSize);
    const int most = std::min(LevelTable::kMaxGroupsPerWave, count);
    // Enough groups to hold everyone: 19 soldiers at 12 a group need (19 + 11) / 12 = 2. Between
    // never returns less than its low bound, so the loop below has room for all of them and ends.
    const int groups = draw_.Between(fewest, most);
    std::vector<int> sizes(static_cast<size_t>(groups), 1);
    for (int left = count - groups; left > 0;) {
      const size_t g = static_cast<size_t>(draw_.Between(0, groups - 1));
      // A pick that lands on a full group uses up a draw and places nobody.
      if (sizes[g] < LevelTable::kMaxGroupSize) {
        ++sizes[g];
        --left;
      }
    }

    // Kinds without repeats while the checkpoint has enough of them.
    std::vector<LevelCheckpointPlan::Kind> kinds = plan.SoldierKinds();
    draw_.Shuffle(kinds);
    for (int g = 0; g < groups; ++g) {
      // When groups outnumber kinds the list starts over: five groups from three kinds take 0, 1,
      // 2, 0, 1. The level is drawn per group, so a returning kind may differ in level. The plan
      // needs at least one soldier kind.
      const auto& kind = kinds[static_cast<size_t>(g) % kinds.size()];
      const int level = draw_.Between(kind.minLevel, kind.maxLevel);
      wave.enemies.push_back({kind.id, level, sizes[static_cast<size_t>(g)]});
    }
    return wave;
  }

  DrawStream draw_;
};

// Every kind, level and delay of the plan appears somewhere in the checkpoint.
bool Covers(const DataLevelNew& cp, const LevelCheckpointPlan& plan) {
  std::set<std::pair<std::string, int>> kinds;
  std::set<float> delays;
  for (const auto& stage : cp.stage) {
    for (const auto& wave : stage.wave) {
      // Boss waves count as well, so the boss delay can be covered without a soldier wave using
      // it.
      for (const auto& t : wave.time) delays.insert(t.second);
      for (const auto& group : wave.enemies) kinds.insert({group.id, group.level});
    }
  }
  for (const auto& kind : plan.kinds) {
    for (int level = kind.minLevel; level <= kind.maxLevel; ++level) {
      if (!kinds.count({kind.id, level})) return false;
    }
  }
  for (float delay : plan.delays) {
    if (!delays.count(delay)) return false;
  }
  return true;
}

// Appends pieces in turn (also keeps GCC 12's -Wrestrict quiet about "text" + string).
void Put(std::string& out, std::initializer_list<std::string_view> parts) {
  // The views may point into temporaries such as the result of std::to_string, which live until
  // the calling statement ends; append copies them before that.
  for (std::string_view part : parts) out.append(part);
}

std::string Num(float value) { return TextFormat::Float(value); }

}  // namespace

// The stream runs on through rejected attempts, so the number of tries for one checkpoint also
// shapes the ones after it. Checkpoint 6, for example, has to show three kinds at two levels each,
// six pairs, within four waves. If one checkpoint fails all its attempts, the finished ones are
// dropped too. On success error is left untouched.
std::vector<DataLevelNew> LevelGenerator::Build(std::string* error, uint64_t seed) {
  Composer composer(seed);
  std::vector<DataLevelNew> levels;
  for (const LevelCheckpointPlan& plan : LevelTable::Checkpoints()) {
    constexpr int kAttempts = 1000;
    bool covered = false;
    for (int attempt = 0; attempt < kAttempts && !covered; ++attempt) {
      DataLevelNew cp = composer.Checkpoint(plan);
      covered = Covers(cp, plan);
      if (covered) levels.push_back(std::move(cp));
    }
    if (!covered) {
      if (error != nullptr) *error = "checkpoint " + std::to_string(plan.number) + ": no draw covers every kind, level and delay";
      return {};
    }
  }
  return levels;
}

// Ids are written without JSON escaping, so they must hold no quotes, backslashes or control
// characters. An unset drop, piece or skill is left out, not written as null.
std::string LevelGenerator::Format(const std::vector<DataLevelNew>& levels) {
  std::string out = "[\n";
  for (size_t c = 0; c < levels.size(); ++c) {
    const DataLevelNew& cp = levels[c];
    Put(out, {"{\"id\":\"", cp.id, "\",\"star\":{\"type\":", std::to_string(static_cast<int>(cp.star.type)),
              ",\"qty\":["});
    for (size_t i = 0; i < cp.star.qty.size(); ++i) Put(out, {i ? "," : "", std::to_string(cp.star.qty[i])});
    Put(out, {"]},\"stage\":[\n"});
    for (size_t s = 0; s < cp.stage.size(); ++s) {
      const DataLevelStageNew& stage = cp.stage[s];
      Put(out, {" {\"id\":\"", stage.id, "\""});
      if (stage.drop) {
        Put(out, {",\"drop\":["});
        for (size_t i = 0; i < stage.drop->size(); ++i) {
          const ItemDropData& item = (*stage.drop)[i];
          Put(out, {i ? "," : "", "{\"eqid\":\"", item.eqid, "\",\"chance\":", Num(item.chance), "}"});
        }
        Put(out, {"]"});
      }
      if (stage.piece) {
        Put(out, {",\"piece\":{\"prob\":", Num(stage.piece->prob), ",\"quan\":", std::to_string(stage.piece->quan), "}"});
      }
      if (stage.skill) {
        Put(out, {",\"skill\":{\"type\":", std::to_string(static_cast<int>(stage.skill->type)), ",\"prob\":",
                  Num(stage.skill->prob), "}"});
      }
      Put(out, {",\"wave\":[\n"});
      for (size_t w = 0; w < stage.wave.size(); ++w) {
        const DataLevelWaveNew& wave = stage.wave[w];
        Put(out, {"  {\"time\":["});
        for (size_t i = 0; i < wave.time.size(); ++i) {
          Put(out, {i ? "," : "", "{\"second\":", Num(wave.time[i].second), ",\"prob\":", Num(wave.time[i].prob), "}"});
        }
        Put(out, {"],\"enemies\":["});
        for (size_t i = 0; i < wave.enemies.size(); ++i) {
          const DataLevelWaveEnemyNew& group = wave.enemies[i];
          Put(out, {i ? "," : "", "{\"id\":\"", group.id, "\",\"level\":", std::to_string(group.level),
                    ",\"quan\":", std::to_string(group.quan), "}"});
        }
        Put(out, {"]}", w + 1 < stage.wave.size() ? ",\n" : "\n"});
      }
      Put(out, {" ]}", s + 1 < cp.stage.size() ? ",\n" : "\n"});
    }
    Put(out, {"]}", c + 1 < levels.size() ? ",\n" : "\n"});
  }
  out += "]\n";
  return out;
}

std::string LevelGenerator::Generate(std::string* error, uint64_t seed) {
  const std::vector<DataLevelNew> levels = Build(error, seed);
  if (levels.empty()) return {};
  std::string text = Format(levels);
  // Checks the text and not the levels, so a slip in Format, or a number that changes when written
  // and parsed again, is caught as well.
  const std::vector<std::string> problems = LevelRules::Check(text);
  if (!problems.empty()) {
    if (error != nullptr) *error = "generated text breaks a rule: " + problems.front();
    return {};
  }
  return text;
}

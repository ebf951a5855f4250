/*
 * Compares levels with the plans of LevelTable and collects a message for each mismatch it finds.
 * The text form of Check parses first, and both forms end in a Checker that serves a single call.
 * Run pairs levels with plans by position; CheckCheckpoint walks the stages, passes drops, boss
 * waves and soldier waves to their own checks, and afterwards compares the kinds and delays used
 * with those the plan asks for. Checking goes on after a mismatch, except where a wrong count
 * would upset the indexing.
 */
#include "data/levelgen/LevelRules.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "data/DatasetValidator.h"
#include "data/levelgen/LevelTable.h"
#include "platform/io/JsonRecord.h"

namespace {

// An absolute tolerance: a sum such as 0.4 + 0.3 + 0.3 may miss 1 by a rounding error, while a
// real difference such as 0.25 against 0.3 is far larger than 0.0001.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-4f; }

std::string Cp(int c) { return "checkpoint " + std::to_string(c); }
std::string St(int c, int s) { return Cp(c) + ", stage " + std::to_string(s); }
std::string Wv(int c, int s, int w) { return St(c, s) + ", wave " + std::to_string(w); }

// Order counts: the same delays or groups listed in another order make a different wave. The sizes
// are compared first so that one index can serve both lists.
bool SameWave(const DataLevelWaveNew& a, const DataLevelWaveNew& b) {
  if (a.time.size() != b.time.size() || a.enemies.size() != b.enemies.size()) return false;
  for (size_t i = 0; i < a.time.size(); ++i) {
    if (!Near(a.time[i].second, b.time[i].second) || !Near(a.time[i].prob, b.time[i].prob)) return false;
  }
  for (size_t i = 0; i < a.enemies.size(); ++i) {
    const auto& x = a.enemies[i];
    const auto& y = b.enemies[i];
    if (x.id != y.id || x.level != y.level || x.quan != y.quan) return false;
  }
  return true;
}

bool SameStage(const DataLevelStageNew& a, const DataLevelStageNew& b) {
  if (a.id != b.id || a.wave.size() != b.wave.size()) return false;
  for (size_t i = 0; i < a.wave.size(); ++i) {
    if (!SameWave(a.wave[i], b.wave[i])) return false;
  }
  if (a.drop.has_value() != b.drop.has_value()) return false;
  if (a.drop) {
    if (a.drop->size() != b.drop->size()) return false;
    for (size_t i = 0; i < a.drop->size(); ++i) {
      if ((*a.drop)[i].eqid != (*b.drop)[i].eqid || !Near((*a.drop)[i].chance, (*b.drop)[i].chance)) return false;
    }
  }
  // The negations reduce each pointer to set or unset. Past this line both sides agree, so the
  // next two can test a alone and still read through b.
  if (!a.piece != !b.piece || !a.skill != !b.skill) return false;
  if (a.piece && (!Near(a.piece->prob, b.piece->prob) || a.piece->quan != b.piece->quan)) return false;
  if (a.skill && (a.skill->type != b.skill->type || !Near(a.skill->prob, b.skill->prob))) return false;
  return true;
}

class Checker {
 public:
  std::vector<std::string> problems;

  void Fail(std::string what) { problems.push_back(std::move(what)); }

  void Run(const std::vector<DataLevelNew>& levels) {
    // A broken dataset rule is noted, and the comparison with the table still runs.
    if (auto broken = DatasetValidator::CheckLevels(levels)) Fail("dataset rule: " + *broken);
    const auto& plans = LevelTable::Checkpoints();
    // Levels and plans share one index below, so a differing count ends the run here.
    if (levels.size() != plans.size()) {
      Fail("holds " + std::to_string(levels.size()) + " checkpoints instead of " + std::to_string(plans.size()));
      return;
    }
    int stages = 0;
    int waves = 0;
    for (size_t i = 0; i < plans.size(); ++i) {
      CheckCheckpoint(levels[i], plans[i]);
      stages += static_cast<int>(levels[i].stage.size());
      for (const auto& stage : levels[i].stage) waves += static_cast<int>(stage.wave.size());
    }
    if (stages != LevelTable::kTotalStages) Fail("holds " + std::to_string(stages) + " stages in all");
    if (waves != LevelTable::kTotalWaves) Fail("holds " + std::to_string(waves) + " waves in all");
  }

 private:
  void CheckCheckpoint(const DataLevelNew& cp, const LevelCheckpointPlan& plan) {
    const int c = plan.number;
    if (cp.id != "cp" + std::to_string(c)) Fail(Cp(c) + ": id \"" + cp.id + "\"");
    if (cp.star.type != plan.star) Fail(Cp(c) + ": star condition type");
    if (cp.star.qty != std::vector<int>(plan.thresholds.begin(), plan.thresholds.end())) {
      Fail(Cp(c) + ": star thresholds");
    }
    // The loop below indexes cp.stage up to the planned count, so it can only run when the two are
    // equal.
    if (static_cast<int>(cp.stage.size()) != plan.stages) {
      Fail(Cp(c) + ": " + std::to_string(cp.stage.size()) + " stages instead of " + std::to_string(plan.stages));
      return;
    }

    int waveCount = 0;
    std::set<std::pair<std::string, int>> usedKinds;
    std::set<float> usedDelays;
    const std::string boss = plan.BossId();
    const std::vector<LevelCheckpointPlan::Kind> soldiers = plan.SoldierKinds();

    for (int s = 1; s <= plan.stages; ++s) {
      const DataLevelStageNew& stage = cp.stage[static_cast<size_t>(s - 1)];
      // Counted before the stage can be skipped, so the checkpoint's total includes stages with a
      // wrong number of waves.
      waveCount += static_cast<int>(stage.wave.size());
      if (stage.id != "stage" + std::to_string(s)) Fail(St(c, s) + ": id \"" + stage.id + "\"");
      CheckDrops(stage, plan, s);

      // A matching fixed stage still goes through the general checks below, so it has to agree
      // with its own plan too.
      if (auto fixed = LevelTable::FixedStage(c, s); fixed && !SameStage(stage, *fixed)) {
        Fail(St(c, s) + " differs from the stage given in full");
      }

      const bool last = s == plan.stages;
      const bool endsWithBoss = last && !boss.empty();
      // A miniboss follows two soldier waves, "b1" follows one: checkpoint 5 ends with three
      // waves, checkpoint 20 with two.
      const int expectedWaves = endsWithBoss ? (boss == "b1" ? 2 : 3) : 2;
      // A skipped stage adds nothing to the used kinds and delays, so one wrong wave count can
      // also bring "never uses" messages at the end of the checkpoint.
      if (static_cast<int>(stage.wave.size()) != expectedWaves) {
        Fail(St(c, s) + ": " + std::to_string(stage.wave.size()) + " waves instead of " + std::to_string(expectedWaves));
        continue;
      }

      int soldierCount = 0;
      for (int w = 1; w <= expectedWaves; ++w) {
        const DataLevelWaveNew& wave = stage.wave[static_cast<size_t>(w - 1)];
        // Boss waves add their delay too, so a plan with a boss must list the boss delay among its
        // choices, as checkpoints 5, 10, 15 and 20 do with 1.
        for (const auto& t : wave.time) usedDelays.insert(t.second);
        if (endsWithBoss && w == expectedWaves) {
          CheckBossWave(wave, boss, c, s, w);
          // Entered whatever the wave really held, so a wrong boss is reported by CheckBossWave
          // and not a second time as a kind never used.
          usedKinds.insert({boss, 1});
          continue;
        }
        soldierCount += CheckSoldierWave(wave, plan, soldiers, c, s, w, usedKinds);
      }
      // The boss is left out of the count: the last stage of checkpoint 20 has four groups of 3,
      // which makes the 12 in its plan.
      if (soldierCount != plan.soldiersPerStage[static_cast<size_t>(s - 1)]) {
        Fail(St(c, s) + ": " + std::to_string(soldierCount) + " soldiers instead of " +
             std::to_string(plan.soldiersPerStage[static_cast<size_t>(s - 1)]));
      }
    }
    if (waveCount != plan.waves) Fail(Cp(c) + ": " + std::to_string(waveCount) + " waves instead of " + std::to_string(plan.waves));

    for (const auto& kind : plan.kinds) {
      for (int level = kind.minLevel; level <= kind.maxLevel; ++level) {
        if (!usedKinds.count({kind.id, level})) Fail(Cp(c) + ": never uses " + kind.id + " at level " + std::to_string(level));
      }
    }
    // These lookups compare floats exactly, without Near. That works because the table's delays
    // are whole numbers, which a float holds without rounding.
    for (float delay : plan.delays) {
      if (!usedDelays.count(delay)) Fail(Cp(c) + ": never uses the delay " + std::to_string(delay));
    }
    for (float delay : usedDelays) {
      if (std::find(plan.delays.begin(), plan.delays.end(), delay) == plan.delays.end()) {
        Fail(Cp(c) + ": uses the delay " + std::to_string(delay) + ", which is not among its choices");
      }
    }
  }

  void CheckDrops(const DataLevelStageNew& stage, const LevelCheckpointPlan& plan, int s) {
    const int c = plan.number;
    const bool last = s == plan.stages;
    // The same formula as in Composer::Stage of the generator; changing one alone makes every
    // generated text that it affects fail here.
    const float pieceProb = (last && plan.stages > 1) ? 1.f : 0.25f;
    if (!stage.piece || !Near(stage.piece->prob, pieceProb) || stage.piece->quan != plan.piecesPerDrop) {
      Fail(St(c, s) + ": piece drop");
    }

    // The last entry for the stage wins, as it does in the generator. No entry means that the
    // stage must have no equipment drop at all; otherwise the ids must match in order.
    const LevelCheckpointPlan::EquipDrop* equip = nullptr;
    for (const auto& drop : plan.equipDrops) {
      if (drop.stage == s) equip = &drop;
    }
    if (equip == nullptr) {
      if (stage.drop) Fail(St(c, s) + ": has an equipment drop");
    } else if (!stage.drop || stage.drop->size() != equip->ids.size()) {
      Fail(St(c, s) + ": equipment drops");
    } else {
      for (size_t i = 0; i < equip->ids.size(); ++i) {
        if ((*stage.drop)[i].eqid != equip->ids[i] || !Near((*stage.drop)[i].chance, 1.f)) {
          Fail(St(c, s) + ": equipment drop " + std::to_string(i + 1));
        }
      }
    }

    const LevelCheckpointPlan::SkillDrop* skill = nullptr;
    for (const auto& drop : plan.skillDrops) {
      if (drop.stage == s) skill = &drop;
    }
    if (skill == nullptr) {
      if (stage.skill) Fail(St(c, s) + ": has a mana-skill drop");
    } else if (!stage.skill || stage.skill->type != skill->type || !Near(stage.skill->prob, skill->prob)) {
      Fail(St(c, s) + ": mana-skill drop");
    }
  }

  void CheckBossWave(const DataLevelWaveNew& wave, const std::string& boss, int c, int s, int w) {
    // The size test comes first, so enemies[0] is read only when there is exactly one group; the
    // time test below works the same way.
    if (wave.enemies.size() != 1 || wave.enemies[0].id != boss || wave.enemies[0].level != 1 ||
        wave.enemies[0].quan != 1) {
      Fail(Wv(c, s, w) + ": must hold one " + boss + " of level 1");
    }
    if (wave.time.size() != 1 || !Near(wave.time[0].second, LevelTable::kBossDelay) || !Near(wave.time[0].prob, 1.f)) {
      Fail(Wv(c, s, w) + ": must have the single delay choice 1 s");
    }
  }

  // Returns the soldiers in the wave and records each kind and level in used. Groups that break a
  // rule are included in both, so the stage total reflects what the wave really holds.
  int CheckSoldierWave(const DataLevelWaveNew& wave, const LevelCheckpointPlan& plan,
                       const std::vector<LevelCheckpointPlan::Kind>& soldiers, int c, int s, int w,
                       std::set<std::pair<std::string, int>>& used) {
    const int groups = static_cast<int>(wave.enemies.size());
    if (groups < LevelTable::kMinGroupsPerWave || groups > LevelTable::kMaxGroupsPerWave) {
      Fail(Wv(c, s, w) + ": " + std::to_string(groups) + " groups");
    }
    int count = 0;
    for (const auto& group : wave.enemies) {
      if (group.quan < 1 || group.quan > LevelTable::kMaxGroupSize) {
        Fail(Wv(c, s, w) + ": a group of " + std::to_string(group.quan));
      }
      const auto kind = std::find_if(soldiers.begin(), soldiers.end(), [&](const auto& k) { return k.id == group.id; });
      if (kind == soldiers.end()) {
        Fail(Wv(c, s, w) + ": \"" + group.id + "\" is not a soldier of this checkpoint");
      } else if (group.level < kind->minLevel || group.level > kind->maxLevel) {
        Fail(Wv(c, s, w) + ": " + group.id + " at level " + std::to_string(group.level));
      }
      used.insert({group.id, group.level});
      count += group.quan;
    }

    float total = 0.f;
    for (const auto& t : wave.time) {
      if (t.second < 0.f || t.second > LevelTable::kMaxDelay) Fail(Wv(c, s, w) + ": delay out of 0 to 4 s");
      if (t.prob <= 0.f) Fail(Wv(c, s, w) + ": a weight that is not positive");
      total += t.prob;
    }
    // The set keeps one of each delay, so it ends up smaller than the list when a delay repeats.
    std::set<float> distinct;
    for (const auto& t : wave.time) distinct.insert(t.second);
    if (distinct.size() != wave.time.size()) Fail(Wv(c, s, w) + ": a delay listed twice");

    const bool odd = c == LevelTable::kOddWeightsCheckpoint && s == LevelTable::kOddWeightsStage &&
                     w == LevelTable::kOddWeightsWave;
    // The odd wave is exempt from the sum rule: three choices at 0.4 each would add up to 1.2.
    if (odd) {
      // With the test for repeats above and the one for foreign delays in CheckCheckpoint, an
      // equal count means that each choice is listed exactly once.
      bool ok = wave.time.size() == plan.delays.size();
      for (const auto& t : wave.time) ok = ok && Near(t.prob, LevelTable::kOddWeight);
      if (!ok) Fail(Wv(c, s, w) + ": must weigh every delay choice 0.4");
    } else if (!Near(total, 1.f)) {
      Fail(Wv(c, s, w) + ": weights add up to " + std::to_string(total));
    }
    return count;
  }
};

}  // namespace

std::vector<std::string> LevelRules::Check(std::string_view text) {
  std::vector<DataLevelNew> levels;
  std::string error;
  // Without levels there is nothing to compare, so the parse error is the only problem returned.
  if (!JsonRecord::Parse(text, levels, &error)) return {"does not parse: " + error};
  return Check(levels);
}

std::vector<std::string> LevelRules::Check(const std::vector<DataLevelNew>& levels) {
  Checker checker;
  checker.Run(levels);
  return checker.problems;
}

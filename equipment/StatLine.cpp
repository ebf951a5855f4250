/*
 * Turns an item's stats into rich-text lines and hands them to GamePlayResource for display. Lines
 * uses the definition to decide which stats get a line, while most numbers come from the item's
 * own methods. The gain for the next level is found by evaluating those same methods on a copy
 * that is one level higher.
 */
#include "equipment/StatLine.h"

#include <charconv>

#include "data/Constants.h"
#include "services/GamePlayResource.h"

namespace {
std::string Bonus(int gain) { return "<color=#41ff00> (+" + std::to_string(gain) + ")</color>"; }

std::string SkillLine(SkillType type, int chance) {
  const std::string n = std::to_string(chance);
  switch (type) {
    case SkillType::firerate: return "- Attack speed +" + n + "%";
    case SkillType::bounce: return "- " + n + "% chance to perform bouncing attack";
    case SkillType::double_: return "- " + n + "% chance to shoot 2 times";
    case SkillType::multi: return "- " + n + "% chance to launch triple shots";
    case SkillType::lightning:
    case SkillType::fire:
    case SkillType::freeze: return "- " + n + "% chance to summon " + std::string(SkillTypeName(type)) + " attack";
    case SkillType::None: break;
  }
  return {};
}
}  // namespace

std::string StatLine::Shortest(float value) {
  char buffer[32];
  // to_chars writes no terminating zero, so the string's length comes from result.ptr. Without a
  // precision it picks the fewest digits that read back as the same float, and 32 bytes hold any
  // such result.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::vector<StatLineText> StatLine::Lines(const ItemInventory& item, const ItemInventoryBase* def, bool showBonus,
                                          bool showRarity) {
  if (def == nullptr) def = item.Data();
  std::vector<StatLineText> lines;
  if (def == nullptr) return lines;
  // The next level's preview, on a copy (the item is a plain value); at the cap there is
  // nothing to preview.
  ItemInventory next = item;
  if (next.Level < GamePlayResource::GetMaxLevelByRank(next.Rarity))
    next.Level += 1;
  else
    showBonus = false;
  const float attack = item.Attack();

  if (showRarity) {
    const auto r = static_cast<size_t>(item.Rarity);
    // A rarity beyond the colour table falls back to white instead of reading past its end.
    const std::string_view colour = r < Constants::RankColor.size() ? Constants::RankColor[r] : "ffffff";
    lines.push_back({"- Rarity: <color=#" + std::string(colour) + ">" + std::string(RarityName(item.Rarity)) + "</color>",
                     false});
  }
  if (def->BaseDamage > 0.f) {
    if (item.Category == Category::Weapon) {
      const int now = Constants::ToInt(attack);
      // Both levels are made whole numbers before subtracting, so the value shown plus the gain
      // equals the value shown after the upgrade.
      lines.push_back({"- Attack +" + std::to_string(now) + (showBonus ? Bonus(Constants::ToInt(next.Attack()) - now) : "")});
    } else {
      // On other kinds BaseDamage is a fraction: 0.25 reads as "+25%". It comes straight from the
      // definition, so it has no level gain.
      lines.push_back({"- Attack +" + std::to_string(Constants::ToInt(def->BaseDamage * 100.f)) + "%"});
    }
  }
  if (def->BaseDefense > 0) {
    const int now = item.Defense();
    lines.push_back({"- Defense +" + std::to_string(now) + (showBonus ? Bonus(next.Defense() - now) : "")});
  }
  if (def->BaseFirerate > 0.f) lines.push_back({"- Attack speed +" + Shortest(item.Firerate())});
  if (def->BaseCritical > 0.f)
    lines.push_back({"- Add " + std::to_string(Constants::ToInt(item.Critical() * 100.f)) + "% appear skill"});
  // The chance is a fraction too, scaled to percent before it goes into the sentence for this
  // skill.
  if (item.SkillType != SkillType::None) lines.push_back({SkillLine(item.SkillType, Constants::ToInt(item.SkillChance() * 100.f))});
  return lines;
}

void StatLine::UpdateStats(Transform* container, const ItemInventory& item, const ItemInventoryBase* def,
                           const GameObject* lineTemplate, float secondsBetween, bool showBonus, bool showRarity) {
  GamePlayResource::Instance()->UpdateStats(container, Lines(item, def, showBonus, showRarity), lineTemplate,
                                            secondsBetween);
}

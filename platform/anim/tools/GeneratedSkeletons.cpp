/*
 * Runs each build function on a fresh SkeletonBuilder named after its skeleton, then lays out the
 * resulting JSON as text. A throw from one build ends the whole run, so the caller gets a full
 * list or none.
 */
#include "platform/anim/tools/GeneratedSkeletons.h"

#include "platform/anim/tools/JsonLayout.h"
#include "platform/anim/tools/SkeletonBuilder.h"

const std::vector<std::string>& SoldierKinds() {
  static const std::vector<std::string> kinds = {"spear", "cross",    "bow",    "sword", "bomb", "lance",
                                                 "minion", "skeleton", "flower", "mage",  "ninja"};
  return kinds;
}

std::vector<GeneratedSkeleton> GenerateAllSkeletons() {
  std::vector<GeneratedSkeleton> out;
  auto add = [&](const std::string& name, auto build) {
    SkeletonBuilder b(name);
    build(b);
    out.push_back({name, JsonLayout::Write(b.ToJson())});
  };
  add("hero", [](SkeletonBuilder& b) { BuildHero(b); });
  // The same string names the skeleton and picks its build, so a kind added to the list must be
  // one BuildSoldier can build.
  for (const std::string& kind : SoldierKinds()) add(kind, [&](SkeletonBuilder& b) { BuildSoldier(b, kind); });
  for (const char* id : {"mb1", "mb2", "mb3"}) add(id, [&](SkeletonBuilder& b) { BuildMiniboss(b, id); });
  add("boss", [](SkeletonBuilder& b) { BuildBoss(b); });
  add("boss_shield", [](SkeletonBuilder& b) { BuildBossShield(b); });
  add("chest", [](SkeletonBuilder& b) { BuildChest(b); });
  return out;
}

#pragma once
// Every skeleton of the game (the characters and the shop's chest), built from the
// descriptions in this folder.
#include <string>
#include <vector>

class SkeletonBuilder;

struct GeneratedSkeleton {
  std::string name;  // file assets/skeletons/<name>.json
  std::string text;
};

std::vector<GeneratedSkeleton> GenerateAllSkeletons();

// The soldier kinds that have a template (the value names of the enemy type).
const std::vector<std::string>& SoldierKinds();

void BuildHero(SkeletonBuilder& b);
void BuildSoldier(SkeletonBuilder& b, const std::string& kind);
void BuildMiniboss(SkeletonBuilder& b, const std::string& id);
void BuildBoss(SkeletonBuilder& b);
void BuildBossShield(SkeletonBuilder& b);
void BuildChest(SkeletonBuilder& b);

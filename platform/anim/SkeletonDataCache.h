#pragma once
// Skeleton files by name ("hero" is assets/skeletons/hero.json), loaded once and shared.
// A missing or broken file is logged once and gives null from then on.
#include <memory>
#include <string>
#include <string_view>

class SkeletonData;

class SkeletonDataCache {
 public:
  static std::shared_ptr<const SkeletonData> Get(std::string_view name);
  // Names are letters, digits, '_' and '-' only: nothing can reach outside the folder.
  static bool IsValidName(std::string_view name);
  static std::string PathFor(std::string_view name);
  // Puts data under a name (tests and tools), replacing a loaded file.
  static void Put(std::string name, std::shared_ptr<const SkeletonData> data);
  static void Clear();
};

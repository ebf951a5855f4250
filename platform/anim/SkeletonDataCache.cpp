/*
 * Finds skeleton data by name in a process-wide map, and on a first request checks the name, reads
 * the file and parses it. The result is stored even when it is null, so a bad name or file is not
 * tried again until Clear or a Put under that name.
 */
#include "platform/anim/SkeletonDataCache.h"

#include <map>

#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonJson.h"
#include "platform/io/Assets.h"
#include "platform/sys/Log.h"

namespace {
std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> c;
  return c;
}
}  // namespace

bool SkeletonDataCache::IsValidName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string SkeletonDataCache::PathFor(std::string_view name) { return "skeletons/" + std::string(name) + ".json"; }

std::shared_ptr<const SkeletonData> SkeletonDataCache::Get(std::string_view name) {
  auto& cache = Cache();
  // Comes before the name check, so names given to Put need not pass it.
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<const SkeletonData> data;
  if (!IsValidName(name)) {
    Log::Error(Log::Line("Skeleton name '", name, "' is not a valid name"));
  } else if (auto text = Assets::ReadText(PathFor(name))) {
    data = SkeletonJson::Parse(*text, PathFor(name));
  } else {
    Log::Error(Log::Line("Skeleton '", name, "' has no file ", PathFor(name)));
  }
  cache.emplace(std::string(name), data);
  return data;
}

void SkeletonDataCache::Put(std::string name, std::shared_ptr<const SkeletonData> data) {
  Cache()[std::move(name)] = std::move(data);
}

// Drops only the cache's references; data still held by a skeleton lives on, and the next Get
// loads a fresh copy.
void SkeletonDataCache::Clear() { Cache().clear(); }

#pragma once
// The frame loop's lists of live behaviours: components that are enabled on active objects
// receive Start (once), Update, FixedUpdate and LateUpdate. Lists change while they are being
// walked; removals leave holes that are compacted after each pass.
#include <functional>
#include <vector>

class Component;

class ComponentDriver {
 public:
  static void Add(Component* c);
  static void Remove(Component* c);
  static void RunPendingStarts();
  static void RunFixedUpdate();
  static void RunUpdate();
  static void RunLateUpdate();
  // Every live behaviour, in the order they became live.
  static void ForEachLive(const std::function<void(Component*)>& fn);
  static size_t LiveCount();
  static void Clear();

 private:
  static void Compact();
};

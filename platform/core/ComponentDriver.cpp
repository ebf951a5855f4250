/*
 * Keeps the live components in one list and walks it for each frame callback. A component stores
 * its own index, so removal nulls its entry directly; the list is closed up only when no walk is
 * running, because walks go by index. Start has its own queue of ids, and the update passes skip a
 * component until it has been started.
 */
#include "platform/core/ComponentDriver.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/ObjectRegistry.h"

namespace {
std::vector<Component*> g_live;
std::vector<ObjectId> g_pendingStart;
size_t g_holes = 0;
int g_walking = 0;  // nesting of passes over g_live; compaction waits for the outermost
}  // namespace

void ComponentDriver::Add(Component* c) {
  if (c->behaviourSlot_ >= 0) return;
  c->behaviourSlot_ = static_cast<int>(g_live.size());
  g_live.push_back(c);
  if (!c->started_) g_pendingStart.push_back(c->id());
}

void ComponentDriver::Remove(Component* c) {
  if (c->behaviourSlot_ < 0) return;
  g_live[static_cast<size_t>(c->behaviourSlot_)] = nullptr;
  c->behaviourSlot_ = -1;
  ++g_holes;
  if (g_walking == 0) Compact();
}

void ComponentDriver::Compact() {
  if (g_holes == 0) return;
  size_t w = 0;
  // Survivors slide down in order and get new slots: [A, hole, B] becomes [A, B] and B's slot goes
  // from 2 to 1.
  for (size_t r = 0; r < g_live.size(); ++r) {
    if (Component* c = g_live[r]) {
      c->behaviourSlot_ = static_cast<int>(w);
      g_live[w++] = c;
    }
  }
  g_live.resize(w);
  g_holes = 0;
}

void ComponentDriver::RunPendingStarts() {
  // Starts may enable more components; those start in the same pass.
  for (size_t i = 0; i < g_pendingStart.size(); ++i) {
    auto* c = static_cast<Component*>(ObjectRegistry::Resolve(g_pendingStart[i]));
    // A component that left and came back before its Start is queued twice; started_ drops the
    // second entry. One without a slot is not live now and is queued again by its next Add.
    if (c == nullptr || c->started_ || c->behaviourSlot_ < 0) continue;
    // Set before the call, so a component that leaves and rejoins the list inside its own Start is
    // not queued again.
    c->started_ = true;
    c->Start();
  }
  g_pendingStart.clear();
}

namespace {
template <class Fn>
void Walk(Fn fn) {
  ++g_walking;
  const size_t n = g_live.size();  // components that go live during the pass wait a frame
  for (size_t i = 0; i < n; ++i) {
    // Read by index at each step, since a callback may null a later entry or make the vector grow.
    Component* c = g_live[i];
    if (c != nullptr && c->enabled()) fn(c);
  }
  --g_walking;
}
}  // namespace

void ComponentDriver::RunFixedUpdate() {
  Walk([](Component* c) {
    if (c->started_) c->FixedUpdate();
  });
  if (g_walking == 0) Compact();
}

void ComponentDriver::RunUpdate() {
  Walk([](Component* c) {
    if (c->started_) c->Update();
  });
  if (g_walking == 0) Compact();
}

void ComponentDriver::RunLateUpdate() {
  Walk([](Component* c) {
    if (c->started_) c->LateUpdate();
  });
  if (g_walking == 0) Compact();
}

void ComponentDriver::ForEachLive(const std::function<void(Component*)>& fn) {
  Walk(fn);
  if (g_walking == 0) Compact();
}

size_t ComponentDriver::LiveCount() { return g_live.size() - g_holes; }

void ComponentDriver::Clear() {
  for (Component* c : g_live)
    if (c) c->behaviourSlot_ = -1;
  g_live.clear();
  g_pendingStart.clear();
  g_holes = 0;
}

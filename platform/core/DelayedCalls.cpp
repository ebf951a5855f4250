/*
 * Stores calls in one list and runs the due ones from Update, in list order. Running, killing or
 * losing the owner only marks an entry dead; Compact takes dead entries out once no Update is
 * walking the list. Indexes thus hold during the walk while callbacks schedule or kill calls.
 */
#include "platform/core/DelayedCalls.h"

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/ObjectRegistry.h"
#include "platform/core/Time.h"

namespace {
struct Call {
  uint64_t id;
  ObjectId owner;
  // Separates a call made without an owner, which Update never drops, from one whose owner no
  // longer resolves.
  bool hasOwner;
  double due;
  TimeMode mode;
  long long madeInFrame;
  std::function<void()> fn;
  std::string tag;
  bool dead = false;
};

struct CallState {
  std::vector<Call> calls;
  // Ids start at 1, so an empty handle (id 0) matches no call.
  uint64_t nextId = 1;
  size_t dead = 0;
  bool updating = false;
};

CallState& S() {
  static CallState s;
  return s;
}

// Unscaled calls follow real time itself, so a call that fell due while the game was away
// (or during a stall) runs on the first frame back, as a real-time wait does.
double Now(TimeMode mode) { return mode == TimeMode::Scaled ? Time::time() : Time::realtimeSinceStartup(); }

// The early return keeps the dead count exact, which PendingCount and Compact rely on. Clearing fn
// releases what the callback captured without waiting for Compact.
void Bury(Call& c) {
  if (c.dead) return;
  c.dead = true;
  c.fn = nullptr;
  ++S().dead;
}

void Compact() {
  CallState& s = S();
  if (s.updating || s.dead == 0) return;
  size_t w = 0;
  for (size_t r = 0; r < s.calls.size(); ++r) {
    if (!s.calls[r].dead) {
      if (w != r) s.calls[w] = std::move(s.calls[r]);
      ++w;
    }
  }
  s.calls.resize(w);
  s.dead = 0;
}
}  // namespace

DelayedCallHandle DelayedCalls::After(const Object* owner, double seconds, std::function<void()> fn, TimeMode mode,
                                      std::string id) {
  CallState& s = S();
  // The due time is fixed here on the clock of the chosen mode; a negative delay counts as 0.
  Call c{s.nextId++, owner ? owner->id() : ObjectId{}, owner != nullptr, Now(mode) + (seconds > 0 ? seconds : 0),
         mode, Time::frameCount(), std::move(fn), std::move(id)};
  s.calls.push_back(std::move(c));
  return {s.calls.back().id};
}

void DelayedCalls::Kill(DelayedCallHandle handle) {
  for (Call& c : S().calls)
    if (c.id == handle.id) Bury(c);
  Compact();
}

int DelayedCalls::KillById(std::string_view id) {
  int n = 0;
  for (Call& c : S().calls) {
    if (!c.dead && c.tag == id) {
      Bury(c);
      ++n;
    }
  }
  Compact();
  return n;
}

int DelayedCalls::KillByOwner(const Object* owner) {
  if (owner == nullptr) return 0;
  int n = 0;
  for (Call& c : S().calls) {
    if (!c.dead && c.hasOwner && c.owner == owner->id()) {
      Bury(c);
      ++n;
    }
  }
  Compact();
  return n;
}

bool DelayedCalls::IsPending(DelayedCallHandle handle) {
  for (const Call& c : S().calls)
    if (c.id == handle.id) return !c.dead;
  // Not in the list: the call has been compacted away, or the handle is empty.
  return false;
}

size_t DelayedCalls::PendingCount() { return S().calls.size() - S().dead; }

void DelayedCalls::Update() {
  CallState& s = S();
  const long long frame = Time::frameCount();
  const double scaled = Time::time();
  const double unscaled = Time::realtimeSinceStartup();
  s.updating = true;
  // Calls scheduled by a callback land at n or beyond and wait for a later Update.
  const size_t n = s.calls.size();
  for (size_t i = 0; i < n; ++i) {
    Call& c = s.calls[i];
    if (c.dead) continue;
    if (c.hasOwner && ObjectRegistry::Resolve(c.owner) == nullptr) {
      Bury(c);
      continue;
    }
    // Made in frame 12, a call runs in frame 13 at the earliest, whatever its delay.
    if (c.madeInFrame >= frame) continue;
    if ((c.mode == TimeMode::Scaled ? scaled : unscaled) < c.due) continue;
    // Moved out first because Bury clears c.fn; c must not be used after the call below.
    std::function<void()> fn = std::move(c.fn);
    Bury(c);  // before the call: it may schedule more (the vector may grow and move)
    if (fn) fn();
  }
  s.updating = false;
  Compact();
}

void DelayedCalls::Clear() {
  CallState& s = S();
  s.calls.clear();
  s.dead = 0;
}

/*
 * Runs value tweens and sequences from one shared state: a list that owns the top-level tweens and
 * a map from ids to their data. Handles hold just the id and look the data up on each call. Update
 * adds the frame's delta to a tween's elapsed time and hands the result to Apply, which works out
 * delay and loop; ApplyLoop then sets the value or, for a sequence, calls Apply on the children.
 * Ending a tween marks it dead, and Compact frees it afterwards.
 */
#include "platform/core/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/ObjectRegistry.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/sys/Log.h"

namespace {
struct TweenData;

struct SequenceEntry {
  float at = 0;
  std::unique_ptr<TweenData> tween;  // or a callback
  std::function<void()> callback;
  // Keeps a callback from running again at each later step of the same pass.
  bool fired = false;
};

// The data behind a handle. A value tween works through capture and apply; a sequence leaves those
// empty and uses entries.
struct TweenData {
  uint64_t id = 0;
  ObjectId owner;
  // Tells a tween made without an owner, which runs on, from one whose owner is gone, which Update
  // kills.
  bool hasOwner = false;
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  TimeMode mode = TimeMode::Unscaled;
  std::string tag;
  std::function<void()> onStart, onUpdate, onComplete, onKill;
  std::function<void()> capture;      // reads the start value
  std::function<void(float)> apply;   // eased progress 0..1
  bool isSequence = false;
  std::vector<SequenceEntry> entries;
  float appendAt = 0;     // where the next Append goes
  float lastAppendAt = 0; // where a Join goes
  double elapsed = 0;     // since the tween began, delay included
  // Update passes over a tween in the frame that made it: one made in frame 10 first advances in
  // frame 11.
  long long madeInFrame = 0;
  int lastLoop = 0;
  bool started = false, paused = false, dead = false, nested = false;

  float LoopLength() const {
    if (!isSequence) return duration;
    float end = 0;
    for (const SequenceEntry& e : entries) end = std::max(end, e.at + (e.tween ? e.tween->TotalLength() : 0.0f));
    return end;
  }
  // The delay counts once, not per loop: delay 0.5, duration 1 and 3 loops give 3.5. Endless loops
  // count as one pass, so that the length stays finite.
  float TotalLength() const {
    const int n = loops < 0 ? 1 : std::max(1, loops);
    return delay + LoopLength() * static_cast<float>(n);
  }
};

struct TweenState {
  std::vector<std::unique_ptr<TweenData>> top;
  // Holds nested tweens too. Moving a tween into a sequence moves its unique_ptr, not the data, so
  // these pointers stay good.
  std::unordered_map<uint64_t, TweenData*> byId;
  uint64_t nextId = 1;
  bool updating = false;
};

TweenState& S() {
  static TweenState s;
  return s;
}

TweenData* Find(uint64_t id) {
  auto it = S().byId.find(id);
  // A dead tween can stay in the map until the next compaction, but its handles must already act
  // as ended.
  return it == S().byId.end() || it->second->dead ? nullptr : it->second;
}

TweenData* Make(const Object* owner) {
  auto t = std::make_unique<TweenData>();
  t->id = S().nextId++;
  if (owner != nullptr) {
    t->owner = owner->id();
    t->hasOwner = true;
  }
  t->madeInFrame = Time::frameCount();
  TweenData* raw = t.get();
  S().byId[raw->id] = raw;
  S().top.push_back(std::move(t));
  return raw;
}

void Forget(TweenData* t) {
  S().byId.erase(t->id);
  // Nested tweens are freed along with the entries that own them, so their ids have to leave the
  // map as well.
  for (SequenceEntry& e : t->entries)
    if (e.tween) Forget(e.tween.get());
}

void Apply(TweenData* t, double position);

// Puts a (non-sequence or sequence) tween at `position` seconds into one loop.
void ApplyLoop(TweenData* t, float local, bool forward) {
  if (!t->isSequence) {
    if (!t->apply) return;
    // A duration of 0 goes straight to the end value.
    const float raw = t->duration > 0 ? std::clamp(local / t->duration, 0.0f, 1.0f) : 1.0f;
    // Going backward, the progress is mirrored before easing, so the value retraces its path: a
    // quarter of the way back it is eased at 0.75.
    t->apply(EaseValue(t->ease, forward ? raw : 1.0f - raw));
    return;
  }
  for (SequenceEntry& e : t->entries) {
    if (e.tween) {
      const float childLocal = local - e.at;
      // A child past its end is held there, so a long frame that jumps over it still leaves its
      // final value. With a child of length 0.5 placed at 1, sequence time 2 gives it 0.5.
      if (childLocal >= 0) Apply(e.tween.get(), std::min(childLocal, e.tween->TotalLength()));
    } else if (!e.fired && local >= e.at) {
      // Set before the call, so a callback that completes its own sequence does not fire itself
      // again.
      e.fired = true;
      if (e.callback) e.callback();
    }
  }
}

// The start value is read once, when the delay is over, not when the tween is made. Later loops
// reuse it and so begin from the same value.
void Start(TweenData* t) {
  if (t->started) return;
  t->started = true;
  if (t->capture) t->capture();
  if (t->onStart) t->onStart();
}

// Positions a tween `position` seconds after it began (its delay included).
void Apply(TweenData* t, double position) {
  const double afterDelay = position - t->delay;
  // Nothing runs during the delay, not even onUpdate.
  if (afterDelay < 0) return;
  Start(t);
  const float loopLength = t->LoopLength();
  int loop = 0;
  float local = static_cast<float>(afterDelay);
  // Without a length there is nothing to divide by, so such a tween stays in loop 0.
  if (loopLength > 0) {
    loop = static_cast<int>(std::floor(afterDelay / loopLength));
    // At the very end the division gives one loop too many: length 2, 3 loops and position 6 give
    // loop 3, which is put back to loop 2 at its end. Earlier, position 5 gives loop 2 with 1
    // second into it.
    if (t->loops >= 0 && loop >= std::max(1, t->loops)) {
      loop = std::max(1, t->loops) - 1;
      local = loopLength;
    } else {
      local = static_cast<float>(afterDelay - static_cast<double>(loop) * loopLength);
    }
  }
  if (t->isSequence && loop > 0 && local < loopLength) {
    // A new pass of the sequence: its callbacks fire again.
    if (t->lastLoop != loop) {
      t->lastLoop = loop;
      for (SequenceEntry& e : t->entries) e.fired = false;
    }
  }
  // Loops count from 0, so under Yoyo the odd ones run backward, and a value tween with 2 loops
  // ends at progress 0.
  const bool forward = t->loopType == LoopType::Restart || loop % 2 == 0;
  ApplyLoop(t, local, forward);
  if (t->onUpdate) t->onUpdate();
}

void KillData(TweenData* t, bool complete) {
  if (t->dead) return;
  if (complete) {
    Apply(t, t->TotalLength());
    if (t->onComplete) t->onComplete();
  }
  // Set before onKill, so a Kill from inside that callback returns at once.
  t->dead = true;
  if (t->onKill) t->onKill();
}

void Compact() {
  TweenState& s = S();
  // Update walks the list by index and compacts when it is done; closing gaps during the walk
  // would shift tweens past its position.
  if (s.updating) return;
  auto& top = s.top;
  size_t w = 0;
  for (size_t r = 0; r < top.size(); ++r) {
    if (top[r] && !top[r]->dead && !top[r]->nested) {
      // With no gap so far this moves a slot onto itself, which leaves a unique_ptr unchanged.
      top[w++] = std::move(top[r]);
    } else if (top[r] && top[r]->dead) {
      // Must happen while the data still exists; the slot is overwritten or cut off afterwards.
      Forget(top[r].get());
    }
  }
  top.resize(w);
}
}  // namespace

// ---- Tween handle ----

bool Tween::IsActive() const { return Find(id_) != nullptr; }
bool Tween::IsPlaying() const {
  TweenData* t = Find(id_);
  return t != nullptr && !t->paused;
}
Tween& Tween::SetEase(Ease ease) {
  if (TweenData* t = Find(id_)) t->ease = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (TweenData* t = Find(id_)) t->delay = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenData* t = Find(id_)) {
    // Asking for 0 loops gives one pass.
    t->loops = loops == 0 ? 1 : loops;
    t->loopType = type;
  }
  return *this;
}
Tween& Tween::SetUpdate(TimeMode mode) {
  if (TweenData* t = Find(id_)) t->mode = mode;
  return *this;
}
Tween& Tween::SetId(std::string id) {
  if (TweenData* t = Find(id_)) t->tag = std::move(id);
  return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
  if (TweenData* t = Find(id_)) t->onStart = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (TweenData* t = Find(id_)) t->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (TweenData* t = Find(id_)) t->onComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
  if (TweenData* t = Find(id_)) t->onKill = std::move(fn);
  return *this;
}
void Tween::Pause() {
  if (TweenData* t = Find(id_)) t->paused = true;
}
void Tween::Play() {
  if (TweenData* t = Find(id_)) t->paused = false;
}
void Tween::Kill(bool complete) {
  if (TweenData* t = Find(id_)) {
    if (t->nested) return;  // a tween inside a sequence lives and dies with it
    KillData(t, complete);
    Compact();
  }
}
void Tween::Complete() { Kill(true); }
float Tween::Duration() const {
  TweenData* t = Find(id_);
  return t != nullptr ? t->LoopLength() : 0.0f;
}

// ---- Sequence ----

namespace {
// Moves a top-level tween's data out of the list for a sequence to own. From then on Update no
// longer sees the child, and the sequence's clock alone positions it.
std::unique_ptr<TweenData> TakeForSequence(TweenData* seq, uint64_t childId) {
  TweenData* child = Find(childId);
  // An ended tween, the sequence itself and a tween that already sits in a sequence are refused,
  // and the caller then adds nothing.
  if (child == nullptr || child == seq || child->nested) return nullptr;
  auto& top = S().top;
  for (auto& slot : top) {
    if (slot.get() == child) {
      child->nested = true;
      child->hasOwner = false;  // the sequence's owner decides
      return std::move(slot);   // the empty slot is dropped at the next compaction
    }
  }
  return nullptr;
}
}  // namespace

Sequence& Sequence::Append(Tween tween) {
  TweenData* seq = Find(id_);
  if (seq == nullptr) return *this;
  if (auto child = TakeForSequence(seq, tween.id())) {
    // Measured here, before the child is moved away. Set its delay, duration and loops before
    // appending: a later change does not shift what follows.
    const float length = child->TotalLength();
    seq->lastAppendAt = seq->appendAt;
    seq->entries.push_back({seq->appendAt, std::move(child), {}, false});
    seq->appendAt += length;
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Leaves lastAppendAt alone, so a Join after an interval still starts with the last appended
  // tween.
  if (TweenData* seq = Find(id_)) seq->appendAt += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  // A callback takes no time, so the next Append starts at the same moment.
  if (TweenData* seq = Find(id_)) seq->entries.push_back({seq->appendAt, nullptr, std::move(fn), false});
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  TweenData* seq = Find(id_);
  if (seq == nullptr) return *this;
  if (auto child = TakeForSequence(seq, tween.id())) {
    const float end = seq->lastAppendAt + child->TotalLength();
    seq->entries.push_back({seq->lastAppendAt, std::move(child), {}, false});
    // A longer joined tween pushes the next Append back: after an Append of 1 second at 0, joining
    // one of 2 seconds makes this 2. A shorter one changes nothing.
    seq->appendAt = std::max(seq->appendAt, end);
  }
  return *this;
}

Sequence& Sequence::Insert(float at, Tween tween) {
  TweenData* seq = Find(id_);
  if (seq == nullptr) return *this;
  if (auto child = TakeForSequence(seq, tween.id())) {
    const float end = at + child->TotalLength();
    seq->entries.push_back({at, std::move(child), {}, false});
    // May move the next Append back, but not lastAppendAt, so a later Join still lines up with the
    // last Append.
    seq->appendAt = std::max(seq->appendAt, end);
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  if (TweenData* seq = Find(id_)) seq->entries.push_back({at, nullptr, std::move(fn), false});
  return *this;
}

// ---- Tweens ----

namespace {
// Common builder of the value tweens. The start value is shared because capture writes it and
// apply reads it later, each through its own copy of the pointer; without a getter it stays at V's
// default.
template <class V>
Tween MakeValue(const Object* owner, std::function<V()> get, std::function<void(V)> set, V to, float duration,
                V (*lerp)(V, V, float)) {
  TweenData* t = Make(owner);
  t->duration = std::max(0.0f, duration);
  auto from = std::make_shared<V>();
  t->capture = [from, get] {
    if (get) *from = get();
  };
  t->apply = [from, set, to, lerp](float e) {
    if (set) set(lerp(*from, to, e));
  };
  return Tween(t->id);
}

// Does not clamp, so an eased progress above 1 goes past the target.
float LerpF(float a, float b, float t) { return a + (b - a) * t; }
Vec2 LerpV(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
Color LerpC(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// Transform tweens check their target each step: it may be destroyed mid-tween.
template <class V>
Tween TransformTween(Transform* tr, std::function<V(Transform*)> get, std::function<void(Transform*, V)> set, V to,
                     float duration, V (*lerp)(V, V, float)) {
  // The transform is also the owner, so Update kills the tween once it is gone. A tween inside a
  // sequence has given up its owner, and there this reference is what guards each step.
  Ref<Transform> ref(tr);
  return MakeValue<V>(
      tr, [ref, get]() { return ref ? get(ref.Get()) : V{}; },
      [ref, set](V v) {
        if (ref) set(ref.Get(), v);
      },
      to, duration, lerp);
}
}  // namespace

Tween Tweens::To(const Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration) {
  return MakeValue<float>(owner, std::move(get), std::move(set), to, duration, &LerpF);
}
Tween Tweens::To(const Object* owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                 float duration) {
  return MakeValue<Vec2>(owner, std::move(get), std::move(set), to, duration, &LerpV);
}
Tween Tweens::To(const Object* owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                 float duration) {
  return MakeValue<Color>(owner, std::move(get), std::move(set), to, duration, &LerpC);
}

Tween Tweens::Move(Transform* t, Vec2 to, float duration) {
  return TransformTween<Vec2>(
      t, [](Transform* x) { return x->position(); }, [](Transform* x, Vec2 v) { x->SetPosition(v); }, to, duration,
      &LerpV);
}
// Reads y afresh at each step, so a MoveX and a MoveY can run on one transform together. The other
// single-axis moves work the same way.
Tween Tweens::MoveX(Transform* t, float x, float duration) {
  return TransformTween<float>(
      t, [](Transform* tr) { return tr->position().x; },
      [](Transform* tr, float v) { tr->SetPosition({v, tr->position().y}); }, x, duration, &LerpF);
}
Tween Tweens::MoveY(Transform* t, float y, float duration) {
  return TransformTween<float>(
      t, [](Transform* tr) { return tr->position().y; },
      [](Transform* tr, float v) { tr->SetPosition({tr->position().x, v}); }, y, duration, &LerpF);
}
Tween Tweens::LocalMove(Transform* t, Vec2 to, float duration) {
  return TransformTween<Vec2>(
      t, [](Transform* x) { return x->localPosition(); }, [](Transform* x, Vec2 v) { x->SetLocalPosition(v); }, to,
      duration, &LerpV);
}
Tween Tweens::LocalMoveX(Transform* t, float x, float duration) {
  return TransformTween<float>(
      t, [](Transform* tr) { return tr->localPosition().x; },
      [](Transform* tr, float v) { tr->SetLocalPosition({v, tr->localPosition().y}); }, x, duration, &LerpF);
}
Tween Tweens::LocalMoveY(Transform* t, float y, float duration) {
  return TransformTween<float>(
      t, [](Transform* tr) { return tr->localPosition().y; },
      [](Transform* tr, float v) { tr->SetLocalPosition({tr->localPosition().x, v}); }, y, duration, &LerpF);
}
Tween Tweens::Scale(Transform* t, Vec2 to, float duration) {
  return TransformTween<Vec2>(
      t, [](Transform* x) { return x->localScale(); }, [](Transform* x, Vec2 v) { x->SetLocalScale(v); }, to,
      duration, &LerpV);
}
Tween Tweens::Scale(Transform* t, float to, float duration) { return Scale(t, Vec2{to, to}, duration); }
// Treats degrees as plain numbers and does not seek the shorter way: from 350 to 10 it turns back
// through 180.
Tween Tweens::Rotate(Transform* t, float degrees, float duration) {
  return TransformTween<float>(
      t, [](Transform* x) { return x->rotation(); }, [](Transform* x, float v) { x->SetRotation(v); }, degrees,
      duration, &LerpF);
}
Tween Tweens::LocalRotate(Transform* t, float degrees, float duration) {
  return TransformTween<float>(
      t, [](Transform* x) { return x->localRotation(); }, [](Transform* x, float v) { x->SetLocalRotation(v); },
      degrees, duration, &LerpF);
}

// Fill the sequence before a later frame's Update reaches it: while empty it has length 0 and,
// without a delay or endless loops, ends at its first step.
Sequence Tweens::NewSequence(const Object* owner) {
  TweenData* t = Make(owner);
  t->isSequence = true;
  t->ease = Ease::Linear;
  return Sequence(t->id);
}

int Tweens::KillByOwner(const Object* owner, bool complete) {
  if (owner == nullptr) return 0;
  int n = 0;
  const ObjectId id = owner->id();
  // The size is read anew each round and the data reached by index, since a callback may make
  // tweens and so reallocate the list.
  for (size_t i = 0; i < S().top.size(); ++i) {
    TweenData* t = S().top[i].get();
    if (t != nullptr && !t->dead && !t->nested && t->hasOwner && t->owner == id) {
      KillData(t, complete);
      ++n;
    }
  }
  Compact();
  return n;
}

// Matches the tag given by SetId, not the numeric id; tweens that share a tag are killed together.
int Tweens::KillById(std::string_view id, bool complete) {
  int n = 0;
  for (size_t i = 0; i < S().top.size(); ++i) {
    TweenData* t = S().top[i].get();
    if (t != nullptr && !t->dead && !t->nested && t->tag == id) {
      KillData(t, complete);
      ++n;
    }
  }
  Compact();
  return n;
}

// Paused tweens count, and a sequence counts as one whatever it holds.
size_t Tweens::ActiveCount() {
  size_t n = 0;
  for (auto& t : S().top)
    if (t && !t->dead && !t->nested) ++n;
  return n;
}

void Tweens::Update() {
  TweenState& s = S();
  const long long frame = Time::frameCount();
  s.updating = true;
  // Fixed up front: tweens made by callbacks during the walk land behind this point and wait for a
  // later frame.
  const size_t n = s.top.size();
  for (size_t i = 0; i < n; ++i) {
    TweenData* t = s.top[i].get();
    if (t == nullptr || t->dead || t->nested || t->paused || t->madeInFrame >= frame) continue;
    if (t->hasOwner && ObjectRegistry::Resolve(t->owner) == nullptr) {
      // Checked before the step, so no value is applied for a destroyed owner; onKill runs,
      // onComplete does not.
      KillData(t, false);
      continue;
    }
    t->elapsed += t->mode == TimeMode::Scaled ? Time::deltaTime() : Time::unscaledDeltaTime();
    const bool finite = t->loops >= 0;
    const double total = t->TotalLength();
    const bool ended = finite && t->elapsed >= total;
    // The last step lands exactly on the total, however far the frame's delta went beyond it.
    Apply(t, ended ? total : t->elapsed);
    // A callback inside Apply may have killed the tween already; without this test onKill would
    // run twice.
    if (ended && !t->dead) {
      t->dead = true;
      if (t->onComplete) t->onComplete();
      if (t->onKill) t->onKill();
    }
  }
  s.updating = false;
  Compact();
}

// Drops all tweens without running onKill. Ids go on from where they were, so an old handle cannot
// match a tween made later.
void Tweens::Clear() {
  S().top.clear();
  S().byId.clear();
}

/*
 * Collects a skeleton described in world coordinates of its setup pose and writes it as JSON in
 * which bones and attachments are local to their bone. Bones come first, parents before children,
 * then the slots on them, then the skin entries in those slots; a name used too early or twice
 * throws. Animations are filled separately through AnimBuilder, which turns keys into JSON as they
 * are given and checks their times. ToJson puts the parts together at the end and checks there
 * that the events fired by animations were declared.
 */
#include "platform/anim/tools/SkeletonBuilder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

using nlohmann::ordered_json;

namespace {
constexpr double kPi = 3.14159265358979323846;

// Brings an angle into the range above -180 up to and including 180, so a local rotation takes the
// short way round: 270 becomes -90, and -180 becomes 180.
double Normalize(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

const char* EaseName(Ease e) {
  switch (e) {
    case Ease::Stepped: return "stepped";
    case Ease::Smooth: return "smooth";
    case Ease::Linear: break;
  }
  return "linear";
}

ordered_json Pt(V p) { return ordered_json::array({Round4(p.x), Round4(p.y)}); }

// Reports a mistake in a skeleton's description. Being noreturn, it lets Find and SlotBone end
// without a return value after their search fails.
[[noreturn]] void Fault(const std::string& what) { throw std::logic_error(what); }
}  // namespace

// Four decimals keep tiny floating-point differences out of the generated files. The test on zero
// also catches negative zero: -0.00001 rounds to -0.0, which would be printed with its sign.
double Round4(double v) {
  const double r = std::round(v * 10000.0) / 10000.0;
  return r == 0 ? 0.0 : r;
}

// Angles are in degrees, counterclockwise from the x axis with y up: Polar(2, 90) is (0, 2) but
// for rounding. With length 1 it gives the cosine and sine that the local conversions below use.
V Polar(double length, double degrees) {
  const double r = degrees * kPi / 180.0;
  return {length * std::cos(r), length * std::sin(r)};
}

// ---- animations ----

AnimBuilder::BoneTrack& AnimBuilder::Track(const std::string& bone) {
  // One track per bone, in the order the bones are first keyed. A timeline starts as null, which
  // ToJson reads as not keyed and leaves out.
  for (auto& t : bones_)
    if (t.bone == bone) return t;
  bones_.push_back({bone, nullptr, nullptr, nullptr});
  return bones_.back();
}

AnimBuilder::SlotTrack& AnimBuilder::Slots(const std::string& slot) {
  for (auto& t : slots_)
    if (t.slot == slot) return t;
  slots_.push_back({slot, nullptr, nullptr});
  return slots_.back();
}

namespace {
// Two keys may share a time, but none may go back. The small slack at the end admits times that
// are computed, such as 0.45 * 6 / 6.0, and may land a hair past the duration.
void CheckKeys(const std::vector<double>& times, double duration, const std::string& what) {
  for (size_t i = 0; i < times.size(); ++i) {
    if (times[i] < 0 || times[i] > duration + 1e-9) Fault(what + ": key outside the animation");
    if (i > 0 && times[i] < times[i - 1]) Fault(what + ": keys out of order");
  }
}
}  // namespace

// A key is [time, degrees], with the ease name added only when it is not linear. Rotating the same
// bone again replaces its earlier keys, which lets a caller take a ready-made animation and
// override single bones.
AnimBuilder& AnimBuilder::Rotate(const std::string& bone, std::vector<Key1> keys) {
  ordered_json out = ordered_json::array();
  std::vector<double> times;
  for (const Key1& k : keys) {
    times.push_back(k.t);
    ordered_json key = ordered_json::array({Round4(k.t), Round4(k.v)});
    if (k.ease != Ease::Linear) key.push_back(EaseName(k.ease));
    out.push_back(key);
  }
  // Checked before the track is touched, so a bad list throws without leaving a half-made track
  // behind.
  CheckKeys(times, duration_, name_ + " rotate " + bone);
  Track(bone).rotate = out;
  return *this;
}

// Keys of two values (translate and scale timelines share this shape).
ordered_json AnimBuilder::PairKeys(const std::vector<Key2>& keys, const std::string& what) const {
  ordered_json out = ordered_json::array();
  std::vector<double> times;
  for (const Key2& k : keys) {
    times.push_back(k.t);
    ordered_json key = ordered_json::array({Round4(k.t), Round4(k.x), Round4(k.y)});
    if (k.ease != Ease::Linear) key.push_back(EaseName(k.ease));
    out.push_back(key);
  }
  CheckKeys(times, duration_, name_ + " " + what);
  return out;
}

AnimBuilder& AnimBuilder::Translate(const std::string& bone, std::vector<Key2> keys) {
  Track(bone).translate = PairKeys(keys, "translate " + bone);
  return *this;
}

AnimBuilder& AnimBuilder::Scale(const std::string& bone, std::vector<Key2> keys) {
  Track(bone).scale = PairKeys(keys, "scale " + bone);
  return *this;
}

// A key without a name is written as null and empties the slot from that time on, as when a thrown
// weapon leaves the hand.
AnimBuilder& AnimBuilder::Attachment(const std::string& slot,
                                     std::vector<std::pair<double, std::optional<std::string>>> keys) {
  ordered_json out = ordered_json::array();
  std::vector<double> times;
  for (const auto& [t, name] : keys) {
    times.push_back(t);
    out.push_back(ordered_json::array({Round4(t), name ? ordered_json(*name) : ordered_json(nullptr)}));
  }
  CheckKeys(times, duration_, name_ + " attachment " + slot);
  Slots(slot).attachment = out;
  return *this;
}

AnimBuilder& AnimBuilder::Color(const std::string& slot, std::vector<TintKey> keys) {
  ordered_json out = ordered_json::array();
  std::vector<double> times;
  for (const TintKey& k : keys) {
    times.push_back(k.t);
    ordered_json key = ordered_json::array({Round4(k.t), k.color});
    if (k.ease != Ease::Linear) key.push_back(EaseName(k.ease));
    out.push_back(key);
  }
  CheckKeys(times, duration_, name_ + " color " + slot);
  Slots(slot).color = out;
  return *this;
}

AnimBuilder& AnimBuilder::Event(double t, const std::string& name) {
  if (t < 0 || t > duration_ + 1e-9) Fault(name_ + ": event " + name + " outside the animation");
  events_.emplace_back(t, name);
  // Sorted after each addition, so events may be given in any order. The stable sort keeps events
  // at the same time in the order they were added.
  std::stable_sort(events_.begin(), events_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return *this;
}

bool AnimBuilder::HasEvent(const std::string& name) const {
  for (const auto& e : events_)
    if (e.second == name) return true;
  return false;
}

// Bones, slots and events are written only when there are some, and within a track only the
// timelines that were keyed. A timeline given an empty key list is not null, so it is still
// written, as [].
ordered_json AnimBuilder::ToJson() const {
  ordered_json a;
  a["name"] = name_;
  a["duration"] = Round4(duration_);
  if (!bones_.empty()) {
    ordered_json bones = ordered_json::array();
    for (const BoneTrack& t : bones_) {
      ordered_json b;
      b["bone"] = t.bone;
      if (!t.rotate.is_null()) b["rotate"] = t.rotate;
      if (!t.translate.is_null()) b["translate"] = t.translate;
      if (!t.scale.is_null()) b["scale"] = t.scale;
      bones.push_back(b);
    }
    a["bones"] = bones;
  }
  if (!slots_.empty()) {
    ordered_json slots = ordered_json::array();
    for (const SlotTrack& t : slots_) {
      ordered_json s;
      s["slot"] = t.slot;
      if (!t.attachment.is_null()) s["attachment"] = t.attachment;
      if (!t.color.is_null()) s["color"] = t.color;
      slots.push_back(s);
    }
    a["slots"] = slots;
  }
  if (!events_.empty()) {
    ordered_json events = ordered_json::array();
    for (const auto& [t, name] : events_) {
      ordered_json e;
      e["time"] = Round4(t);
      e["name"] = name;
      events.push_back(e);
    }
    a["events"] = events;
  }
  return a;
}

// ---- skeleton ----

SkeletonBuilder::SkeletonBuilder(std::string name) : name_(std::move(name)) { skins_.push_back({"default", {}}); }

// The lookup doubles as the existence check: callers such as Slot and Ragdoll call it just for its
// throw.
const SkeletonBuilder::BoneInfo& SkeletonBuilder::Find(const std::string& name) const {
  for (const BoneInfo& b : bones_)
    if (b.name == name) return b;
  Fault(name_ + ": no bone " + name);
}

bool SkeletonBuilder::HasBone(const std::string& name) const {
  return std::any_of(bones_.begin(), bones_.end(), [&](const BoneInfo& b) { return b.name == name; });
}

// Position and rotation are given in the world, and both forms are kept: the world values serve
// the bone's children and attachments, the local ones go into the file. The parent must have been
// added before, so the list runs from parents to children.
void SkeletonBuilder::Bone(const std::string& name, const std::string& parent, V position, double rotation,
                           double length, std::optional<double> localRotation) {
  if (HasBone(name)) Fault(name_ + ": bone " + name + " twice");
  BoneInfo b{name, parent, position, rotation, length, position.x, position.y, rotation};
  if (!parent.empty()) {
    const BoneInfo& p = Find(parent);
    const V d = position - p.position;
    // Example: the parent stands at (0, 1) turned 90 degrees and the child at (0, 2), also turned
    // 90. Then d is (0, 1), local is (0, -1), and the child lands at (1, 0) with rotation 0:
    // straight out along the parent.
    const V local = Polar(1, -p.rotation);  // rotate d by -parent rotation
    b.localX = d.x * local.x - d.y * local.y;
    b.localY = d.x * local.y + d.y * local.x;
    b.localRotation = Normalize(rotation - p.rotation);
  } else if (!bones_.empty()) {
    // Together with the lookup of the parent this makes the first bone the one root: a first bone
    // with a parent fails in Find, a later one without fails here.
    Fault(name_ + ": only the first bone has no parent");
  }
  // Taken as given, without wrapping, so 270 stays 270. The world rotation is left alone, and
  // children are still placed from that.
  if (localRotation) b.localRotation = *localRotation;
  bones_.push_back(b);
}

V SkeletonBuilder::BonePosition(const std::string& name) const { return Find(name).position; }
double SkeletonBuilder::BoneRotation(const std::string& name) const { return Find(name).rotation; }
double SkeletonBuilder::BoneLength(const std::string& name) const { return Find(name).length; }
// 0 is the bone's start and 1 its tip; values outside that range go on along the same line.
V SkeletonBuilder::AlongBone(const std::string& name, double along) const {
  const BoneInfo& b = Find(name);
  return b.position + Polar(b.length * along, b.rotation);
}

// The same turn as in Bone, for a point: first relative to the bone's start, then rotated back by
// the bone's world rotation.
V SkeletonBuilder::ToLocal(const std::string& bone, V p) const {
  const BoneInfo& b = Find(bone);
  const V d = p - b.position;
  const V r = Polar(1, -b.rotation);
  return {d.x * r.x - d.y * r.y, d.x * r.y + d.y * r.x};
}

double SkeletonBuilder::ToLocalRotation(const std::string& bone, double rotation) const {
  return Normalize(rotation - Find(bone).rotation);
}

void SkeletonBuilder::Slot(const std::string& name, const std::string& bone, const std::string& attachment,
                           const std::string& color) {
  if (HasSlot(name)) Fault(name_ + ": slot " + name + " twice");
  // Called only to throw when the bone is missing. The attachment name is not checked, since skins
  // are filled after the slots exist.
  Find(bone);
  slots_.emplace_back(name, bone, attachment, color);
}

bool SkeletonBuilder::HasSlot(const std::string& name) const {
  return std::any_of(slots_.begin(), slots_.end(), [&](const auto& s) { return std::get<0>(s) == name; });
}

std::string SkeletonBuilder::SlotBone(const std::string& slot) const {
  for (const auto& s : slots_)
    if (std::get<0>(s) == slot) return std::get<1>(s);
  Fault(name_ + ": no slot " + slot);
}

// Each attachment passes through here. It checks the slot, creates the skin on first use and
// appends an entry with the common fields; the caller adds the rest through the returned
// reference, before the next entry is made.
ordered_json& SkeletonBuilder::Entry(const std::string& skin, const std::string& slot, const std::string& name,
                                     const char* type) {
  SlotBone(slot);
  auto it = std::find_if(skins_.begin(), skins_.end(), [&](const auto& s) { return s.first == skin; });
  if (it == skins_.end()) {
    skins_.push_back({skin, {}});
    it = skins_.end() - 1;
  }
  // Slot and name together must be unique within a skin. Other skins may repeat the pair, which is
  // how one slot shows different art by skin, and one slot may hold several names, like the
  // chest's "lid" and "lid_open".
  for (const ordered_json& e : it->second)
    if (e["slot"] == slot && e["name"] == name) Fault(name_ + ": " + skin + " " + slot + "/" + name + " twice");
  ordered_json e;
  e["slot"] = slot;
  e["name"] = name;
  e["type"] = type;
  it->second.push_back(e);
  return it->second.back();
}

void SkeletonBuilder::Stroke(const std::string& skin, const std::string& slot, const std::string& name, V from, V to,
                             double thickness, const std::string& color, const std::string& outline,
                             double outlineWidth) {
  const std::string bone = SlotBone(slot);
  ordered_json& e = Entry(skin, slot, name, "stroke");
  e["from"] = Pt(ToLocal(bone, from));
  e["to"] = Pt(ToLocal(bone, to));
  e["thickness"] = Round4(thickness);
  e["color"] = color;
  // An outline needs both a colour and a width above zero; with either missing, neither field is
  // written. Circle and Shape follow the same rule.
  if (!outline.empty() && outlineWidth > 0) {
    e["outline"] = outline;
    e["outlineWidth"] = Round4(outlineWidth);
  }
}

void SkeletonBuilder::Circle(const std::string& skin, const std::string& slot, const std::string& name, V center,
                             double radius, const std::string& color, const std::string& outline,
                             double outlineWidth) {
  const std::string bone = SlotBone(slot);
  ordered_json& e = Entry(skin, slot, name, "circle");
  e["center"] = Pt(ToLocal(bone, center));
  e["radius"] = Round4(radius);
  e["color"] = color;
  if (!outline.empty() && outlineWidth > 0) {
    e["outline"] = outline;
    e["outlineWidth"] = Round4(outlineWidth);
  }
}

void SkeletonBuilder::Shape(const std::string& skin, const std::string& slot, const std::string& name,
                            std::vector<V> points, const std::string& color, const std::string& outline,
                            double outlineWidth) {
  const std::string bone = SlotBone(slot);
  ordered_json& e = Entry(skin, slot, name, "shape");
  ordered_json pts = ordered_json::array();
  for (V p : points) pts.push_back(Pt(ToLocal(bone, p)));
  e["points"] = pts;
  e["color"] = color;
  if (!outline.empty() && outlineWidth > 0) {
    e["outline"] = outline;
    e["outlineWidth"] = Round4(outlineWidth);
  }
}

void SkeletonBuilder::Sprite(const std::string& skin, const std::string& slot, const std::string& name,
                             const std::string& sprite, V center, double rotation, double scale,
                             const std::string& color) {
  Sprite(skin, slot, name, sprite, center, rotation, V{scale, scale}, color);
}

// The centre and rotation are world values, so a picture keeps its look in the setup pose however
// its bone is turned: rotation 80 on a bone at 80 is written as 0, and rotation 0 on it as -80.
void SkeletonBuilder::Sprite(const std::string& skin, const std::string& slot, const std::string& name,
                             const std::string& sprite, V center, double rotation, V scale, const std::string& color) {
  const std::string bone = SlotBone(slot);
  ordered_json& e = Entry(skin, slot, name, "sprite");
  e["sprite"] = sprite;
  const V local = ToLocal(bone, center);
  e["x"] = Round4(local.x);
  e["y"] = Round4(local.y);
  e["rotation"] = Round4(ToLocalRotation(bone, rotation));
  if (scale.x != 1 || scale.y != 1) e["scale"] = ordered_json::array({Round4(scale.x), Round4(scale.y)});
  if (!color.empty()) e["color"] = color;
}

// Only the number of points is checked, not their order or whether the outline is convex. The
// boss's shield wall uses the full eight.
void SkeletonBuilder::Box(const std::string& skin, const std::string& slot, const std::string& name,
                          std::vector<V> points) {
  if (points.size() < 3 || points.size() > 8) Fault(name_ + ": box " + name + " needs 3 to 8 points");
  const std::string bone = SlotBone(slot);
  ordered_json& e = Entry(skin, slot, name, "box");
  ordered_json pts = ordered_json::array();
  for (V p : points) pts.push_back(Pt(ToLocal(bone, p)));
  e["points"] = pts;
}

// Makes a skin that shows nothing of its own, such as "wp/none". It must be new, so it cannot
// empty a skin that already has entries.
void SkeletonBuilder::EmptySkin(const std::string& skin) {
  if (HasSkin(skin)) Fault(name_ + ": skin " + skin + " twice");
  skins_.push_back({skin, {}});
}

bool SkeletonBuilder::HasSkin(const std::string& skin) const {
  return std::any_of(skins_.begin(), skins_.end(), [&](const auto& s) { return s.first == skin; });
}

// Declaring an event twice does nothing, unlike bones, slots and animations, where a repeated name
// throws.
void SkeletonBuilder::Event(const std::string& name) {
  if (std::find(events_.begin(), events_.end(), name) == events_.end()) events_.push_back(name);
}

// The caller fills the animation through the returned reference, so animations_ must not move its
// elements while one is in use.
AnimBuilder& SkeletonBuilder::Animation(const std::string& name, double duration) {
  if (FindAnimation(name)) Fault(name_ + ": animation " + name + " twice");
  animations_.emplace_back(name, duration);
  return animations_.back();
}

AnimBuilder* SkeletonBuilder::FindAnimation(const std::string& name) {
  for (AnimBuilder& a : animations_)
    if (a.name() == name) return &a;
  return nullptr;
}

// Replaces both the default and the pairs, so the last call counts. A pair is from, to and
// seconds: the hero goes from "idle" to "atk" in 0 and back in 0.15.
void SkeletonBuilder::Mix(double defaultSeconds, std::vector<std::tuple<std::string, std::string, double>> pairs) {
  defaultMix_ = defaultSeconds;
  mixes_ = std::move(pairs);
}

void SkeletonBuilder::Ragdoll(const std::string& start, std::vector<std::string> stop) {
  // All names are looked up before anything is stored, so the bones must be built first and a
  // wrong name changes nothing. Without this call the start stays empty and ToJson writes no
  // ragdoll.
  Find(start);
  for (const auto& s : stop) Find(s);
  ragdollStart_ = start;
  ragdollStop_ = std::move(stop);
}

// Fields appear in the order they are set here, since ordered_json keeps insertion order; moving a
// block changes every generated file.
ordered_json SkeletonBuilder::ToJson() const {
  ordered_json root;
  root["skeleton"] = name_;
  root["version"] = 1;
  ordered_json mix;
  mix["default"] = Round4(defaultMix_);
  if (!mixes_.empty()) {
    ordered_json pairs = ordered_json::array();
    for (const auto& [from, to, t] : mixes_) pairs.push_back(ordered_json::array({from, to, Round4(t)}));
    mix["pairs"] = pairs;
  }
  root["mix"] = mix;
  if (!ragdollStart_.empty()) {
    ordered_json r;
    r["start"] = ragdollStart_;
    r["stop"] = ragdollStop_;
    root["ragdoll"] = r;
  }
  ordered_json bones = ordered_json::array();
  for (const BoneInfo& b : bones_) {
    ordered_json j;
    j["name"] = b.name;
    if (!b.parent.empty()) j["parent"] = b.parent;
    if (b.length != 0) j["length"] = Round4(b.length);
    // Rounded before the test, so a leftover of the sines and cosines such as 6e-17 counts as zero
    // and is left out.
    if (Round4(b.localX) != 0) j["x"] = Round4(b.localX);
    if (Round4(b.localY) != 0) j["y"] = Round4(b.localY);
    if (Round4(b.localRotation) != 0) j["rotation"] = Round4(b.localRotation);
    bones.push_back(j);
  }
  root["bones"] = bones;
  ordered_json slots = ordered_json::array();
  for (const auto& [name, bone, attachment, color] : slots_) {
    ordered_json s;
    s["name"] = name;
    s["bone"] = bone;
    if (!attachment.empty()) s["attachment"] = attachment;
    if (!color.empty()) s["color"] = color;
    slots.push_back(s);
  }
  root["slots"] = slots;
  ordered_json events = ordered_json::array();
  for (const std::string& e : events_) events.push_back(ordered_json{{"name", e}});
  root["events"] = events;
  ordered_json skins = ordered_json::array();
  for (const auto& [name, entries] : skins_) {
    ordered_json s;
    s["name"] = name;
    s["attachments"] = entries;
    // Makes sure a skin without entries is written as an empty list and still appears by name.
    if (entries.empty()) s["attachments"] = ordered_json::array();
    skins.push_back(s);
  }
  root["skins"] = skins;
  ordered_json anims = ordered_json::array();
  for (const AnimBuilder& a : animations_) {
    // Events are compared only now, so a skeleton may declare them before or after the animations
    // that fire them.
    const ordered_json j = a.ToJson();
    if (j.contains("events"))
      for (const auto& e : j["events"])
        if (std::find(events_.begin(), events_.end(), e["name"].get<std::string>()) == events_.end())
          Fault(name_ + ": animation " + a.name() + " uses an undeclared event");
    anims.push_back(j);
  }
  root["animations"] = anims;
  return root;
}

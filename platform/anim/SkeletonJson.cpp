/*
 * Parses a skeleton file into SkeletonData and checks it on the way. Read takes bones, slots,
 * events, skins and then animations, because later parts name earlier ones and those names are
 * turned into indices or pointers at once. The small readers fetch typed values and end in Fail on
 * bad input, which throws FormatError. Parse catches that, keeps and logs the message and returns
 * null, so a caller gets a whole skeleton or none. The `where` text handed down gets longer on the
 * way and becomes the start of the error message.
 */
#include "platform/anim/SkeletonJson.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "platform/anim/BoundingBoxAttachment.h"
#include "platform/anim/CircleAttachment.h"
#include "platform/anim/ShapeAttachment.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SpriteAttachment.h"
#include "platform/anim/StrokeAttachment.h"
#include "platform/sys/Log.h"

using nlohmann::json;

namespace {
constexpr int kFormatVersion = 1;

// Carries a message about the file's content from the readers to Parse; its own type sets it apart
// from the JSON library's exceptions.
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One text shared by all calls: cleared when Parse starts and set when it fails.
std::string& LastError() {
  static std::string e;
  return e;
}

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw FormatError(where + ": " + what); }

const json& Member(const json& o, const char* key, const std::string& where) {
  auto it = o.find(key);
  if (it == o.end()) Fail(where, std::string("missing \"") + key + "\"");
  return *it;
}

// A null `fallback` makes the key required. The fallback covers only a missing key: a present
// value of another type, null included, still fails.
std::string String(const json& o, const char* key, const std::string& where, const std::string* fallback = nullptr) {
  auto it = o.find(key);
  if (it == o.end()) {
    if (fallback) return *fallback;
    Fail(where, std::string("missing \"") + key + "\"");
  }
  if (!it->is_string()) Fail(where, std::string("\"") + key + "\" is not a text");
  return it->get<std::string>();
}

float Number(const json& v, const std::string& where) {
  if (!v.is_number()) Fail(where, "a number was expected");
  const double d = v.get<double>();
  // Checked as a double, before the narrowing to float. The limit also keeps the later casts of
  // event values to int within range.
  if (!std::isfinite(d) || std::fabs(d) > 1e7) Fail(where, "number out of range");
  return static_cast<float>(d);
}

float Number(const json& o, const char* key, float fallback, const std::string& where) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  return Number(*it, where + "." + key);
}

Vec2 Point(const json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 2) Fail(where, "a point [x, y] was expected");
  return {Number(v[0], where), Number(v[1], where)};
}

Vec2 Point(const json& o, const char* key, Vec2 fallback, const std::string& where) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  return Point(*it, where + "." + key);
}

Color ColorOf(const json& v, const std::string& where) {
  if (!v.is_string()) Fail(where, "a colour \"#RRGGBB\" or \"#RRGGBBAA\" was expected");
  auto c = Color::FromHex(v.get<std::string>());
  if (!c) Fail(where, "bad colour '" + v.get<std::string>() + "'");
  return *c;
}

Color ColorOf(const json& o, const char* key, Color fallback, const std::string& where) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  return ColorOf(*it, where + "." + key);
}

// `index` is where the curve name stands in the key, after the time and the values; a shorter key
// means linear. For [0.5, 30] and index 2 the size is 2, so the result is Linear.
CurveType Curve(const json& key, size_t index, const std::string& where) {
  if (key.size() <= index) return CurveType::Linear;
  const json& c = key[index];
  if (!c.is_string()) Fail(where, "the curve must be \"linear\", \"stepped\" or \"smooth\"");
  const std::string s = c.get<std::string>();
  if (s == "linear") return CurveType::Linear;
  if (s == "stepped") return CurveType::Stepped;
  if (s == "smooth") return CurveType::Smooth;
  Fail(where, "unknown curve '" + s + "'");
}

const json& Array(const json& o, const char* key, const std::string& where) {
  // Static because a reference to it is returned; a missing list then reads as an empty one and
  // the callers just loop zero times.
  static const json empty = json::array();
  auto it = o.find(key);
  if (it == o.end()) return empty;
  if (!it->is_array()) Fail(where, std::string("\"") + key + "\" is not a list");
  return *it;
}

// A convex polygon of 3 to 8 points; returned counter-clockwise.
std::vector<Vec2> ConvexPolygon(const json& pts, const std::string& where, size_t maxPoints) {
  if (!pts.is_array() || pts.size() < 3 || pts.size() > maxPoints)
    Fail(where, "a polygon needs 3 to " + std::to_string(maxPoints) + " points");
  std::vector<Vec2> out;
  for (const json& p : pts) out.push_back(Point(p, where));
  float area = 0;
  // Sums the cross products around the ring, which gives twice the signed area: the square (0,0),
  // (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2. Listed the other way round it gives -2 and is
  // reversed below.
  for (size_t i = 0; i < out.size(); ++i) area += Vec2::Cross(out[i], out[(i + 1) % out.size()]);
  if (std::fabs(area) < 1e-8f) Fail(where, "the polygon has no area");
  if (area < 0) std::reverse(out.begin(), out.end());
  for (size_t i = 0; i < out.size(); ++i) {
    const Vec2 a = out[i], b = out[(i + 1) % out.size()], c = out[(i + 2) % out.size()];
    // With the order now counter-clockwise, each corner must turn left. The small negative limit
    // lets points on a straight edge pass despite rounding.
    if (Vec2::Cross(b - a, c - b) < -1e-6f) Fail(where, "the polygon is not convex");
  }
  return out;
}

// Builds the attachment that `type` names. Measures with no default, such as a stroke's ends and
// thickness, go through Member and must be present; colours and offsets may be left out.
std::shared_ptr<Attachment> ReadAttachment(const json& a, const std::string& name, const std::string& where) {
  const std::string type = String(a, "type", where);
  if (type == "sprite") {
    const std::string sprite = String(a, "sprite", where);
    // Sprite names may contain folders, as in "hero/arm", but not start with a slash or contain
    // two dots in a row.
    if (sprite.empty() || sprite.find("..") != std::string::npos || sprite.front() == '/')
      Fail(where, "bad sprite name '" + sprite + "'");
    auto s = std::make_shared<SpriteAttachment>(name, sprite);
    s->x = Number(a, "x", 0, where);
    s->y = Number(a, "y", 0, where);
    s->rotation = Number(a, "rotation", 0, where);
    const Vec2 scale = Point(a, "scale", {1, 1}, where);
    s->scaleX = scale.x;
    s->scaleY = scale.y;
    s->color = ColorOf(a, "color", Color::White(), where);
    return s;
  }
  if (type == "stroke") {
    auto s = std::make_shared<StrokeAttachment>(name);
    s->from = Point(Member(a, "from", where), where + ".from");
    s->to = Point(Member(a, "to", where), where + ".to");
    s->thickness = Number(Member(a, "thickness", where), where + ".thickness");
    s->color = ColorOf(a, "color", Color::Black(), where);
    s->outlineColor = ColorOf(a, "outline", Color::Black(), where);
    s->outlineWidth = Number(a, "outlineWidth", 0, where);
    // The outline may be 0, which SkeletonDrawer takes as no outline; a limb of zero thickness is
    // refused.
    if (s->thickness <= 0 || s->outlineWidth < 0) Fail(where, "thickness must be positive");
    return s;
  }
  if (type == "circle") {
    auto c = std::make_shared<CircleAttachment>(name);
    c->center = Point(a, "center", {0, 0}, where);
    c->radius = Number(Member(a, "radius", where), where + ".radius");
    c->color = ColorOf(a, "color", Color::Black(), where);
    c->outlineColor = ColorOf(a, "outline", Color::Black(), where);
    c->outlineWidth = Number(a, "outlineWidth", 0, where);
    if (c->radius <= 0 || c->outlineWidth < 0) Fail(where, "radius must be positive");
    return c;
  }
  if (type == "shape") {
    auto s = std::make_shared<ShapeAttachment>(name);
    s->points = ConvexPolygon(Member(a, "points", where), where + ".points", 32);
    s->color = ColorOf(a, "color", Color::Black(), where);
    s->outlineColor = ColorOf(a, "outline", Color::Black(), where);
    s->outlineWidth = Number(a, "outlineWidth", 0, where);
    return s;
  }
  if (type == "box") {
    auto b = std::make_shared<BoundingBoxAttachment>(name);
    b->points = ConvexPolygon(Member(a, "points", where), where + ".points", BoundingBoxAttachment::kMaxPoints);
    return b;
  }
  Fail(where, "unknown attachment type '" + type + "'");
}

template <class Key>
void CheckSorted(const std::vector<Key>& keys, const std::string& where) {
  // An empty list must fail here, since the callers take keys.back() right after this check.
  if (keys.empty()) Fail(where, "a timeline needs at least one key");
  // Equal times are allowed: 0, 0.5, 0.5 passes and 0.5, 0.2 fails. With the order settled,
  // testing the first key below covers negative times for the whole list.
  for (size_t i = 1; i < keys.size(); ++i)
    if (keys[i].time < keys[i - 1].time) Fail(where, "keys are not in time order");
  if (keys.front().time < 0) Fail(where, "negative key time");
}

// Reads the timelines of one bone, skipping properties the entry does not list. `lastKey` carries
// the latest time across all timelines of the animation and becomes its duration when the file
// states none.
void ReadBoneTimelines(const json& entry, int bone, Animation& anim, float& lastKey, const std::string& where) {
  struct Prop {
    const char* key;
    BoneProperty property;
    // Count of numbers after the time, which also places the curve: at index 2 in [0.5, 30,
    // "smooth"] for a rotation, at index 3 in [0.5, 3, 4, "smooth"] for a translation.
    int values;
  };
  static const Prop props[] = {{"rotate", BoneProperty::Rotate, 1},
                               {"translate", BoneProperty::Translate, 2},
                               {"scale", BoneProperty::Scale, 2}};
  for (const Prop& p : props) {
    auto it = entry.find(p.key);
    if (it == entry.end()) continue;
    const std::string w = where + "." + p.key;
    if (!it->is_array()) Fail(w, "keys must be a list");
    BoneTimeline t;
    t.bone = bone;
    t.property = p.property;
    for (const json& k : *it) {
      if (!k.is_array() || k.size() < static_cast<size_t>(1 + p.values)) Fail(w, "a key is [time, value...]");
      BoneKey key;
      key.time = Number(k[0], w);
      key.x = Number(k[1], w);
      key.y = p.values > 1 ? Number(k[2], w) : 0;
      key.curve = Curve(k, static_cast<size_t>(1 + p.values), w);
      t.keys.push_back(key);
    }
    CheckSorted(t.keys, w);
    lastKey = std::max(lastKey, t.keys.back().time);
    anim.boneTimelines.push_back(std::move(t));
  }
}

void ReadSlotTimelines(const json& entry, int slot, Animation& anim, float& lastKey, const std::string& where) {
  if (auto it = entry.find("attachment"); it != entry.end()) {
    const std::string w = where + ".attachment";
    if (!it->is_array()) Fail(w, "keys must be a list");
    AttachmentTimeline t;
    t.slot = slot;
    for (const json& k : *it) {
      if (!k.is_array() || k.size() != 2) Fail(w, "a key is [time, name or null]");
      AttachmentKey key;
      key.time = Number(k[0], w);
      if (k[1].is_null()) {
        key.visible = false;
      } else if (k[1].is_string()) {
        key.name = k[1].get<std::string>();
      } else {
        Fail(w, "an attachment key names an attachment or is null");
      }
      t.keys.push_back(std::move(key));
    }
    CheckSorted(t.keys, w);
    lastKey = std::max(lastKey, t.keys.back().time);
    anim.attachmentTimelines.push_back(std::move(t));
  }
  if (auto it = entry.find("color"); it != entry.end()) {
    const std::string w = where + ".color";
    if (!it->is_array()) Fail(w, "keys must be a list");
    ColorTimeline t;
    t.slot = slot;
    for (const json& k : *it) {
      if (!k.is_array() || k.size() < 2) Fail(w, "a key is [time, colour, curve?]");
      ColorKey key;
      key.time = Number(k[0], w);
      key.color = ColorOf(k[1], w);
      key.curve = Curve(k, 2, w);
      t.keys.push_back(key);
    }
    CheckSorted(t.keys, w);
    lastKey = std::max(lastKey, t.keys.back().time);
    anim.colorTimelines.push_back(std::move(t));
  }
}

// Builds the data step by step in a local object and returns it only when the whole file has
// passed; an exception on the way frees what was built.
std::shared_ptr<SkeletonData> Read(const json& root, const std::string& source) {
  if (!root.is_object()) Fail(source, "the file is not a JSON object");
  auto data = std::make_shared<SkeletonData>();
  data->name = String(root, "skeleton", source);
  // The value is read as a float and compared exactly: 1 and 1.0 pass, 1.5 does not.
  if (Number(Member(root, "version", source), source + ".version") != kFormatVersion)
    Fail(source, "unsupported version (this runtime reads version 1)");

  // Bones: parents first.
  const json& bones = Member(root, "bones", source);
  if (!bones.is_array() || bones.empty()) Fail(source, "\"bones\" must be a non-empty list");
  for (const json& b : bones) {
    const std::string where = source + ": bone " + std::to_string(data->bones.size());
    if (!b.is_object()) Fail(where, "a bone is an object");
    BoneData bd;
    bd.name = String(b, "name", where);
    // Equals the place the bone gets in the vector, as FindBone in SkeletonData needs.
    bd.index = static_cast<int>(data->bones.size());
    if (data->FindBone(bd.name)) Fail(where, "duplicate bone '" + bd.name + "'");
    const std::string none;
    const std::string parent = String(b, "parent", where, &none);
    if (bd.index == 0 && !parent.empty()) Fail(where, "the first bone is the root and has no parent");
    if (bd.index > 0) {
      if (parent.empty()) Fail(where, "only the first bone may lack a parent");
      // Only bones already added are searched, so a parent listed later, or the bone itself, is
      // not found. This gives each parent a lower index than its child, which Skeleton's
      // constructor and its single pass over the bones depend on.
      bd.parent = data->FindBoneIndex(parent);
      if (bd.parent < 0) Fail(where, "parent '" + parent + "' is not listed before it");
    }
    bd.length = Number(b, "length", 0, where);
    bd.x = Number(b, "x", 0, where);
    bd.y = Number(b, "y", 0, where);
    bd.rotation = Number(b, "rotation", 0, where);
    const Vec2 scale = Point(b, "scale", {1, 1}, where);
    bd.scaleX = scale.x;
    bd.scaleY = scale.y;
    if (bd.length < 0) Fail(where, "negative length");
    data->bones.push_back(std::move(bd));
  }

  for (const json& s : Array(root, "slots", source)) {
    const std::string where = source + ": slot " + std::to_string(data->slots.size());
    if (!s.is_object()) Fail(where, "a slot is an object");
    SlotData sd;
    sd.name = String(s, "name", where);
    sd.index = static_cast<int>(data->slots.size());
    if (data->FindSlot(sd.name)) Fail(where, "duplicate slot '" + sd.name + "'");
    const std::string bone = String(s, "bone", where);
    sd.bone = data->FindBoneIndex(bone);
    if (sd.bone < 0) Fail(where, "unknown bone '" + bone + "'");
    const std::string none;
    // Kept as a name: skins are read later, and Skeleton resolves it when the slot is set up. An
    // absent one stays empty and the slot starts with nothing shown.
    sd.attachmentName = String(s, "attachment", where, &none);
    sd.color = ColorOf(s, "color", Color::White(), where);
    data->slots.push_back(std::move(sd));
  }

  for (const json& e : Array(root, "events", source)) {
    const std::string where = source + ": event";
    if (!e.is_object()) Fail(where, "an event is an object");
    // The list owns the event, and keys of the animations hold plain pointers to it, so those are
    // good only while this SkeletonData lives.
    auto ed = std::make_unique<EventData>();
    ed->name = String(e, "name", where);
    if (data->FindEvent(ed->name)) Fail(where, "duplicate event '" + ed->name + "'");
    // The cast drops the fraction, so 2.7 becomes 2. Whole numbers survive the trip through float,
    // which holds integers exactly up to 16,777,216, above the limit in Number.
    ed->intValue = static_cast<int>(Number(e, "int", 0, where));
    ed->floatValue = Number(e, "float", 0, where);
    const std::string none;
    ed->stringValue = String(e, "string", where, &none);
    data->events.push_back(std::move(ed));
  }

  // Skins: "default" first (an empty one is made when the file has none).
  data->skins.push_back(std::make_shared<Skin>("default"));
  // The default skin is in the list before the file's skins are read, so FindSkin would call its
  // first appearance a duplicate; this flag tells the first from the second.
  bool sawDefault = false;
  for (const json& sk : Array(root, "skins", source)) {
    const std::string where = source + ": skin";
    if (!sk.is_object()) Fail(where, "a skin is an object");
    const std::string name = String(sk, "name", where);
    const std::string w = where + " '" + name + "'";
    std::shared_ptr<Skin> skin;
    if (name == "default") {
      if (sawDefault) Fail(w, "duplicate skin");
      sawDefault = true;
      skin = data->skins.front();
    } else {
      if (data->FindSkin(name)) Fail(w, "duplicate skin");
      skin = std::make_shared<Skin>(name);
      data->skins.push_back(skin);
    }
    for (const json& a : Array(sk, "attachments", w)) {
      if (!a.is_object()) Fail(w, "an attachment is an object");
      const std::string slot = String(a, "slot", w);
      const int slotIndex = data->FindSlotIndex(slot);
      if (slotIndex < 0) Fail(w, "unknown slot '" + slot + "'");
      const std::string attName = String(a, "name", w);
      const std::string aw = w + " " + slot + "/" + attName;
      // Looks in this skin alone, so two skins may give the same slot and name different looks,
      // which is what a skin change swaps.
      if (skin->GetAttachment(slotIndex, attName)) Fail(aw, "duplicate attachment");
      skin->SetAttachment(slotIndex, attName, ReadAttachment(a, attName, aw));
    }
  }

  // The pairs are stored by name without a lookup, as animations are read further down. A pair
  // listed twice keeps its last time, and without this block defaultMix stays 0.
  if (auto it = root.find("mix"); it != root.end()) {
    const std::string where = source + ": mix";
    if (!it->is_object()) Fail(where, "\"mix\" is an object");
    data->defaultMix = Number(*it, "default", 0, where);
    if (data->defaultMix < 0) Fail(where, "negative mix time");
    for (const json& p : Array(*it, "pairs", where)) {
      if (!p.is_array() || p.size() != 3 || !p[0].is_string() || !p[1].is_string())
        Fail(where, "a pair is [from, to, seconds]");
      const float t = Number(p[2], where);
      if (t < 0) Fail(where, "negative mix time");
      data->mixes[{p[0].get<std::string>(), p[1].get<std::string>()}] = t;
    }
  }

  if (auto it = root.find("ragdoll"); it != root.end()) {
    const std::string where = source + ": ragdoll";
    if (!it->is_object()) Fail(where, "\"ragdoll\" is an object");
    data->ragdollStartBone = String(*it, "start", where);
    if (!data->FindBone(data->ragdollStartBone)) Fail(where, "unknown bone '" + data->ragdollStartBone + "'");
    for (const json& b : Array(*it, "stop", where)) {
      if (!b.is_string() || !data->FindBone(b.get<std::string>())) Fail(where, "stop bones must be bone names");
      data->ragdollStopBones.push_back(b.get<std::string>());
    }
  }

  for (const json& a : Array(root, "animations", source)) {
    const std::string where = source + ": animation";
    if (!a.is_object()) Fail(where, "an animation is an object");
    const std::string name = String(a, "name", where);
    const std::string w = where + " '" + name + "'";
    if (data->FindAnimation(name)) Fail(w, "duplicate animation");
    float lastKey = 0;
    // Only collects the timelines: the duration is not known until the last key is read, so a
    // second object gets it below and takes the lists over.
    auto anim = std::make_unique<Animation>(name, 0.0f);
    for (const json& b : Array(a, "bones", w)) {
      if (!b.is_object()) Fail(w, "a bone timeline is an object");
      const std::string bone = String(b, "bone", w);
      const int bi = data->FindBoneIndex(bone);
      if (bi < 0) Fail(w, "unknown bone '" + bone + "'");
      ReadBoneTimelines(b, bi, *anim, lastKey, w + " bone " + bone);
    }
    for (const json& s : Array(a, "slots", w)) {
      if (!s.is_object()) Fail(w, "a slot timeline is an object");
      const std::string slot = String(s, "slot", w);
      const int si = data->FindSlotIndex(slot);
      if (si < 0) Fail(w, "unknown slot '" + slot + "'");
      ReadSlotTimelines(s, si, *anim, lastKey, w + " slot " + slot);
    }
    for (const json& e : Array(a, "events", w)) {
      if (!e.is_object()) Fail(w, "an event key is an object");
      EventKey key;
      key.time = Number(Member(e, "time", w), w + ".time");
      const std::string ev = String(e, "name", w);
      key.data = data->FindEvent(ev);
      if (key.data == nullptr) Fail(w, "unknown event '" + ev + "'");
      // What the key leaves out comes from the event's own payload: an event with int 3 and a key
      // without "int" gives 3, a key with 5 gives 5.
      key.intValue = static_cast<int>(Number(e, "int", static_cast<float>(key.data->intValue), w));
      key.floatValue = Number(e, "float", key.data->floatValue, w);
      key.stringValue = String(e, "string", w, &key.data->stringValue);
      if (key.time < 0) Fail(w, "negative event time");
      lastKey = std::max(lastKey, key.time);
      anim->events.push_back(std::move(key));
    }
    float duration = lastKey;
    if (a.contains("duration")) {
      duration = Number(a["duration"], w + ".duration");
      // Keys up to 1.2 with no stated duration give 1.2; a stated 1.5 leaves 0.3 after the last
      // key, and 1.0 fails. The small margin absorbs rounding.
      if (duration + 1e-5f < lastKey) Fail(w, "a key lies beyond the duration");
    }
    auto finished = std::make_unique<Animation>(name, duration);
    finished->boneTimelines = std::move(anim->boneTimelines);
    finished->attachmentTimelines = std::move(anim->attachmentTimelines);
    finished->colorTimelines = std::move(anim->colorTimelines);
    finished->events = std::move(anim->events);
    finished->Finish(static_cast<int>(data->bones.size()), static_cast<int>(data->slots.size()));
    data->animations.push_back(std::move(finished));
  }
  return data;
}
}  // namespace

std::shared_ptr<SkeletonData> SkeletonJson::Parse(std::string_view text, const std::string& source) {
  LastError().clear();
  // With exceptions switched off, bad syntax yields a discarded value, so it is handled apart from
  // the errors thrown by Read.
  json root = json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) {
    LastError() = source + ": not valid JSON";
    Log::Error("Skeleton file " + LastError());
    return nullptr;
  }
  try {
    return Read(root, source);
  } catch (const FormatError& e) {
    LastError() = e.what();
  } catch (const json::exception& e) {
    // The library's own errors carry no file name, so it is put in front.
    LastError() = source + ": " + e.what();
  }
  Log::Error("Skeleton file " + LastError());
  return nullptr;
}

// Empty after a successful Parse. The reference is to the shared text, so the next Parse changes
// what it shows.
const std::string& SkeletonJson::lastError() { return LastError(); }

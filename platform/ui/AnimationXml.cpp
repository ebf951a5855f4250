/*
 * Turns XML elements into clips and controllers, adding a message for what it cannot read and
 * going on with the rest. ParseClip and the inline clips of states share ParseClipBody, which
 * leaves keys and events in time order. ParseController may start from a copy of a shared
 * controller, lays the element's own states and transitions over it, and checks the links between
 * states last. Both return an object even when errors were added, so a caller learns of failure
 * from the list.
 */
#include "platform/ui/AnimationXml.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/ui/UiValues.h"

namespace {

struct EaseName {
  const char* name;
  Ease ease;
};
// The names are compared exactly, so "linear" is reported as unknown. The ease "step" is not in
// this table: ParseClipBody handles it apart, as a flag on the track.
constexpr EaseName kEases[] = {
    {"Linear", Ease::Linear},         {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},       {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart}, {"InExpo", Ease::InExpo},         {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},   {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},   {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic},
    {"InOutElastic", Ease::InOutElastic}, {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
};

struct PropertyName {
  const char* name;
  AnimProperty property;
};
constexpr PropertyName kProperties[] = {
    {"position", AnimProperty::Position}, {"scale", AnimProperty::Scale}, {"rotation", AnimProperty::Rotation},
    {"alpha", AnimProperty::Alpha},       {"color", AnimProperty::Color}, {"active", AnimProperty::Active},
    {"size", AnimProperty::Size},         {"fill", AnimProperty::Fill},
};

// Fills the slots of `out` that the property uses. After false the caller drops the key, so what
// `out` then holds does not matter.
bool ParseKeyValue(AnimProperty p, const char* text, float out[4]) {
  if (p == AnimProperty::Active) {
    const auto f = UiValues::Flag(text);
    if (!f) return false;
    out[0] = *f ? 1.0f : 0.0f;
    return true;
  }
  if (p == AnimProperty::Color) {
    // A first character of # or a letter sends the text to ColorValue, while a text that starts
    // with a digit is read as four plain numbers. The cast is needed because isalpha is undefined
    // for negative char values.
    if (text[0] != '\0' && (text[0] == '#' || std::isalpha(static_cast<unsigned char>(text[0])))) {
      const auto c = UiValues::ColorValue(text);
      if (!c) return false;
      out[0] = c->r, out[1] = c->g, out[2] = c->b, out[3] = c->a;
      return true;
    }
    return UiValues::Numbers(text, 4, out);
  }
  return UiValues::Numbers(text, ClipTrack::ComponentsOf(p), out);
}

// Reports unknown attributes but stops nothing: the caller goes on to read the names it knows.
void CheckAttributes(const pugi::xml_node& n, std::initializer_list<const char*> known, const XmlSource& src,
                     std::vector<std::string>& errors) {
  for (pugi::xml_attribute a : n.attributes()) {
    bool ok = false;
    for (const char* k : known) ok = ok || std::strcmp(a.name(), k) == 0;
    if (!ok) errors.push_back(src.Where(n) + ": <" + n.name() + "> has no attribute '" + a.name() + "'");
  }
}

std::shared_ptr<AnimationClip> ParseClipBody(const pugi::xml_node& node, const XmlSource& src,
                                             std::vector<std::string>& errors) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = node.attribute("name").value();
  if (!node.attribute("length").empty()) {
    const auto l = UiValues::Float(node.attribute("length").value());
    if (!l || *l < 0) errors.push_back(src.Where(node) + ": bad clip length '" + node.attribute("length").value() + "'");
    else clip->length = *l;
  }
  if (!node.attribute("loop").empty()) clip->loop = UiValues::Flag(node.attribute("loop").value()).value_or(false);
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string tag = child.name();
    if (tag == "track") {
      CheckAttributes(child, {"path", "property", "ease"}, src, errors);
      ClipTrack track;
      track.path = child.attribute("path").value();
      const std::string prop = child.attribute("property").value();
      bool known = false;
      for (const auto& p : kProperties)
        if (prop == p.name) track.property = p.property, known = true;
      if (!known) {
        errors.push_back(src.Where(child) + ": unknown animated property '" + prop + "'");
        // Without a property the keys cannot be read, so the whole track is dropped. An unknown
        // ease below costs less: the track stays, with its default ease.
        continue;
      }
      const std::string ease = child.attribute("ease").value();
      if (ease == "step") {
        track.step = true;
      } else if (!ease.empty()) {
        bool found = false;
        for (const auto& e : kEases)
          if (ease == e.name) track.ease = e.ease, found = true;
        if (!found) errors.push_back(src.Where(child) + ": unknown ease '" + ease + "'");
      }
      for (pugi::xml_node k : child.children("key")) {
        CheckAttributes(k, {"t", "v"}, src, errors);
        ClipKey key;
        const auto t = UiValues::Float(k.attribute("t").value());
        // The time is tested before it is dereferenced, and a bad key is left out alone: of three
        // keys with one at t=-1, the other two remain.
        if (!t || *t < 0 || !ParseKeyValue(track.property, k.attribute("v").value(), key.value)) {
          errors.push_back(src.Where(k) + ": bad key (t='" + k.attribute("t").value() + "', v='" +
                           k.attribute("v").value() + "') for " + prop);
          continue;
        }
        key.time = *t;
        track.keys.push_back(key);
      }
      // Keys may stand in the file in any order: times 0.5, 0, 0.5 become 0, 0.5, 0.5, and the
      // stable sort keeps the two at 0.5 in file order.
      std::stable_sort(track.keys.begin(), track.keys.end(),
                       [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
      if (track.keys.empty()) errors.push_back(src.Where(child) + ": track of " + prop + " has no keys");
      clip->tracks.push_back(std::move(track));
    } else if (tag == "event") {
      CheckAttributes(child, {"t", "name"}, src, errors);
      const auto t = UiValues::Float(child.attribute("t").value());
      const std::string name = child.attribute("name").value();
      if (!t || *t < 0 || name.empty()) {
        errors.push_back(src.Where(child) + ": an event needs a time t and a name");
        continue;
      }
      clip->events.push_back({*t, name});
    } else {
      errors.push_back(src.Where(child) + ": unknown element <" + tag + "> in a clip");
    }
  }
  // Animator::FireEvents goes through this list from front to back, so events at the same time
  // fire in file order.
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  return clip;
}

bool HasClipContent(const pugi::xml_node& n) { return n.child("track") || n.child("event"); }

}  // namespace

std::shared_ptr<AnimationClip> AnimationXml::ParseClip(const pugi::xml_node& node, const XmlSource& src,
                                                       std::vector<std::string>& errors) {
  if (std::strcmp(node.name(), "clip") == 0) CheckAttributes(node, {"name", "length", "loop"}, src, errors);
  return ParseClipBody(node, src, errors);
}

std::shared_ptr<const AnimatorController> AnimationXml::ParseController(const pugi::xml_node& node,
                                                                         const XmlSource& src, const ClipLookup& clips,
                                                                         const ControllerLookup& controllers,
                                                                         std::vector<std::string>& errors) {
  auto ctrl = std::make_shared<AnimatorController>();
  const std::string base = node.attribute("controller").value();
  if (!base.empty()) {
    // The copy below lets this element change states without touching the shared controller, which
    // other animators may hold. The clips themselves stay shared through their pointers.
    std::shared_ptr<const AnimatorController> shared = controllers ? controllers(base) : nullptr;
    if (!shared) errors.push_back(src.Where(node) + ": no animation controller '" + base + "'");
    else *ctrl = *shared;
  }
  if (!node.attribute("name").empty()) ctrl->name = node.attribute("name").value();
  if (!node.attribute("entry").empty()) ctrl->entry = node.attribute("entry").value();

  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string tag = child.name();
    if (tag == "state") {
      CheckAttributes(child, {"name", "clip", "loop", "speed", "next", "length"}, src, errors);
      AnimatorState st;
      st.name = child.attribute("name").value();
      if (st.name.empty()) {
        errors.push_back(src.Where(child) + ": a state needs a name");
        continue;
      }
      const std::string clipName = child.attribute("clip").value();
      if (!clipName.empty()) {
        // A named clip wins over tracks written inside the state. If it is not found, the state is
        // kept as an empty one, so links to its name still hold.
        st.clip = clips ? clips(clipName) : nullptr;
        if (!st.clip) errors.push_back(src.Where(child) + ": state '" + st.name + "' names a missing clip '" + clipName + "'");
      } else if (HasClipContent(child) || !child.attribute("length").empty()) {
        // A length alone is enough to get here, and the clip then has no tracks. ParseClipBody
        // also reads the state's loop attribute as the clip's.
        auto inlineClip = ParseClipBody(child, src, errors);
        inlineClip->name = st.name;
        st.clip = inlineClip;
      }
      // The clip's loop is the default and the state's own attribute overrides it, so one clip can
      // loop in one state and play once in another.
      st.loop = st.clip ? st.clip->loop : false;
      if (!child.attribute("loop").empty()) st.loop = UiValues::Flag(child.attribute("loop").value()).value_or(false);
      if (!child.attribute("speed").empty()) {
        const auto s = UiValues::Float(child.attribute("speed").value());
        if (!s || *s <= 0) errors.push_back(src.Where(child) + ": bad speed '" + child.attribute("speed").value() + "'");
        else st.speed = *s;
      }
      st.next = child.attribute("next").value();
      bool replaced = false;
      // A state with a known name replaces the old one in its place, which is how an element
      // alters a state of the shared controller. The whole state is replaced: a clip or `next` not
      // repeated here is lost.
      for (AnimatorState& old : ctrl->states)
        if (old.name == st.name) old = st, replaced = true;
      if (!replaced) ctrl->states.push_back(st);
      // With no entry given by the element or the shared controller, the first state read becomes
      // the entry.
      if (ctrl->entry.empty()) ctrl->entry = st.name;
    } else if (tag == "transition") {
      CheckAttributes(child, {"from", "to", "trigger"}, src, errors);
      AnimatorTransition tr;
      tr.from = child.attribute("from").empty() ? "*" : child.attribute("from").value();
      tr.to = child.attribute("to").value();
      tr.trigger = child.attribute("trigger").value();
      // Transitions are added after those of the shared controller and replace none.
      // Animator::Step takes the first match, so the shared ones go first.
      ctrl->transitions.push_back(tr);
    } else {
      errors.push_back(src.Where(child) + ": unknown element <" + tag + "> in an animator");
    }
  }
  // Links are checked after the loop because a state may name one that stands further down.
  std::vector<std::string> problems;
  if (!ctrl->Check(problems))
    for (const std::string& p : problems) errors.push_back(src.Where(node) + ": " + p);
  if (ctrl->states.empty()) errors.push_back(src.Where(node) + ": an animator without states");
  return ctrl;
}
